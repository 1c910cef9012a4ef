#pragma once

#include <functional>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/Components/IBoardListener.h"
#include "App/Components/PieceBehavior.h"
#include "App/Components/PieceMarker.h"
#include "App/Data/SoundData.h"
#include "CChess/Core/Data/BoardPos.h"
#include "CChess/Core/Data/MoveData.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Models/Board.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Resources/TemplateObject.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"

namespace App::Components {

// Shows the board of the current game and turns touches into moves. It owns the game's rules board,
// keeps one piece view per occupied point, maps world positions to points, validates, applies and
// animates moves of either side, takes moves back, and shows the selection and threat markers. Its
// one listener (the game manager) decides when touches are accepted.
class BoardBehavior : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "BoardBehavior";
    static constexpr float PIECE_MOVE_TIME_SEC = 0.4f;
    // The captured view goes and the mover settles this long after the slide began.
    static constexpr float PIECE_LAND_TIME_SEC = 0.5f;

    std::shared_ptr<Data::SoundData> SoundData;
    // Parent of every piece view; all its children are destroyed at a new game.
    Platform::Handle<Platform::GameObject> pieceParent;
    Platform::Handle<PieceMarker> pieceMarker;
    Platform::Handle<PieceMarker> threatMarker;
    // Piece view templates in the order r, n, b, a, k, c, p.
    std::array<Platform::TemplateObject, 7> prefabRedPieces;
    std::array<Platform::TemplateObject, 7> prefabBlackPieces;
    Platform::Handle<Platform::AudioSource> AudioSource;
    Platform::Vector2 BoardPos0Origin{-2.75f, -3.1f};
    Platform::Vector2 SquareSize{0.69f, 0.69f};
    Platform::Vector2 MarkerOffset{0.0f, 0.0f};
    Platform::Vector2 MarkerThreatOffset{0.0f, 0.0f};
    // Black pieces turned by half a turn (two humans face each other across the device).
    bool flipBlackPiece = false;
    // Whether a side's moves are the computer's: its landed piece gets no selection square, which
    // would read as the player's own selection over the last move's halo. None: every side is a player.
    std::function<bool(CChess::Core::PieceColor)> isComputerSide;
    std::unique_ptr<CChess::Core::Board> Board;
    Platform::Handle<IBoardListener> BoardListener;

    // Raised when the board is turned or turned back (the clocks and the edge labels follow).
    Platform::Event<bool> OnTurned;

    // Raised with the clip of the landing sound when a slide ends (move or capture).
    Platform::Event<const std::shared_ptr<Platform::AudioClip>&> OnMoveSound;
    // Raised when a landed move leaves the other side in check, with that side.
    Platform::Event<CChess::Core::PieceColor> OnCheckGiven;
    // Raised whenever the selected piece changes (selected, moved to another piece, cleared).
    Platform::Event<> OnSelectionChanged;
    // Raised when the views show another position: a new game, a landed move, a take-back.
    Platform::Event<> OnPositionChanged;
    // Raised when the last move to show changes (a slide begins, a new game, ShowLastMove).
    Platform::Event<> OnLastMoveChanged;
    // Raised when the rules refuse a move, with the verdict and the move's two points (the mover's
    // piece still stands on the first).
    Platform::Event<const CChess::Core::MoveValidation&, CChess::Core::BoardPos, CChess::Core::BoardPos>
        OnMoveRefused;
    // Raised when a touch with nothing selected lands on a piece of the side not to move, with the
    // side to move.
    Platform::Event<CChess::Core::PieceColor> OnWaitingSideTouched;

    // A new rules board from the placement text (empty: the standard start) and fresh views.
    void NewGame(const std::string& customFen = {});
    // A new game from the placement with `moves` (checked by the caller) already played on the rules
    // board, and views of the position they lead to; false for a move that is no move text.
    bool ContinueGame(const std::string& customFen, const std::vector<std::string>& moves);
    // One touch at a world position for the side to move.
    void HandlePlayerTouch(Platform::Vector2 position, CChess::Core::PieceColor activeColor);
    // Starts the move task for a move text (h2e2).
    void MovePiece(const std::string& move, CChess::Core::PieceColor activeColor);
    Platform::Task Move(std::string move, CChess::Core::PieceColor activeColor);
    // Takes back the other side's last move, then `color`'s own; no animation.
    void UndoMove(CChess::Core::PieceColor color);
    bool IsUndoAvailable() const;
    std::string BoardPositionFen() const;
    // True when `color` has no legal move at all, in check or not.
    bool IsCheckmate(CChess::Core::PieceColor color) const;
    // The rules board's verdict on a move text for `activeColor`; a text that names no point of the
    // board is an InvalidMove.
    CChess::Core::MoveValidation ValidateMove(const std::string& move,
                                              CChess::Core::PieceColor activeColor) const;
    // Blinks the threat marker on `color`'s General.
    void TinkleThreat(CChess::Core::PieceColor color);
    void EmptyBoard();
    void HideAllMarkers();
    void ClearPieces();

