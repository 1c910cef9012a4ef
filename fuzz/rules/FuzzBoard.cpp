// Sets a board up from arbitrary placement text, then validates moves between arbitrary coordinates,
// makes the legal ones and takes them back. Misuse raises standard exceptions, which are caught; the
// checks below trap on a verdict that changed the board or an undo that did not restore it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/Log.h"
#include "CChess/Core/Utils/NotationUtils.h"

namespace {

using CChess::Core::Board;
using CChess::Core::MoveValidateEnum;
using CChess::Core::PieceColor;

// Coordinates come as signed bytes (mostly near the board, sometimes far off) or, rarely, as full ints.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    std::int32_t Coordinate() {
        const std::uint8_t tag = Byte();
        if (tag != 0x80) {
            return static_cast<std::int8_t>(tag) % 12;
        }
        std::int32_t wide = 0;
        for (int i = 0; i < 4; ++i) {
            wide = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide) << 8 | Byte());
        }
        return wide;
    }
    PieceColor Color() { return static_cast<PieceColor>(static_cast<std::int8_t>(Byte()) % 3); }

  private:
    std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void Exercise(Board& board, Reader& reader) {
    const std::string start = board.PositionFEN();
    const std::int32_t column = reader.Coordinate();
    const std::int32_t row = reader.Coordinate();
    const std::int32_t targetColumn = reader.Coordinate();
    const std::int32_t targetRow = reader.Coordinate();
    const PieceColor color = reader.Color();

    CChess::Core::MoveValidation verdict;
    try {
        verdict = board.CheckLegalMove(column, row, targetColumn, targetRow, color);
    } catch (const std::out_of_range&) {
        Require(board.PositionFEN() == start);
        return;
    }
    Require(board.PositionFEN() == start);
    if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
        return;
    }

    using CChess::Core::NotationUtils;
    const std::string from = NotationUtils::BoardPos(column, row);
    const std::string to = NotationUtils::BoardPos(targetColumn, targetRow);
    const auto moving = board.GetPiece(column, row);
    Require(board.MakeMove(from, to) == moving);
    Require(board.GetPiece(targetColumn, targetRow) == moving);
    board.UndoMove(moving->Color());
    Require(board.PositionFEN() == start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CChess::Core::SetLogSink({});
    // The placement runs up to the first NUL byte; the bytes after it drive the moves.
    const void* nul = std::memchr(data, 0, size);
    const std::size_t textSize =
        nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data) : size;
    const std::string_view placement(reinterpret_cast<const char*>(data), textSize);

    std::unique_ptr<Board> board;
    try {
        board = Board::NewGameBoard(placement);
    } catch (const std::out_of_range&) {
        return 0;
    }
    Reader reader(data + textSize, size - textSize);
    for (int i = 0; i < 64 && !reader.empty(); ++i) {
        Exercise(*board, reader);
    }
    (void)board->HasAnyLegalMove(PieceColor::Red);
    (void)board->IsKingChecked(PieceColor::Black);
    return 0;
}
