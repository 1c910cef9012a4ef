#include "App/Components/BoardBehavior.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tasks/WaitForSeconds.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/Tweens.h"

namespace App::Components {

using OrvoFramework::LogUtils;

using CChess::Core::BoardPos;
using CChess::Core::MoveValidateEnum;
using CChess::Core::MoveValidation;
using CChess::Core::NotationUtils;
using CChess::Core::PieceColor;

namespace {

constexpr std::string_view TEMPLATE_LETTERS = "rnbakcp";
constexpr std::size_t BOARD_POINTS = 90;

}  // namespace

void BoardBehavior::Awake() {
    pieceMap.reserve(BOARD_POINTS);
}

void BoardBehavior::NewGame(const std::string& customFen) {
    CancelMove();
    fromBoardPos = BoardPos::UNKNOWN;
    toBoardPos = BoardPos::UNKNOWN;
    Select(nullptr);
    HideAllMarkers();
    ClearPieces();
    Board = CChess::Core::Board::NewGameBoard(customFen);
    BuildViews();
}

bool BoardBehavior::ContinueGame(const std::string& customFen, const std::vector<std::string>& moves) {
    NewGame(customFen);
    ClearPieces();
    // The moves go onto the rules board as they were played, so that it knows the game's last
    // moves (undo) as it did before; the views show where they ended.
    for (const std::string& move : moves) {
        if (move.size() != 4) {
            BuildViews();
            return false;
        }
        Board->MakeMove(move.substr(0, 2), move.substr(2, 2));
    }
    BuildViews();
    return true;
}

void BoardBehavior::BuildViews() {
    for (std::int32_t row = 0; row < CChess::Core::Board::BOARD_ROW_COUNT; ++row) {
        for (std::int32_t column = 0; column < CChess::Core::Board::BOARD_COLUMN_COUNT; ++column) {
            const BoardPos point{row, column};
            if (const auto piece = Board->GetPiece(column, row)) {
                NewPiece(point, *piece);
            } else {
                pieceMap[point] = nullptr;
            }
        }
    }
    SetLastMove(std::nullopt);
    OnPositionChanged.Invoke();
}

void BoardBehavior::NewPiece(BoardPos boardPos, const CChess::Core::Piece& piece) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(piece.Letter().front())));
    const std::size_t index = TEMPLATE_LETTERS.find(letter);
    if (index == std::string_view::npos || !pieceParent) {
        LogUtils::Error(LOG_TAG, "no piece template for " + piece.ToString());
        return;
    }
    const bool black = piece.Color() == PieceColor::Black;
    const Platform::TemplateObject& prefab = black ? prefabBlackPieces[index] : prefabRedPieces[index];
    PieceBehavior* view = nullptr;
    {
        auto scope = scene().BeginBuild();
        Platform::GameObject& created = scene().CreateObject(prefab.name, &pieceParent->transform());
        if (prefab.build) {
            prefab.build(created);
        }
        view = created.GetComponent<PieceBehavior>();
        if (view == nullptr) {
            view = &created.AddComponent<PieceBehavior>();
            view->color = piece.Color();
        }
    }
    view->SetBoardPos(boardPos);
    view->transform().SetPosition(WorldPosition(boardPos));
    if (flipBlackPiece && black && view->SpriteRenderer) {
        view->SpriteRenderer->flipX = true;
        view->SpriteRenderer->flipY = true;
    }
    pieceMap[boardPos] = view;
}

Platform::Vector3 BoardBehavior::WorldPosition(BoardPos boardPos) const {
    // The grid is symmetric under a half turn: a turned point is the mirrored row and column.
    const std::int32_t row = turned ? 9 - boardPos.row : boardPos.row;
    const std::int32_t column = turned ? 8 - boardPos.column : boardPos.column;
    return {BoardPos0Origin.x + SquareSize.x * static_cast<float>(column),
            BoardPos0Origin.y + SquareSize.y * static_cast<float>(row), 0.0f};
}

void BoardBehavior::SetTurned(bool turnedOver) {
    if (turned == turnedOver) {
        return;
    }
    turned = turnedOver;
    for (const auto& [point, view] : pieceMap) {
        if (view) {
            view->transform().SetPosition(WorldPosition(point));
        }
    }
    // A marker stands on a piece; it is shown again where it belongs by the next touch or move.
    HideAllMarkers();
    OnTurned.Invoke(turned);
}

