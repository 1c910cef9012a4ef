#include "App/Components/BoardMarks.h"

#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Data/PieceColor.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace App::Components {

using CChess::Core::BoardPos;
using CChess::Core::PieceColor;

void BoardMarks::Start() {
    if (!Board) {
        return;
    }
    Board->OnSelectionChanged.AddListener(*this, [this] { RefreshTargets(); });
    Board->OnLastMoveChanged.AddListener(*this, [this] { RefreshLastMove(); });
    Board->OnPositionChanged.AddListener(*this, [this] {
        RefreshLastMove();
        RefreshCheck();
    });
    // The marks stand on points, which a turned board draws elsewhere.
    Board->OnTurned.AddListener(*this, [this](bool) {
        RefreshTargets();
        RefreshLastMove();
        RefreshCheck();
    });
    RefreshTargets();
    RefreshLastMove();
    RefreshCheck();
}

void BoardMarks::Place(Platform::SpriteRenderer& mark, BoardPos point) const {
    mark.transform().SetPosition(Board->WorldPosition(point));
    mark.gameObject().SetActive(true);
}

void BoardMarks::RefreshTargets() {
    targets.clear();
    PieceBehavior* selected = Board ? Board->SelectedPiece() : nullptr;
    if (selected != nullptr && Board->Board) {
        const BoardPos from = selected->BoardPos();
        for (std::int32_t row = 0; row < CChess::Core::Board::BOARD_ROW_COUNT; ++row) {
            for (std::int32_t column = 0; column < CChess::Core::Board::BOARD_COLUMN_COUNT; ++column) {
                const auto verdict =
                    Board->Board->CheckLegalMove(from.column, from.row, column, row, selected->Color());
                if (verdict.MoveValidate == CChess::Core::MoveValidateEnum::LegalMove &&
                    targets.size() < MAX_TARGETS) {
                    targets.push_back({BoardPos{row, column}, verdict.CapturedOpponent});
                }
            }
        }
    }
    for (std::size_t index = 0; index < targetMarks.size(); ++index) {
        Platform::SpriteRenderer* mark = targetMarks[index].Get();
        if (mark == nullptr) {
            continue;
        }
        if (index >= targets.size()) {
            mark->gameObject().SetActive(false);
            continue;
        }
        const bool capture = targets[index].capture;
        mark->sprite = capture ? ringSprite : dotSprite;
        // A ring lies around the piece it would take; a dot lies on an empty point, under any piece.
        mark->sortingOrder = capture ? SORTING_ORDER_RING : SORTING_ORDER_DOT;
        Place(*mark, targets[index].point);
    }
}

void BoardMarks::RefreshLastMove() {
    const std::optional<BoardBehavior::ShownMove> move =
        Board ? Board->LastMove() : std::optional<BoardBehavior::ShownMove>{};
    for (const auto& [mark, point] : {std::pair{lastFromMark.Get(), move ? move->from : BoardPos::UNKNOWN},
                                      std::pair{lastToMark.Get(), move ? move->to : BoardPos::UNKNOWN}}) {
        if (mark == nullptr) {
            continue;
        }
        if (point.HasMean()) {
            Place(*mark, point);
        } else {
            mark->gameObject().SetActive(false);
        }
    }
}

bool BoardMarks::IsLastMoveShown() const {
    return lastFromMark && lastToMark && lastFromMark->gameObject().activeSelf() &&
           lastToMark->gameObject().activeSelf();
}

void BoardMarks::RefreshCheck() {
    checked.reset();
    if (Board && Board->Board) {
        for (const PieceColor color : {PieceColor::Red, PieceColor::Black}) {
            const auto square = Board->Board->GetKingSquare(color);
            if (square && Board->Board->IsKingChecked(color)) {
                checked = Board->GetBoardPos(*square);
                break;
            }
        }
    }
    if (!checkMark) {
        return;
    }
    if (checked && checked->HasMean()) {
        Place(*checkMark, *checked);
    } else {
        checkMark->gameObject().SetActive(false);
    }
}

}  // namespace App::Components
