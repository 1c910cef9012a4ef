/*
 * Holds the steps common to the screenshot directors. Start launches Direct, which waits out the
 * loading cover, awaits the subclass's Lead, calls capture, and calls quit a few frames later. The
 * start helpers press the menu's start button and return a task that closes the interstitial, so
 * Lead must await them before it goes on.
 */
#include "App/Scene/ScreenshotDirectorBase.h"

#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/Managers/MenuManager.h"
#include "CChess/Core/Data/PlayerType.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Consent/ConsentService.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/WaitForFrames.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"
#include "Platform/Tasks/WaitUntil.h"

namespace App::Scenes {

// Stores a consent choice, status and region in PlayerPrefs. It has to run before the consent
// state is read to have an effect on it.
void ScreenshotDirectorBase::StoreConsent() {
    using Platform::Consent::ConsentService;
    Platform::PlayerPrefs::SetInt(ConsentService::ChoiceKey, 1);
    Platform::PlayerPrefs::SetInt(ConsentService::StatusKey,
                                  static_cast<int>(Platform::Consent::ConsentStatus::Obtained));
    Platform::PlayerPrefs::SetInt(ConsentService::RegionKey, 1);
}

Platform::Task ScreenshotDirectorBase::PastTheLoadingCover(Platform::Scene& scene) {
    // Two frames let the cover appear; a search made too early would find none and end the wait at
    // once.
    co_await Platform::WaitForFrames(2);
    Platform::WaitUntil coverGone(
        [&scene] { return scene.FindFirstObjectOfType<UI::LoadingDelayCover>() == nullptr; });
    co_await coverGone;
    co_await Platform::WaitForSecondsRealtime{0.5f};
}

Platform::Task ScreenshotDirectorBase::CloseInterstitial(Platform::Scene& scene) {
    co_await Platform::WaitForFrames(2);
    auto* ad = scene.FindFirstObjectOfType<Platform::Ads::FullScreenAdView>();
    if (ad != nullptr) {
        // The ad can go away during the wait, so a handle is kept and tested before each use. With
        // no ad after two frames the task simply ends.
        Platform::Handle<Platform::Ads::FullScreenAdView> view = *ad;
        Platform::WaitUntil closable([view] { return !view || view->CanClose(); });
        co_await closable;
        if (view) view->Close();
        co_await Platform::WaitForSecondsRealtime{0.3f};
    }
}

void ScreenshotDirectorBase::Start() {
    StartCoroutine(Direct());
}

Platform::Task ScreenshotDirectorBase::Direct() {
    co_await PastTheLoadingCover(gameObject().scene());
    co_await Lead();
    if (capture) capture();
    // The picture is written at the end of a frame: the program stays for it.
    co_await Platform::WaitForFrames(3);
    if (quit) quit();
}

// Not a coroutine itself: the click happens during the call, and only the closing of the ad is
// left to the returned task.
Platform::Task ScreenshotDirectorBase::StartTheGame(Managers::MenuManager& menu) {
    menu.OnBtnStartGameClicked();
    return CloseInterstitial(gameObject().scene());
}

Platform::Task ScreenshotDirectorBase::StartAgainstTheComputer(const AppSceneHandles& app,
                                                               CChess::Core::PieceColor human,
                                                               std::int32_t level) {
    using CChess::Core::PlayerType;
    // The human's side gets strength 0 and the other side the level: a human Black at level 5
    // gives Red 5 and Black 0.
    const bool humanIsRed = human == CChess::Core::PieceColor::Red;
    auto& state = *app.game.gameState;
    state.playerRedType = humanIsRed ? PlayerType::Human : PlayerType::Computer;
    state.playerRedStrength = humanIsRed ? 0 : level;
    state.playerBlackType = humanIsRed ? PlayerType::Computer : PlayerType::Human;
    state.playerBlackStrength = humanIsRed ? level : 0;
    return StartTheGame(*app.menu);
}

}  // namespace App::Scenes