BoardPos BoardBehavior::GetBoardPos(Platform::Vector2 position) const {
    float row = (position.y - BoardPos0Origin.y) / SquareSize.y;
    float column = (position.x - BoardPos0Origin.x) / SquareSize.x;
    if (turned) {
        row = 9.0f - row;
        column = 8.0f - column;
    }
    if (!std::isfinite(row) || !std::isfinite(column) || std::fabs(row) > 1e6f || std::fabs(column) > 1e6f) {
        return BoardPos::UNKNOWN;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return GetBoardPos(static_cast<std::int32_t>(std::nearbyint(row)),
                       static_cast<std::int32_t>(std::nearbyint(column)));
}

BoardPos BoardBehavior::GetBoardPos(const std::string& cellNotation) const {
    if (cellNotation.size() < 2) {
        return BoardPos::UNKNOWN;
    }
    return GetBoardPos(NotationUtils::RowIndex(cellNotation), NotationUtils::ColumnIndex(cellNotation));
}

BoardPos BoardBehavior::GetBoardPos(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row > 9 || column < 0 || column > 8) {
        return BoardPos::UNKNOWN;
    }
    const auto found = pieceMap.find(BoardPos{row, column});
    return found == pieceMap.end() ? BoardPos::UNKNOWN : found->first;
}

PieceBehavior* BoardBehavior::GetPiece(BoardPos boardPos) const {
    const auto found = pieceMap.find(boardPos);
    return found == pieceMap.end() ? nullptr : found->second.Get();
}

void BoardBehavior::HandlePlayerTouch(Platform::Vector2 position, PieceColor activeColor) {
    const BoardPos point = GetBoardPos(position);
    // A touch on the collider that rounds to no point of the board (its margin) is no touch at all.
    if (!point.HasMean()) {
        return;
    }
    if (selectedPiece && pieceMarker) {
        pieceMarker->Toggle(false);
    }
    LogUtils::Log("Clicked square: " + point.Notation());
    PieceBehavior* view = GetPiece(point);
    if (view != nullptr && view->Color() == activeColor) {
        if (view != selectedPiece.Get()) {
            ShowMoveMarker(*view);
            Select(view);
            return;
        }
    } else if (PieceBehavior* selected = selectedPiece.Get()) {
        const std::string move = NotationUtils::MoveString(selected->BoardPos(), point);
        LogUtils::Log("Move: " + move);
        if (BoardListener) {
            BoardListener->OnPieceMoveBegin();
        }
        Select(nullptr);
        MovePiece(move, activeColor);
        return;
    } else if (view != nullptr) {
        OnWaitingSideTouched.Invoke(activeColor);
    }
    Select(nullptr);
}

void BoardBehavior::Select(PieceBehavior* piece) {
    if (piece == selectedPiece.Get()) {
        return;
    }
    selectedPiece = piece;
    OnSelectionChanged.Invoke();
}

void BoardBehavior::SetLastMove(std::optional<ShownMove> move) {
    const bool same = move.has_value() == lastMove.has_value() &&
                      (!move || (move->from == lastMove->from && move->to == lastMove->to));
    if (same) {
        return;
    }
    lastMove = move;
    OnLastMoveChanged.Invoke();
}

void BoardBehavior::ShowLastMove(const std::string& move) {
    if (move.size() < 4) {
        SetLastMove(std::nullopt);
        return;
    }
    const auto [fromSquare, toSquare] = NotationUtils::SplitMoveString(move);
    const BoardPos from = GetBoardPos(fromSquare);
    const BoardPos to = GetBoardPos(toSquare);
    if (!from.HasMean() || !to.HasMean()) {
        SetLastMove(std::nullopt);
        return;
    }
    SetLastMove(ShownMove{from, to});
}

void BoardBehavior::ShowMoveMarker(PieceBehavior& pieceObj) {
    if (!pieceMarker) {
        return;
    }
    const Platform::Vector3 at = pieceObj.transform().position();
    const Platform::Vector2 offset = MirroredFor(pieceObj, MarkerOffset);
    pieceMarker->transform().SetPosition({at.x + offset.x, at.y + offset.y, at.z});
    pieceMarker->Toggle(true);
}

