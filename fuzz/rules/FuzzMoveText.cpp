// Reads arbitrary move texts in arbitrary positions. Input: a placement up to the first NUL byte (empty:
// the standard start), one byte choosing the side, the notation and whether to write every legal move,
// then the text. Whatever the text, reading must leave the position as it was and either name a legal move
// (which the writer then writes back to a text naming that very move) or give a reason. With the write
// bit set, every legal move of the side must round-trip through the writer and the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/Log.h"
#include "CChess/Core/Utils/MoveNotationUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "CChess/Core/Utils/PlacementCheck.h"

namespace {

using namespace CChess::Core;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool IsLegal(Board& board, const std::string& move, PieceColor side) {
    const auto [from, to] = NotationUtils::SplitMoveString(move);
    return board
               .CheckLegalMove(NotationUtils::ColumnIndex(from), NotationUtils::RowIndex(from),
                               NotationUtils::ColumnIndex(to), NotationUtils::RowIndex(to), side)
               .MoveValidate == MoveValidateEnum::LegalMove;
}

void RequireRoundTrip(Board& board, const std::string& move, PieceColor side, NotationStyle style) {
    const std::string text = MoveNotationUtils::MoveText(board, move, style);
    Require(MoveNotationUtils::ParseMoveText(board, text, side, style).Move == move);
}

void RoundTripEveryLegalMove(Board& board, PieceColor side, NotationStyle style) {
    for (std::int32_t from = 0; from < 90; ++from) {
        const auto piece = board.GetPiece(from % 9, from / 9);
        if (!piece || piece->Color() != side) {
            continue;
        }
        for (std::int32_t to = 0; to < 90; ++to) {
            const std::string move =
                NotationUtils::BoardPos(from % 9, from / 9) + NotationUtils::BoardPos(to % 9, to / 9);
            if (IsLegal(board, move, side)) {
                RequireRoundTrip(board, move, side, style);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetLogSink({});
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    if (nul == std::string_view::npos || nul + 1 >= input.size()) {
        return 0;
    }
    const std::string_view placement = input.substr(0, nul);
    if (!placement.empty() && PlacementCheck::Problem(placement)) {
        return 0;
    }
    const auto choice = static_cast<std::uint8_t>(input[nul + 1]);
    const PieceColor side = (choice & 1) != 0 ? PieceColor::Black : PieceColor::Red;
    const auto style = static_cast<NotationStyle>((choice >> 1) % 4);
    const std::string_view text = input.substr(nul + 2);

    auto board = Board::NewGameBoard(placement);
    const std::string before = board->PositionFEN();
    const MoveTextResult result = MoveNotationUtils::ParseMoveText(*board, text, side, style);
    Require(board->PositionFEN() == before);
    Require(result.Found() != !result.Reason.empty());
    if (result.Found()) {
        Require(IsLegal(*board, result.Move, side));
        RequireRoundTrip(*board, result.Move, side, style);
    }
    if ((choice & 0x80) != 0) {
        RoundTripEveryLegalMove(*board, side, style);
        Require(board->PositionFEN() == before);
    }
    return 0;
}
