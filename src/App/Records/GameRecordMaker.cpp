#include "App/Records/GameRecordMaker.h"

#include <fmt/format.h>

#include "CChess/Core/Utils/FENUtils.h"

namespace App::Records {

using CChess::Core::GameRecord;
using CChess::Core::PieceColor;

namespace {

constexpr const char* STANDARD_START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// The standard start with Red to move is written without [FEN]; any other start with it.
std::string RecordStart(const std::string& startFen) {
    if (startFen.empty()) {
        return {};
    }
    const std::string placement = CChess::Core::FENUtils::PositionFEN(startFen);
    const std::string side =
        CChess::Core::FENUtils::ActivePieceColor(startFen) == PieceColor::Black ? "b" : "w";
    const std::string game = placement + " " + side;
    return game == STANDARD_START ? std::string() : game;
}

}  // namespace

std::string GameRecordMaker::PlayerName(const Data::GameState& state, PieceColor color) {
    if (state.IsHuman(color)) {
        return "Player";
    }
    return fmt::format("Chuhe level {}", state.ColorStrength(color));
}

GameRecord GameRecordMaker::Make(const Data::GameState& state, const std::string& startFen,
                                 const std::vector<std::string>& moves, const std::string& result,
                                 const Platform::DateTime& when) {
    GameRecord record;
    record.Event = EVENT_NAME;
    record.Site = SITE_NAME;
    record.Date = when.Format("yyyy.MM.dd");
    record.Red = PlayerName(state, PieceColor::Red);
    record.Black = PlayerName(state, PieceColor::Black);
    record.Result = result.empty() ? std::string(GameRecord::UNKNOWN_RESULT) : result;
    record.StartFen = RecordStart(startFen);
    record.Moves = moves;
    return record;
}

}  // namespace App::Records