Platform::Vector2 BoardBehavior::MirroredFor(const PieceBehavior& piece, Platform::Vector2 offset) const {
    if (flipBlackPiece && piece.Color() == PieceColor::Black) {
        return {-offset.x, -offset.y};
    }
    return offset;
}

void BoardBehavior::MovePiece(const std::string& move, PieceColor activeColor) {
    moveTask = StartCoroutine(Move(move, activeColor));
}

MoveValidation BoardBehavior::ValidateMove(const std::string& move, PieceColor activeColor) const {
    const auto [fromSquare, toSquare] = NotationUtils::SplitMoveString(move.size() >= 4 ? move : "");
    const BoardPos from = GetBoardPos(fromSquare);
    const BoardPos to = GetBoardPos(toSquare);
    if (!from.HasMean() || !to.HasMean() || !Board) {
        MoveValidation verdict;
        verdict.MoveValidate = MoveValidateEnum::InvalidMove;
        verdict.Description = "The move " + move + " names no point of the board.";
        return verdict;
    }
    return Board->CheckLegalMove(from.column, from.row, to.column, to.row, activeColor);
}

Platform::Task BoardBehavior::Move(std::string move, PieceColor activeColor) {
    const auto [fromSquare, toSquare] = NotationUtils::SplitMoveString(move.size() >= 4 ? move : "");
    fromBoardPos = GetBoardPos(fromSquare);
    toBoardPos = GetBoardPos(toSquare);
    const MoveValidation verdict = ValidateMove(move, activeColor);
    if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
        OnMoveRefused.Invoke(verdict, fromBoardPos, toBoardPos);
        if (BoardListener) {
            BoardListener->OnPieceMoveFailed(verdict);
        }
        co_return;
    }
    Platform::Handle<Platform::GameObject> captured;
    if (verdict.CapturedOpponent) {
        if (PieceBehavior* victim = GetPiece(toBoardPos)) {
            captured = victim->gameObject();
        }
    }
    Board->MakeMove(fromBoardPos.Notation(), toBoardPos.Notation());
    Platform::Task moving = AnimMovePieceCoroutine(captured);
    co_await std::move(moving);
    if (BoardListener) {
        BoardListener->OnPieceMoveComplete(NotationUtils::MoveString(fromBoardPos, toBoardPos));
    }
}

Platform::Task BoardBehavior::AnimMovePieceCoroutine(
    Platform::Handle<Platform::GameObject> capturedPieceObj) {
    HideAllMarkers();
    PieceBehavior* mover = GetPiece(fromBoardPos);
    if (mover == nullptr) {
        LogUtils::Error(LOG_TAG, "no piece view on " + fromBoardPos.Notation());
        co_return;
    }
    landing = PendingLanding{mover, capturedPieceObj, fromBoardPos, toBoardPos};
    const PieceColor moverColor = mover->Color();
    const Platform::Vector3 target = WorldPosition(toBoardPos);
    mover->TopSortingOrder();
    Platform::Tweens::Move(mover->transform(), target, PIECE_MOVE_TIME_SEC)
        .SetEase(Platform::Ease::InOutQuad)
        .OnComplete(*this, [this, capturedPieceObj] { PlayMoveSound(static_cast<bool>(capturedPieceObj)); });
    co_await Platform::WaitForSeconds{PIECE_LAND_TIME_SEC};
    const PendingLanding done = *landing;
    landing.reset();
    Land(done);
    AnnounceCheck(moverColor);
}

void BoardBehavior::AnnounceCheck(PieceColor mover) {
    const PieceColor other = CChess::Core::EnumUtils::Opponent(mover);
    if (!Board || !Board->IsKingChecked(other)) {
        return;
    }
    if (SoundData && SoundData->PieceCheck && AudioSource) {
        AudioSource->PlayOneShot(SoundData->PieceCheck);
    }
    OnCheckGiven.Invoke(other);
}