    // Ends a running move task without reporting it. A move already made on the rules board is
    // finished on the views at once, so the views keep describing the rules board.
    void CancelMove();
    bool IsMoving() const { return static_cast<bool>(moveTask); }

    CChess::Core::BoardPos GetBoardPos(Platform::Vector2 position) const;
    CChess::Core::BoardPos GetBoardPos(const std::string& cellNotation) const;
    CChess::Core::BoardPos GetBoardPos(std::int32_t row, std::int32_t column) const;
    PieceBehavior* GetPiece(CChess::Core::BoardPos boardPos) const;
    // World position of a point (z 0); on a turned board row 9 is at the bottom and column i at the left.
    Platform::Vector3 WorldPosition(CChess::Core::BoardPos boardPos) const;
    // Turns the board half a turn, so that Black's side is at the bottom (the only human plays
    // Black), or back; the piece views move to their points at once. Touches map through the turn.
    void SetTurned(bool turnedOver);
    bool IsTurned() const { return turned; }
    PieceBehavior* SelectedPiece() const { return selectedPiece.Get(); }
    // The move the board marks as the last one (its two points), or none.
    struct ShownMove {
        CChess::Core::BoardPos from = CChess::Core::BoardPos::UNKNOWN;
        CChess::Core::BoardPos to = CChess::Core::BoardPos::UNKNOWN;
    };
    const std::optional<ShownMove>& LastMove() const { return lastMove; }
    // Marks `move` (a move text, h2e2) as the last move; an empty or unreadable text marks none. For
    // the positions the board did not reach by a slide: a take-back, a resumed game, a review step.
    void ShowLastMove(const std::string& move);
    const std::unordered_map<CChess::Core::BoardPos, Platform::Handle<PieceBehavior>>& PieceMap() const {
        return pieceMap;
    }

  protected:
    void Awake() override;

  private:
    // What a running slide still has to do to the views.
    struct PendingLanding {
        Platform::Handle<PieceBehavior> mover;
        Platform::Handle<Platform::GameObject> captured;
        CChess::Core::BoardPos from = CChess::Core::BoardPos::UNKNOWN;
        CChess::Core::BoardPos to = CChess::Core::BoardPos::UNKNOWN;
    };

    void NewPiece(CChess::Core::BoardPos boardPos, const CChess::Core::Piece& piece);
    // A view for every piece of the rules board.
    void BuildViews();
    void ShowMoveMarker(PieceBehavior& pieceObj);
    Platform::Task AnimMovePieceCoroutine(Platform::Handle<Platform::GameObject> capturedPieceObj);
    void Land(const PendingLanding& landing);
    void UndoMovePiece(const CChess::Core::MoveData& moveData);
    void PlayMoveSound(bool captured);
    void AnnounceCheck(CChess::Core::PieceColor mover);
    void Select(PieceBehavior* piece);
    void SetLastMove(std::optional<ShownMove> move);
    Platform::Vector2 MirroredFor(const PieceBehavior& piece, Platform::Vector2 offset) const;

    std::unordered_map<CChess::Core::BoardPos, Platform::Handle<PieceBehavior>> pieceMap;
    CChess::Core::BoardPos fromBoardPos = CChess::Core::BoardPos::UNKNOWN;
    CChess::Core::BoardPos toBoardPos = CChess::Core::BoardPos::UNKNOWN;
    Platform::Handle<PieceBehavior> selectedPiece;
    Platform::TaskHandle moveTask;
    std::optional<PendingLanding> landing;
    bool turned = false;
    std::optional<ShownMove> lastMove;
};

}  // namespace App::Components
