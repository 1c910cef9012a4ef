// Leaving a game and the app as players of phone games expect: Home in a running game and the
// phone's back button on the menu ask first; back on an open popup answers it as "stay".
#include "App/ComponentsUI/Popups/PopupConfirm.h"
#include "App/Scene/BackButtonHandler.h"
#include "App/Scene/UiArt.h"
#include "AppSceneFixture.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Runtime/Time.h"

namespace AppSceneTesting {
namespace {

using App::Data::ScreenEnum;

// Fixture for the leaving tests. Its helpers bring the app to a known place, then press or look up
// what the player would. A failed ASSERT inside a helper returns from that helper only, so a test
// still checks the state it depends on afterwards.
class LeavingTest : public AppSceneTest {
  protected:
    // Type 0 seats a human on both sides, so no computer move can change the position or the
    // clocks while a test waits. It returns once a move is allowed.
    void LaunchTwoHumans() {
        RunOptions options;
        options.beforeBuild = [] {
            auto& prefs = Platform::Runtime::Current().Prefs();
            prefs.SetInt("PlayerRedType", 0);
            prefs.SetInt("PlayerBlackType", 0);
        };
        Launch(options);
        ReachMenu();
        StartGame();
        ASSERT_TRUE(StepUntil([this] { return app.game.gameState->allowMove; }, std::chrono::seconds(5)));
    }

    // An answered question counts as closed even if its object can still be found, so null means
    // "nothing left to answer" and not only "no popup exists".
    App::UI::PopupConfirm* OpenQuestion() {
        auto* question = Find<App::UI::PopupConfirm>();
        return question != nullptr && !question->IsAnswered() ? question : nullptr;
    }

    // Escape stands for the phone's back button. The 0.6 s afterwards let a popup open or close
    // before the caller looks.
    void PressBack() {
        host->PressKey(Platform::KeyCode::Escape);
        host->AdvanceSeconds(0.6, 0.05);
    }

    // Needs a running game with no popup open. It leaves the question, if one came, unanswered for
    // the caller.
    void HomeFromThePausePopup() {
        Tap(*app.btnPause);
        host->AdvanceSeconds(0.5, 0.05);
        ASSERT_NE(OpenPausePopup(), nullptr);
        TapNamed("BtnHome");
        host->AdvanceSeconds(0.6, 0.05);
    }
};

struct LeaveCase {
    const char* name;
    // Stay by its button, stay by the back button, or leave.
    enum class Answer { StayButton, StayBack, Leave } answer;
};

// Each way of answering runs as its own test with a fresh launch, since leaving and staying end on
// different screens.
class HomeInARunningGame : public LeavingTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(HomeInARunningGame, AsksFirstAndStaysOrLeavesAsAnswered) {
    LaunchTwoHumans();
    // Read before the pause popup opens, so the later comparison covers the time spent on both
    // popups.
    const std::int32_t redSeconds = app.game.clocks[0]->GetTimeSeconds();
    HomeFromThePausePopup();
    auto* question = OpenQuestion();
    ASSERT_NE(question, nullptr) << "Home in a running game asks first";
    EXPECT_EQ(question->txtTitle->text(), "Leave the game?");
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f) << "the game stands still while it is asked";
    // The clock is compared in whole seconds: 2 s is long enough that a running clock would show a
    // different number.
    host->AdvanceSeconds(2.0, 0.1);
    EXPECT_EQ(app.game.clocks[0]->GetTimeSeconds(), redSeconds);
    EXPECT_EQ(Find<Platform::Ads::FullScreenAdView>(), nullptr) << "nothing is left before the answer";

    switch (GetParam().answer) {
        case LeaveCase::Answer::StayButton:
            TapNamed("BtnCancel");
            host->AdvanceSeconds(0.6, 0.05);
            break;
        case LeaveCase::Answer::StayBack:
            PressBack();
            break;
        // Leaving passes through a full-screen ad, which has to be closed before the menu is the
        // current screen. The return skips the checks below, which hold for the two stay answers
        // only.
        case LeaveCase::Answer::Leave:
            TapNamed("BtnConfirm");
            host->AdvanceSeconds(0.4, 0.05);
            ASSERT_TRUE(CloseInterstitial());
            host->AdvanceSeconds(0.5, 0.05);
            EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu);
            EXPECT_TRUE(logs.ContainsPart(Platform::LogLevel::Info, "LogEvent [game_exit_mid]"));
            return;
    }
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game);
    ASSERT_NE(OpenPausePopup(), nullptr) << "staying goes back to the pause popup";
    EXPECT_EQ(TitleOf(*OpenPausePopup()), "Paused");
    EXPECT_EQ(OpenQuestion(), nullptr);
    // With the question gone, the same key now reaches the pause popup beneath it, and time runs
    // again.
    PressBack();
    EXPECT_EQ(OpenPausePopup(), nullptr) << "back on the pause popup resumes";
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(app.game.gameState->allowMove);
}

