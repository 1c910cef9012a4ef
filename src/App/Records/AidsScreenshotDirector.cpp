#include "App/Records/AidsScreenshotDirector.h"

#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "CChess/Core/Data/PlayerType.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Tasks/WaitForFrames.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"
#include "Platform/Tasks/WaitUntil.h"

namespace App::Records {

void AidsScreenshotDirector::Start() {
    StartCoroutine(Direct());
}

Platform::Task AidsScreenshotDirector::StartGameWithHint() {
    const auto& game = aids->App.game;
    auto state = game.gameState;
    state->playerRedType = CChess::Core::PlayerType::Human;
    state->playerRedStrength = 0;
    state->playerBlackType = CChess::Core::PlayerType::Computer;
    state->playerBlackStrength = 1;
    aids->App.menu->OnBtnStartGameClicked();
    co_await Platform::WaitForFrames(2);
    // The menu's interstitial, closed as a player closes it once its close control is active.
    Platform::Scene& own = gameObject().scene();
    if (auto* ad = own.FindFirstObjectOfType<Platform::Ads::FullScreenAdView>()) {
        Platform::Handle<Platform::Ads::FullScreenAdView> view = *ad;
        co_await Platform::WaitUntil([view] { return !view || view->CanClose(); });
        if (view) view->Close();
    }
    Platform::Handle<GameScreenAids> shown = aids;
    co_await Platform::WaitUntil(
        [shown] { return !shown || (shown->Hint && shown->Hint->CanRequestHint()); });
    if (aids && aids->Hint) aids->Hint->RequestHint();
    co_await Platform::WaitUntil(
        [shown] { return !shown || !shown->Hint || !shown->Hint->ShownHint().empty(); });
}

Platform::Task AidsScreenshotDirector::Direct() {
    Platform::Scene& own = gameObject().scene();
    co_await Platform::WaitForFrames(2);
    co_await Platform::WaitUntil(
        [&own] { return own.FindFirstObjectOfType<UI::LoadingDelayCover>() == nullptr; });
    co_await Platform::WaitForSecondsRealtime{0.5f};
    if (aids) {
        if (shot == RecordsCommandLine::Shot::Records) {
            aids->OpenRecordList();
        } else {
            co_await StartGameWithHint();
        }
    }
    co_await Platform::WaitForSecondsRealtime{0.3f};
    if (capture) capture();
    co_await Platform::WaitForFrames(3);
    if (quit) quit();
}

}  // namespace App::Records
