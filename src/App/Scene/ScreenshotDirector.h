#pragma once

#include <cstdint>
#include <string>

#include "App/Scene/AppScene.h"
#include "App/Scene/ScreenshotDirectorBase.h"
#include "App/Scene/ScreenshotShot.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Scene;
}

namespace App::Scenes {

// Leads the app to one screen for a screenshot (`cchess --show NAME --screenshot FILE`) as a player
// would go there. Games for the pictures are played by the computer at level 1; the finished game
// starts from a position with a mate in one (development builds only).
class ScreenshotDirector : public ScreenshotDirectorBase {
  public:
    using Shot = ScreenshotShot;

    // The game screen's banner on the screen, or BANNER_WAIT_SECONDS gone without one.
    static Platform::Task BannerShown(Platform::Scene& scene);
    static constexpr double BANNER_WAIT_SECONDS = 10.0;

    Shot shot = Shot::Menu;
    AppSceneHandles scene;

  protected:
    Platform::Task Lead() override;

  private:
    Platform::Task PlayGame(bool finished);
    // A game of a human against the computer at `level` from `fen` ("" for the start), with ten
    // minutes a side, once its interstitial has closed.
    Platform::Task StartAgainstTheComputerFrom(CChess::Core::PieceColor human, std::int32_t level,
                                               const char* fen);
    // A game of a human (Red) against the computer (Black) from `fen`, pictured once the banner shows.
    Platform::Task PlayAsRed(std::int32_t blackLevel, const char* fen);
    // A tap of Red's player on a square.
    void Touch(const std::string& square);
    void TouchAs(const std::string& square, CChess::Core::PieceColor side);
};

}  // namespace App::Scenes
