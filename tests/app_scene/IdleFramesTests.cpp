// The app draws a frame only when something on the screen changed, and has nothing to do between
// the changes of an idle screen: a phone's battery is part of the game.
#include <optional>

#include "AppSceneFixture.h"
#include "App/Components/TimeCounter.h"

namespace AppSceneTesting {
namespace {

class IdleFrames : public AppSceneTest {
  protected:
    // Frames drawn over `seconds` of frames of 1/60 s.
    int DrawnOver(double seconds) {
        const int before = host->PresentedFrames();
        host->AdvanceSeconds(seconds);
        return host->PresentedFrames() - before;
    }
    std::optional<double> Due() { return host->Runtime().SecondsUntilFrameDue(); }

    // Over `seconds` of frames of 1/60 s: how many were drawn, and after how many of them the next
    // frame had work at once (a host could not have slept).
    struct Quiet {
        int drawn = 0;
        int dueAtOnce = 0;
    };
    Quiet Watch(double seconds) {
        Quiet quiet;
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            const int before = host->PresentedFrames();
            host->Step();
            quiet.drawn += host->PresentedFrames() - before;
            if (Due() == 0.0) ++quiet.dueAtOnce;
        }
        return quiet;
    }
};

TEST_F(IdleFrames, TheMenuDrawsNothingAndWaitsForInputOnceTheCoverHasGone) {
    Launch();
    ReachMenu();
    host->AdvanceSeconds(1.0);
    const Quiet quiet = Watch(5.0);
    EXPECT_EQ(quiet.drawn, 0);
    // Only the engine link's poll (four times a second) wakes the loop.
    EXPECT_LE(quiet.dueAtOnce, 20);

    // A tap on Settings: its press, the screen's change, then quiet again.
    Tap(*app.btnSettings);
    EXPECT_GT(DrawnOver(0.5), 0);
    EXPECT_EQ(DrawnOver(3.0), 0);
}

TEST_F(IdleFrames, AGameOnAHumansTurnDrawsOncePerClockSecond) {
    Launch();
    ReachMenu();
    StartGame();
    ASSERT_EQ(app.game.gameState->playerRedType, CChess::Core::PlayerType::Human);
    host->AdvanceSeconds(2.0);
    const std::string shownBefore = app.game.clocks[0]->GetTimeText();
    const Quiet quiet = Watch(5.0);
    EXPECT_NE(app.game.clocks[0]->GetTimeText(), shownBefore) << "Red's clock runs";
    EXPECT_GE(quiet.drawn, 5);
    EXPECT_LE(quiet.drawn, 6);
    // The turn loop looks at the board's input every frame while a game is open, so these frames
    // are stepped (and not drawn).
    (void)quiet.dueAtOnce;
}

// A piece sliding is drawn in every frame of its slide.
TEST_F(IdleFrames, ASlidingPieceIsDrawnEveryFrame) {
    Launch();
    ReachMenu();
    StartGame();
    host->AdvanceSeconds(1.0);
    Tap(ScreenOf("h2"));
    Tap(ScreenOf("e2"));
    EXPECT_TRUE(app.game.board->IsMoving());
    // Every frame of the 0.4 s slide is drawn, and the next one is always due.
    host->Step();
    int frames = 0;
    Quiet sliding;
    while (host->Runtime().Tweens().NeedsNextFrame() && frames < 120) {
        const Quiet frame = Watch(1.0 / 60.0);
        sliding.drawn += frame.drawn;
        sliding.dueAtOnce += frame.dueAtOnce;
        ++frames;
    }
    EXPECT_GE(frames, 20);
    EXPECT_EQ(sliding.drawn, frames);
    EXPECT_GE(sliding.dueAtOnce, frames - 1);
}

}  // namespace
}  // namespace AppSceneTesting
