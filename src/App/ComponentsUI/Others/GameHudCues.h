#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "App/Components/BoardBehavior.h"
#include "App/Components/TimeCounter.h"
#include "App/Data/AppState.h"
#include "App/Data/GameState.h"
#include "App/Managers/GameManager.h"
#include "App/Managers/GameUIManager.h"
#include "CChess/Core/Data/BoardPos.h"
#include "CChess/Core/Data/MoveValidation.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Engines/ChessEngineBehavior.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace App::Scenes {
class UiArt;
}

namespace App::UI {

class PopupGamePause;

// What the game screen says about the game beside the board: whose turn it is (a plate on each
// side's clock row, named "You" / "Chuhe level 3" or "Red" / "Black", ringed in gold for the side to
// move), and one status line over Black's row: "Chuhe level 3 is thinking…", "Black moves first", for
// about two seconds why a move was refused or whose turn it is after a tap on the waiting side's
// piece, and once the game is over who won and why (kept on the board after "View board"). It also
// fills the end-of-game popup with that line and offers Save there.
class GameHudCues : public Platform::Component {
  public:
    static constexpr float MESSAGE_SECONDS = 2.0f;

    std::shared_ptr<Data::GameState> GameState;
    std::shared_ptr<Data::AppState> AppState;
    Platform::Handle<Managers::GameManager> Game;
    Platform::Handle<Managers::GameUIManager> GameUI;
    Platform::Handle<CChess::Engine::ChessEngineBehavior> Engine;
    Platform::Handle<Components::BoardBehavior> Board;
    Platform::Handle<Platform::Camera> Camera;
    // [0] Red's, [1] Black's.
    std::array<Platform::Handle<Components::TimeCounter>, 2> Clocks;

    struct Plate {
        // Gold, behind the clock, while its side is to move.
        Platform::Handle<Platform::UI::Image> ring;
        // The plate's own face where the clock is hidden (no time limit).
        Platform::Handle<Platform::UI::Image> face;
        Platform::Handle<Platform::UI::RectTransform> labelRoot;
        Platform::Handle<Platform::UI::Text> label;
    };
    std::array<Plate, 2> Plates;
    Platform::Handle<Platform::UI::Text> txtStatus;

    // Set by whoever saves games: saves the game on the board (true when it was written), and
    // whether it has been saved since its last move. None: the end-of-game popup offers no Save.
    std::function<bool()> saveGame;
    std::function<bool()> isGameSaved;

    // Builds the plates on the two clock rows (the parents of Clocks, set before) and the status
    // line over Black's row.
    void BuildViews(const Scenes::UiArt& art);

    // What is shown now, as a player reads it.
    std::string StatusText() const;
    std::string SideLabel(CChess::Core::PieceColor color) const;
    bool IsMarkedToMove(CChess::Core::PieceColor color) const;
    // Who won and why in one line; empty while the game goes on.
    std::string ResultLine() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Refresh();
    void ShowMessage(std::string text);
    void OnMoveRefused(const CChess::Core::MoveValidation& verdict, CChess::Core::BoardPos from);
    void TellWhoseTurn(CChess::Core::PieceColor toMove);
    // Touches are not passed to the board while the computer is to move; a tap on the board then
    // still tells whose turn it is.
    void WatchTapsDuringComputerTurn();
    void FillEndPopup(PopupGamePause& popup);
    static void MarkSaved(PopupGamePause& popup);
    bool IsGameRunning() const;
    bool IsComputerThinking() const;
    std::string SideName(CChess::Core::PieceColor color) const;
    std::string ComputerName(CChess::Core::PieceColor color) const;
    bool IsOnlyHuman(CChess::Core::PieceColor color) const;

    std::string message;
    float messageSeconds = 0.0f;
    // What the plates and the line depend on: the texts are made again only when it changes, so an
    // ordinary frame costs a few comparisons.
    struct State {
        std::uint32_t message = 0;
        bool gameEnd = false;
        bool running = false;
        bool thinking = false;
        bool opening = false;
        CChess::Core::PieceColor toMove = CChess::Core::PieceColor::Red;
        std::array<CChess::Core::PlayerType, 2> seats{};
        std::array<std::int32_t, 2> levels{};
        std::array<bool, 2> clockShown{};
        bool operator==(const State&) const = default;
    };
    State CurrentState() const;
    void Show(const State& state);

    // Counts the messages shown, so that a new one is seen as a change even with the same text.
    std::uint32_t messageCount = 0;
    State shown;
    bool shownOnce = false;
};

}  // namespace App::UI
