#pragma once

#include <functional>
#include <string>

#include "App/Scene/AppScene.h"
#include "App/Scene/ScreenshotShot.h"
#include "Platform/Core/Component.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Scene;
}

namespace App::Scenes {

// Leads the app to one screen for a screenshot (`cchess --show NAME --screenshot FILE`): it waits
// for the loading cover, goes where a player would go, calls `capture` once the screen has
// settled and then `quit`. Games for the pictures are played by the computer at level 1; the
// finished game starts from a position with a mate in one (development builds only).
class ScreenshotDirector : public Platform::Component {
  public:
    using Shot = ScreenshotShot;

    // A returning user who consented already (the consent form is not in the pictures).
    static void StoreConsent();
    // The steps every picture starts with: the first frames and the loading cover gone, then a
    // moment for the menu to settle.
    static Platform::Task PastTheLoadingCover(Platform::Scene& scene);
    // After Start: the menu's interstitial, if one shows, closed as a player closes it once its
    // close control is active.
    static Platform::Task CloseInterstitial(Platform::Scene& scene);

    // The game screen's banner on the screen, or BANNER_WAIT_SECONDS gone without one.
    static Platform::Task BannerShown(Platform::Scene& scene);
    static constexpr double BANNER_WAIT_SECONDS = 10.0;

    Shot shot = Shot::Menu;
    AppSceneHandles scene;
    std::function<void()> capture;
    std::function<void()> quit;

  protected:
    void Start() override;

  private:
    Platform::Task Direct();
    Platform::Task PlayGame(bool finished);
    // A game of a human (Red) against the computer (Black) from `fen` (empty: the start).
    // A game of a human against the computer at `level` from `fen` ("" for the start), with ten
    // minutes a side, once its interstitial has closed.
    Platform::Task StartAgainstTheComputer(CChess::Core::PieceColor human, std::int32_t level,
                                           const char* fen);
    Platform::Task PlayAsRed(std::int32_t blackLevel, const char* fen);
    // Two taps of Red's player, on a square and then another (none: only the first).
    void Touch(const std::string& square);
    void TouchAs(const std::string& square, CChess::Core::PieceColor side);
};

}  // namespace App::Scenes
