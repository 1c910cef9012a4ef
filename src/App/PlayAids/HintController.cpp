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
                                      const Platform::Handle<CChess::Engine::ChessEngineBehavior>& engine,
                                      const Platform::Handle<BoardBehavior>& board,
                                      const std::shared_ptr<Platform::Sprite>& sourceSprite,
                                      const std::shared_ptr<Platform::Sprite>& targetSprite) {
    auto& hint = scene.CreateObject("HintController").AddComponent<HintController>();
    hint.Game = game;
    hint.GameState = state;
    hint.ChessEngine = engine;
    hint.Board = board;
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
}

void HintController::Update() {
    // A restart or exit takes the engine away from a running hint search; its reply is dropped.
    if (searching && ChessEngine && !(ChessEngine->EngineListener == this)) {
        searching = false;
    }
    // A hint stands for the position it was searched in.
    if (!shownHint.empty() && GameState && !GameState->allowMove) {
        HideHint();
    }
}

bool HintController::CanRequestHint() const {
    if (!Game || !GameState || !ChessEngine || !Board || searching) {
        return false;
    }
    const bool managerHasEngine =
        ChessEngine->EngineListener == static_cast<CChess::Engine::IChessEngineListener*>(Game.Get());
    return managerHasEngine && GameState->allowMove && !GameState->isGameEnd && !Board->IsMoving() &&
           !Game->IsFinalizing() && GameState->IsHuman(ChessEngine->ActiveColor);
}

bool HintController::RequestHint() {
    if (!CanRequestHint()) {
        LogUtils::Warning(LOG_TAG, "a hint is not available now");
        return false;
    }
    HideHint();
    searching = true;
    GameState->allowMove = false;
    ChessEngine->EngineListener = static_cast<CChess::Engine::IChessEngineListener*>(this);
    if (Search.kind == Data::GameSettings::EngineRequest::Kind::Depth) {
        ChessEngine->GoDepth(Search.value);
    } else {
        ChessEngine->GoTimeLimit(Search.value);
    }
    return true;
}

void HintController::HandBackEngine() {
    searching = false;
    if (ChessEngine && ChessEngine->EngineListener == this) {
        ChessEngine->EngineListener = static_cast<CChess::Engine::IChessEngineListener*>(Game.Get());
    }
    if (GameState && !GameState->isGameEnd) {
        GameState->allowMove = true;
    }
}

void HintController::OnBestMoveFound(const std::string& bestmove, PieceColor /*activeColor*/) {
    if (!searching) {
        return;
    }
    HandBackEngine();
    ShowHint(bestmove);
    Utils::EventAnalytics::EventHintUsed(*GameState);
}

void HintController::ShowHint(const std::string& move) {
    if (move.size() < 4 || !Board) {
        return;
    }
    shownHint = move;
    const std::array<std::string, 2> points{move.substr(0, 2), move.substr(2, 2)};
    for (std::size_t index = 0; index < Markers.size(); ++index) {
        if (!Markers[index]) {
            continue;
        }
        Markers[index]->transform().SetPosition(Board->WorldPosition(Board->GetBoardPos(points[index])));
        Markers[index]->Toggle(true);
    }
    OnHintShown.Invoke(move);
    StopCoroutine(hideTask);
    hideTask = StartCoroutine(HideHintCoroutine());
}

Platform::Task HintController::HideHintCoroutine() {
    co_await Platform::WaitForSeconds{HINT_SHOW_SECONDS};
    HideHint();
}

void HintController::HideHint() {
    shownHint.clear();
    for (const auto& marker : Markers) {
        if (marker) {
            marker->Toggle(false);
        }
    }
}

// Only a best move is asked for; anything else arriving meanwhile belongs to nobody.
void HintController::OnEngineMsgReceived(const std::string& /*msg*/) {}
void HintController::OnNewGame(PieceColor /*startColor*/) {}
void HintController::OnMoveMade(PieceColor /*nextColor*/) {}
void HintController::OnPerpetualMove(PieceColor /*activeColor*/, bool /*perpetualLose*/) {}
void HintController::OnMoveDraw(bool /*isPerpetualMove*/) {}
void HintController::OnMoveInCheck() {}
void HintController::OnMoveIllegal() {}

}  // namespace App::Components
