/*
 * Asks the chess engine for a move on a human player's turn and marks its two points on the board
 * for a limited time. RequestHint blocks touches through GameState->allowMove and starts the
 * search; the engine replies later through OnBestMoveFound or OnNoBestMove. Both call EndSearch
 * first, which decides by the searching flag and the state of the game whether the reply is still
 * wanted. A wanted move must also pass the board's own rules before ShowHint places the markers.
 */
#include "App/PlayAids/HintController.h"

#include "App/Data/GameSettings.h"
#include "App/Utils/EventAnalytics.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Tasks/WaitForSeconds.h"

namespace App::Components {

using CChess::Core::PieceColor;
using OrvoFramework::LogUtils;

namespace {

// Above the pieces and the game's own markers.
constexpr int SORTING_ORDER_HINT = 7;

}  // namespace

HintController& HintController::AddTo(Platform::Scene& scene,
                                      const Platform::Handle<Managers::GameManager>& game,
                                      const std::shared_ptr<Data::GameState>& state,
                                      const Platform::Handle<CChess::Engine::IChessEngineBehavior>& engine,
                                      const Platform::Handle<BoardBehavior>& board,
                                      const std::shared_ptr<Platform::Sprite>& sourceSprite,
                                      const std::shared_ptr<Platform::Sprite>& targetSprite) {
    auto& hint = scene.CreateObject("HintController").AddComponent<HintController>();
    hint.Game = game;
    hint.GameState = state;
    hint.ChessEngine = engine;
    hint.Board = board;
    // Index 0 is the point the move leaves and index 1 the point it reaches, the same order in
    // which ShowHint splits the move.
    const std::array<const char*, 2> names{"HintFromMarker", "HintToMarker"};
    const std::array<std::shared_ptr<Platform::Sprite>, 2> sprites{sourceSprite, targetSprite};
    for (std::size_t index = 0; index < names.size(); ++index) {
        Platform::GameObject& object = scene.CreateObject(names[index]);
        auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
        renderer.sprite = sprites[index];
        renderer.sortingOrder = SORTING_ORDER_HINT;
        auto& marker = object.AddComponent<PieceMarker>();
        marker.SpriteRenderer = renderer;
        hint.Markers[index] = marker;
    }
    return hint;
}

void HintController::Start() {
    HideHint();
    if (Game) {
        // A new game or one that is over takes away the position a running search was asked for.
        Game->OnGameMovesChanged.AddListener(*this, [this] { searching = false; });
        Game->OnGameClosed.AddListener(*this, [this] { searching = false; });
    }
}

void HintController::Update() {
    // Leaving the game (a restart or exit chosen, its interstitial) stops it under a running search,
    // whose reply is then dropped.
    if (searching && !GameGoesOn()) {
        searching = false;
    }
    // A hint stands for the position it was searched in.
    if (!shownHint.empty() && GameState && !GameState->allowMove) {
        HideHint();
    }
}

// allowMove is left out on purpose: RequestHint sets it to false itself, so testing it here would
// make each running search look like a stopped game.
bool HintController::GameGoesOn() const {
    return Game && GameState && Game->IsTurnLoopRunning() && !Game->IsFinalizing() && !GameState->isGameEnd;
}

bool HintController::CanRequestHint() const {
    if (!Game || !GameState || !ChessEngine || !Board || searching) {
        return false;
    }
    // The engine's active color tells whose turn it is, and a computer's turn gets no hint.
    return GameGoesOn() && GameState->allowMove && !Board->IsMoving() &&
           GameState->IsHuman(ChessEngine->GetActiveColor());
}

bool HintController::RequestHint() {
    if (!CanRequestHint()) {
        LogUtils::Warning(LOG_TAG, "a hint is not available now");
        return false;
    }
    HideHint();
    // Set before the engine is called, so that a reply is recognised however soon it comes.
    searching = true;
    // No touch is taken while the search runs: the hint is for this position.
    GameState->allowMove = false;
    // Search.value is a depth or a time limit depending on the kind, and each needs its own engine
    // call.
    if (Search.kind == Data::GameSettings::EngineRequest::Kind::Depth) {
        ChessEngine->GoDepthFor(Search.value, *this);
    } else {
        ChessEngine->GoTimeLimitFor(Search.value, *this);
    }
    return true;
}

// Touches are given back only for a reply that is still wanted. Otherwise the game has moved on or
// stopped, and setting allowMove here could open the board at the wrong moment. A true result also
// means that Game and GameState are set, which OnBestMoveFound relies on.
bool HintController::EndSearch() {
    const bool ours = searching && GameGoesOn();
    searching = false;
    if (ours) {
        GameState->allowMove = true;
    }
    return ours;
}

void HintController::OnBestMoveFound(const std::string& bestmove, PieceColor activeColor) {
    // EndSearch is tested first, so touches come back even when the board is gone and no hint can
    // be shown.
    if (!EndSearch() || !Board) {
        return;
    }
    // The engine's idea of the position is its own: a move the rules refuse here is no suggestion.
    const CChess::Core::MoveValidation verdict = Board->ValidateMove(bestmove, activeColor);
    if (verdict.MoveValidate != CChess::Core::MoveValidateEnum::LegalMove) {
        ShowNothingToSuggest("the engine's move " + bestmove + " is refused: " + verdict.Description);
        return;
    }
    ShowHint(bestmove);
    // Counted only once a hint is on the board, so refused moves and dropped replies are not
    // recorded as used.
    Utils::EventAnalytics::EventHintUsed(*GameState);
}

void HintController::OnNoBestMove() {
    if (EndSearch()) {
        ShowNothingToSuggest("the engine has no move to suggest");
    }
}

void HintController::ShowNothingToSuggest(const std::string& why) {
    LogUtils::Warning(LOG_TAG, why);
    OnNoHint.Invoke();
}

void HintController::ShowHint(const std::string& move) {
    shownHint = move;
    // The move is two points of two characters each: h2e2 gives h2 and e2.
    const std::array<std::string, 2> points{move.substr(0, 2), move.substr(2, 2)};
    for (std::size_t index = 0; index < Markers.size(); ++index) {
        if (!Markers[index]) {
            continue;
        }
        Markers[index]->transform().SetPosition(Board->WorldPosition(Board->GetBoardPos(points[index])));
        Markers[index]->Toggle(true);
    }
    OnHintShown.Invoke(move);
    // The timer of an earlier hint is stopped first; if it had nearly run out, it would hide this
    // new hint almost at once.
    StopCoroutine(hideTask);
    hideTask = StartCoroutine(HideHintCoroutine());
}

Platform::Task HintController::HideHintCoroutine() {
    co_await Platform::WaitForSeconds{HINT_SHOW_SECONDS};
    HideHint();
}

// An empty shownHint means that no hint is up, which is what Update tests. A hide task still
// waiting is not stopped here: it finds nothing left to hide, and ShowHint stops it before the
// next hint gets its own.
void HintController::HideHint() {
    shownHint.clear();
    for (const auto& marker : Markers) {
        if (marker) {
            marker->Toggle(false);
        }
    }
}

}  // namespace App::Components
