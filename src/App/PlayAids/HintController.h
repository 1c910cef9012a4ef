#pragma once

#include <array>
#include <memory>
#include <string>

#include "App/Components/BoardBehavior.h"
#include "App/Components/PieceMarker.h"
#include "App/Data/GameSettings.h"
#include "App/Data/GameState.h"
#include "App/Managers/GameManager.h"
#include "CChess/Engines/BestMoveListener.h"
#include "CChess/Engines/IChessEngineBehavior.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"

namespace App::Components {

// The hint control's work: for a human side to move, the engine's suggested move, searched as long
// as the strongest level searches, marked on the board (source and target) for a few seconds and not
// played. The search's reply comes to this controller alone (the game manager's link to the engine is
// never touched); while it runs, touches are not taken.
class HintController : public Platform::Component, public CChess::Engine::BestMoveListener {
  public:
    static constexpr const char* LOG_TAG = "HintController";
    static constexpr float HINT_SHOW_SECONDS = 3.0f;
    // The level whose search time a hint gets.
    static constexpr std::int32_t HINT_STRENGTH = 5;

    Platform::Handle<Managers::GameManager> Game;
    std::shared_ptr<Data::GameState> GameState;
    Platform::Handle<CChess::Engine::IChessEngineBehavior> ChessEngine;
    Platform::Handle<BoardBehavior> Board;
    // What a hint search asks of the engine: the strongest level's.
    Data::GameSettings::EngineRequest Search = Data::GameSettings::EngineRequestForStrength(HINT_STRENGTH);
    // [0] on the source point, [1] on the target point.
    std::array<Platform::Handle<PieceMarker>, 2> Markers;
    // Raised with the suggested move (h2e2) when it is shown.
    Platform::Event<const std::string&> OnHintShown;
    // Raised when a search ended with nothing to suggest: the engine gave no move, or one the rules
    // refuse in this position.
    Platform::Event<> OnNoHint;

    // Adds the controller and its two markers (the source's and the target's sprites) to the game
    // screen.
    static HintController& AddTo(Platform::Scene& scene, const Platform::Handle<Managers::GameManager>& game,
                                 const std::shared_ptr<Data::GameState>& state,
                                 const Platform::Handle<CChess::Engine::IChessEngineBehavior>& engine,
                                 const Platform::Handle<BoardBehavior>& board,
                                 const std::shared_ptr<Platform::Sprite>& sourceSprite,
                                 const std::shared_ptr<Platform::Sprite>& targetSprite);

    // Whether a hint may be asked for now: a human to move between moves, nothing searching.
    bool CanRequestHint() const;
    // Starts the search; false (and a warning) when refused.
    bool RequestHint();
    bool IsSearching() const { return searching; }
    // The move marked now; empty when none is.
    const std::string& ShownHint() const { return shownHint; }

    // BestMoveListener: the end of the hint's own search.
    void OnBestMoveFound(const std::string& bestmove, CChess::Core::PieceColor activeColor) override;
    void OnNoBestMove() override;

  protected:
    void Start() override;
    void Update() override;

  private:
    // The game the search was asked in still runs: not stopped, finalised or over.
    bool GameGoesOn() const;
    // The search asked in this game has ended: touches are taken again. False when it is not that
    // search's end (dropped, or the game moved on).
    bool EndSearch();
    void ShowNothingToSuggest(const std::string& why);
    void ShowHint(const std::string& move);
    void HideHint();
    Platform::Task HideHintCoroutine();

    bool searching = false;
    std::string shownHint;
    Platform::TaskHandle hideTask;
};

}  // namespace App::Components