void BoardBehavior::Land(const PendingLanding& done) {
    if (Platform::GameObject* captured = done.captured.Get()) {
        scene().Destroy(*captured);
    }
    PieceBehavior* mover = done.mover.Get();
    if (mover == nullptr) {
        return;
    }
    Platform::Tweens::Kill(mover->transform());
    mover->transform().SetPosition(WorldPosition(done.to));
    mover->SetBoardPos(done.to);
    pieceMap[done.to] = mover;
    pieceMap[done.from] = nullptr;
    // Marked once the piece stands on it: the destination's halo is drawn under the piece and, shown
    // while the piece is still in the air, was a bare amber disc.
    SetLastMove(ShownMove{done.from, done.to});
    if (!isComputerSide || !isComputerSide(mover->Color())) {
        ShowMoveMarker(*mover);
    }
    OnPositionChanged.Invoke();
}

void BoardBehavior::PlayMoveSound(bool captured) {
    if (!SoundData) {
        return;
    }
    const std::shared_ptr<Platform::AudioClip>& clip = captured ? SoundData->PieceEat : SoundData->PieceMove;
    if (AudioSource && clip) {
        AudioSource->PlayOneShot(clip);
    }
    OnMoveSound.Invoke(clip);
}

void BoardBehavior::CancelMove() {
    moveTask.Stop();
    moveTask = {};
    if (landing) {
        const PendingLanding done = *landing;
        landing.reset();
        Land(done);
    }
}

void BoardBehavior::UndoMove(PieceColor color) {
    if (pieceMarker) {
        pieceMarker->Toggle(false);
    }
    Select(nullptr);
    // Both records must be live: taking back only one side's move would hand the turn over.
    if (!Board || !Board->CanUndoMove()) {
        LogUtils::Warning(LOG_TAG, "no move of each side to take back");
        return;
    }
    UndoMovePiece(Board->UndoMove(CChess::Core::EnumUtils::Opponent(color)));
    UndoMovePiece(Board->UndoMove(color));
    // The move before the two taken back is the game's to tell (ShowLastMove); the board knows none.
    SetLastMove(std::nullopt);
    OnPositionChanged.Invoke();
}

void BoardBehavior::UndoMovePiece(const CChess::Core::MoveData& moveData) {
    if (moveData.FromRow() < 0 || moveData.ToRow() < 0) {
        return;
    }
    const BoardPos to{moveData.ToRow(), moveData.ToCol()};
    const BoardPos from{moveData.FromRow(), moveData.FromCol()};
    PieceBehavior* view = GetPiece(to);
    if (view == nullptr) {
        LogUtils::Error(LOG_TAG, "no piece view to take back on " + to.Notation());
        return;
    }
    view->SetBoardPos(from);
    pieceMap[from] = view;
    pieceMap[to] = nullptr;
    if (moveData.CapturedPiece()) {
        NewPiece(to, *moveData.CapturedPiece());
    }
    view->transform().SetPosition(WorldPosition(from));
}

bool BoardBehavior::IsUndoAvailable() const {
    return Board && Board->CanUndoMove();
}

std::string BoardBehavior::BoardPositionFen() const {
    return Board ? Board->PositionFEN() : std::string();
}

bool BoardBehavior::IsCheckmate(PieceColor color) const {
    return Board && !Board->HasAnyLegalMove(color);
}

void BoardBehavior::TinkleThreat(PieceColor color) {
    if (!Board || !threatMarker) {
        return;
    }
    const std::optional<std::string> square = Board->GetKingSquare(color);
    PieceBehavior* general = square ? GetPiece(GetBoardPos(*square)) : nullptr;
    if (general == nullptr) {
        return;
    }
    const Platform::Vector3 at = general->transform().position();
    const Platform::Vector2 offset = MirroredFor(*general, MarkerThreatOffset);
    threatMarker->transform().SetPosition({at.x + offset.x, at.y + offset.y, at.z});
    threatMarker->Twinkle();
}

void BoardBehavior::EmptyBoard() {
    HideAllMarkers();
    ClearPieces();
}

void BoardBehavior::HideAllMarkers() {
    if (pieceMarker) {
        pieceMarker->Toggle(false);
    }
    if (threatMarker) {
        threatMarker->Toggle(false);
    }
}

void BoardBehavior::ClearPieces() {
    if (pieceParent) {
        for (Platform::Transform* child : pieceParent->transform().children()) {
            scene().Destroy(child->gameObject());
        }
    }
    pieceMap.clear();
}

}  // namespace App::Components