INSTANTIATE_TEST_SUITE_P(Answers, HomeInARunningGame,
                         ::testing::Values(LeaveCase{"StayButton", LeaveCase::Answer::StayButton},
                                           LeaveCase{"StayBack", LeaveCase::Answer::StayBack},
                                           LeaveCase{"Leave", LeaveCase::Answer::Leave}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeavingTest, BackOnTheMenuAsksWhetherToQuit) {
    Launch();
    ReachMenu();
    int quits = 0;
    // The counter takes the place of the real quit action, so the test can go on and count the
    // calls.
    Find<App::Scenes::BackButtonHandler>()->quit = [&quits] { ++quits; };

    PressBack();
    ASSERT_NE(OpenQuestion(), nullptr) << "back on the menu asks";
    EXPECT_EQ(OpenQuestion()->txtTitle->text(), "Quit CChess?");
    PressBack();
    EXPECT_EQ(OpenQuestion(), nullptr) << "back again keeps the app";
    host->AdvanceSeconds(0.5, 0.05);
    TapNamed("BtnStart");
    host->AdvanceSeconds(0.2, 0.05);
    // The result is ignored: an ad may or may not precede the game, and the screen check below
    // decides.
    CloseInterstitial();
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game) << "the menu answers after the question";
    EXPECT_EQ(quits, 0);

    // A second launch has its own handler, so the counter is put in again. The count carries over
    // and is still 0 here.
    Launch();
    ReachMenu();
    Find<App::Scenes::BackButtonHandler>()->quit = [&quits] { ++quits; };
    PressBack();
    TapNamed("BtnCancel");
    host->AdvanceSeconds(0.6, 0.05);
    EXPECT_EQ(quits, 0);
    PressBack();
    TapNamed("BtnConfirm");
    host->AdvanceSeconds(0.6, 0.05);
    EXPECT_EQ(quits, 1) << "Quit ends the app";
}

TEST_F(LeavingTest, TheSoundSwitchIsOnWithItsKnobAtTheRight) {
    Launch();
    ReachMenu();
    Tap(*app.btnSettings);
    host->AdvanceSeconds(0.3, 0.05);
    auto& toggle = *app.soundToggle;
    // Measured anew on each call, because the tap moves the knob.
    const auto knobX = [&toggle] { return Centre(*toggle.buttonRectTransform).x; };
    const float trackCentre = Centre(*toggle.GetComponent<Platform::UI::RectTransform>()).x;
    ASSERT_TRUE(toggle.isOn);
    EXPECT_GT(knobX(), trackCentre) << "on: the knob on the right, over the coloured track";
    EXPECT_EQ(toggle.trackImage->color, toggle.trackColorOn);
    Tap(toggle);
    EXPECT_FALSE(toggle.isOn);
    EXPECT_LT(knobX(), trackCentre);
    EXPECT_EQ(toggle.trackImage->color, toggle.trackColorOff);
}

// The menu's subtitle is read on the dark backdrop above the board, not on the board's frame.
TEST_F(LeavingTest, TheMenusSubtitleStaysAboveTheBoard) {
    Launch();
    ReachMenu();
    for (const auto& profile : Platform::DeviceProfile::All()) {
        host->SimulateDevice(profile);
        host->AdvanceSeconds(0.2, 0.05);
        auto* title = Scene().Find("Title");
        ASSERT_NE(title, nullptr);
        const auto rect = title->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
        // Screen y grows upwards, so rect.y is the title's lower edge, while the subtitle's bottom
        // is measured from the top. With y 100, height 200 and a ratio of 0.75, the subtitle ends
        // at 100 + 200 * 0.25 = 150.
        const float subtitleBottom =
            rect.y + rect.height * (1.0f - App::Scenes::UiArt::TITLE_SUBTITLE_BOTTOM /
                                               App::Scenes::UiArt::TITLE_HEIGHT);
        auto& renderer = *app.game.board->GetComponent<Platform::SpriteRenderer>();
        const auto centre = app.game.board->transform().position();
        // The top edge is half the sprite's height above the board's centre in world units,
        // projected to the screen to compare with the title.
        const float boardTop =
            app.game.camera
                ->WorldToScreenPoint({centre.x, centre.y + renderer.sprite->WorldHeight() * 0.5f, 0})
                .y;
        // Half a pixel is allowed for rounding between the canvas and camera calculations.
        EXPECT_GE(subtitleBottom, boardTop - 0.5f) << profile.name;
    }
}

}  // namespace
}  // namespace AppSceneTesting
