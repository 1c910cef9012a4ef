#pragma once

#include <cstdint>
#include <functional>

#include "App/Scene/AppScene.h"
#include "CChess/Core/Data/PieceColor.h"
#include "Platform/Core/Component.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Scene;
}

namespace App::Scenes {

// What every screenshot director does (`cchess --show NAME --screenshot FILE`): it waits for the
// loading cover, lets the director lead the app to its screen (`Lead`), calls `capture` once that
// is done and `quit` a few frames later, when the picture has been written. The steps several
// pictures take on the way are here too, so that the app's pictures and the game screen aids' ones
// start their games the same way.
class ScreenshotDirectorBase : public Platform::Component {
  public:
    // A returning user who consented already (the consent form is not in the pictures).
    static void StoreConsent();
    // The steps every picture starts with: the first frames and the loading cover gone, then a
    // moment for the menu to settle.
    static Platform::Task PastTheLoadingCover(Platform::Scene& scene);
    // After Start: the menu's interstitial, if one shows, closed as a player closes it once its
    // close control is active.
    static Platform::Task CloseInterstitial(Platform::Scene& scene);

    std::function<void()> capture;
    std::function<void()> quit;

  protected:
    void Start() final;
    // Goes from the menu to the screen of the picture; the picture is taken when it ends.
    virtual Platform::Task Lead() = 0;

    // Start pressed on the menu at once, with the seats, time limit and start position the game state
    // holds; the task closes the interstitial. (Not coroutines: they keep no reference across a wait.)
    Platform::Task StartTheGame(Managers::MenuManager& menu);
    // The same with the human at `human`'s seat and the computer at `level` at the other; the rest of
    // the game state stays as it is.
    Platform::Task StartAgainstTheComputer(const AppSceneHandles& app, CChess::Core::PieceColor human,
                                           std::int32_t level);

  private:
    Platform::Task Direct();
};

}  // namespace App::Scenes
