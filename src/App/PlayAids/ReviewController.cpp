/*
 * Turns a game record into a list of placements, one for each number of moves made, and steps the
 * board view and the move list through it. Load replays the whole record on a separate board and
 * stores the result only after the last move has passed, so a refused record leaves the one loaded
 * before in place. Stepping afterwards replays nothing: ShowAt picks a stored placement by index.
 */
#include "App/PlayAids/ReviewController.h"

#include <algorithm>

#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"

namespace App::Components {

using CChess::Core::FENUtils;
using CChess::Core::NotationUtils;
using CChess::Core::PieceColor;

bool ReviewController::Load(const CChess::Core::GameRecord& game) {
    const std::string start = game.StartPosition();
    auto replay = CChess::Core::Board::NewGameBoard(FENUtils::PositionFEN(start));
    PieceColor toMove = FENUtils::ActivePieceColor(start);
    std::vector<std::string> placements{replay->PositionFEN()};
    for (const std::string& move : game.Moves) {
        const std::string from = move.substr(0, 2);
        // substr throws when its start lies past the end, so a one-character move must not get
        // there; the length test below refuses it.
        const std::string to = move.size() >= 4 ? move.substr(2, 2) : std::string();
        const bool onBoard = move.size() == 4 && NotationUtils::ColumnIndex(from) >= 0 &&
                             NotationUtils::RowIndex(from) >= 0 && NotationUtils::ColumnIndex(to) >= 0 &&
                             NotationUtils::RowIndex(to) >= 0;
        if (!onBoard ||
            replay->CheckLegalMove(NotationUtils::ColumnIndex(from), NotationUtils::RowIndex(from),
                                   NotationUtils::ColumnIndex(to), NotationUtils::RowIndex(to), toMove)
                    .MoveValidate != CChess::Core::MoveValidateEnum::LegalMove) {
            OrvoFramework::LogUtils::Error(LOG_TAG, "the record cannot be replayed at " + move);
            return false;
        }
        replay->MakeMove(from, to);
        toMove = toMove == PieceColor::Red ? PieceColor::Black : PieceColor::Red;
        placements.push_back(replay->PositionFEN());
    }
    record = game;
    positions = std::move(placements);
    // No index equals -1, so ShowAt(0) draws the new start even if the previous record also stood
    // at 0.
    current = -1;
    ShowAt(0);
    return true;
}

void ReviewController::ShowAt(std::int32_t index) {
    if (positions.empty()) {
        return;
    }
    // With 3 moves there are 4 placements: Forward at 3 asks for 4 and stays at 3, Back at 0 asks
    // for -1 and stays at 0.
    const std::int32_t clamped = std::clamp(index, 0, static_cast<std::int32_t>(positions.size()) - 1);
    if (clamped == current) {
        return;
    }
    current = clamped;
    if (Board) {
        Board->HideAllMarkers();
        Board->NewGame(positions[static_cast<std::size_t>(current)]);
        // Placement 3 was reached by Moves[2]; the start has no move before it.
        Board->ShowLastMove(current > 0 ? record.Moves[static_cast<std::size_t>(current - 1)]
                                        : std::string());
    }
    if (MoveList) {
        MoveList->ShowGame(record.StartPosition(), record.Moves, current);
    }
}

std::string ReviewController::CurrentPlacement() const {
    return positions.empty() ? std::string() : positions[static_cast<std::size_t>(current)];
}

}  // namespace App::Components
