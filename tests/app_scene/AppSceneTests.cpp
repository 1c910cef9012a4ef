// The app played through its screens as a player plays it, headless.
#include <filesystem>

#include "App/Data/LocalizedTerms.h"
#include "AppSceneFixture.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Runtime/Time.h"
#include "Platform/UI/EventSystem.h"

namespace AppSceneTesting {
namespace {

using App::Data::LocalizedTerms;
using App::Data::ScreenEnum;
using OrvoAdmob::AdsManager;

// Red to move mates with b7-b9.
constexpr const char* RED_MATES_IN_ONE = "4k4/R8/1R7/9/9/9/9/9/9/3K5";
// Red has one harmless soldier move (i5-i6); then Black mates with b2-b0.
constexpr const char* BLACK_MATES_AFTER_RED = "3k5/9/9/9/8P/9/9/1r7/r8/4K4";
// Red's advisor takes Black's last soldier (d0-e1): no side can mate any more.
constexpr const char* ADVISOR_TAKES_LAST_ATTACKER = "4k4/9/9/9/9/9/9/9/4p4/3A1K3";

std::function<void()> StorePlayers(AppSceneTest* test, int red, int black) {
    return [test, red, black] {
        (void)test;
        auto& prefs = Platform::Runtime::Current().Prefs();
        prefs.SetInt("PlayerRedType", red);
        prefs.SetInt("PlayerBlackType", black);
    };
}

TEST_F(AppSceneTest, FirstStartAsksForConsentCoversTheLoadingAndOpensTheMenuWithTheDefaults) {
    {
        RunOptions options;
        options.consentStored = false;
        Launch(options);
    }
    ASSERT_TRUE(
        StepUntil([this] { return Scene().Find("ConsentForm") != nullptr; }, std::chrono::seconds(5)));
    ASSERT_NE(Find<App::UI::LoadingDelayCover>(), nullptr);
    TapNamed("Consent");
    // The authored preload time, which gives a first start's interstitial its chance to load.
    const double preload = app.game.appState->VirtualPreloadSecs();
    ASSERT_GE(preload, 1.0);
    host->AdvanceSeconds(preload / 2, 0.1);
    EXPECT_NE(Find<App::UI::LoadingDelayCover>(), nullptr)
        << "the cover stays the authored " << preload << " s after advertising is ready";
    ReachMenu();

    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu);
    EXPECT_EQ(app.redDropdown->value(), 0);
    EXPECT_EQ(app.blackDropdown->value(), 2);
    EXPECT_EQ(app.timeDropdown->value(), 2);
    EXPECT_EQ(app.timeDropdown->options.at(2).text, "20 minutes");
    EXPECT_TRUE(app.soundToggle->isOn);
    EXPECT_EQ(app.soundToggle->buttonRectTransform->anchorMin().x, 1.0f)
        << "the knob rests at the right when on";
    EXPECT_FALSE(Platform::AudioListener::GetPause());
    EXPECT_TRUE(app.game.board->gameObject().activeSelf()) << "the board stays behind the menu";
    EXPECT_FALSE(app.menu->TimeCountersParent->activeSelf());
    EXPECT_EQ(app.game.gameState->playerBlackStrength, 2);
    EXPECT_EQ(app.game.gameState->gameTimeSeconds, 1200);
}

TEST_F(AppSceneTest, RefusedConsentStillRemovesTheCoverAndStartOpensTheGameWithoutAds) {
    RunOptions options;
    options.consentStored = false;
    Launch(options);
    ASSERT_TRUE(
        StepUntil([this] { return Scene().Find("ConsentForm") != nullptr; }, std::chrono::seconds(5)));
    TapNamed("DoNotConsent");
    ReachMenu();
    Tap(*app.btnStart);
    host->AdvanceSeconds(0.3, 0.05);
    EXPECT_EQ(Find<Platform::Ads::FullScreenAdView>(), nullptr);
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game);
    EXPECT_FALSE(AdsManager::IsInterstitialAdAvailable());
}

struct StartCase {
    const char* name;
    Platform::Ads::AdSimulatorSettings::Fill fill;
    bool interstitial;
};

class StartTest : public AppSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, StartOpensTheGameAfterTheMenusInterstitialWhenOneIsReady) {
    {
        RunOptions options;
        options.fill = GetParam().fill;
        Launch(options);
    }
    ReachMenu();
    Tap(*app.btnStart);
    host->AdvanceSeconds(0.2, 0.05);
    const bool shown = Find<Platform::Ads::FullScreenAdView>() != nullptr;
    EXPECT_EQ(shown, GetParam().interstitial);
    if (shown) {
        EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu) << "the game waits for the ad to close";
        ASSERT_TRUE(CloseInterstitial());
    }
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game);
    EXPECT_TRUE(app.menu->TimeCountersParent->activeSelf());
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(app.game.gameState->gameCount, 1);
    EXPECT_EQ(AdsManager::BannerHolder() != nullptr, true) << "the game screen requests its banner";
}

INSTANTIATE_TEST_SUITE_P(
    Ads, StartTest,
    ::testing::Values(StartCase{"Filled", Platform::Ads::AdSimulatorSettings::Fill::Fill, true},
                      StartCase{"NoFill", Platform::Ads::AdSimulatorSettings::Fill::NoFill, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResultCase {
    const char* name;
    const char* fen;
    int red;
    int black;
    std::vector<std::string> humanMoves;
    const char* sprite;
    bool turned;
    bool bannerKept;
};

class ResultTest : public AppSceneTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTest, TheEndShowsTheResultImageThenTheEndOfGamePopup) {
    const ResultCase& c = GetParam();
    {
        RunOptions options;
        options.fen = c.fen;
        options.beforeBuild = StorePlayers(this, c.red, c.black);
        Launch(options);
    }
    ReachMenu();
    StartGame();
    host->AdvanceSeconds(0.3, 0.05);
    for (const auto& move : c.humanMoves)
        PlayMove(move);
    ASSERT_TRUE(StepUntil([this] { return Find<App::UI::PopupGameResult>() != nullptr; }));
    auto* result = Find<App::UI::PopupGameResult>();
    EXPECT_EQ(result->imgResult->sprite, Platform::Localization::GetSprite(c.sprite));
    const Platform::Vector3 scale = result->imgResult->transform().localScale();
    EXPECT_EQ(scale.x < 0 && scale.y < 0, c.turned);
    host->Step();
    EXPECT_EQ(AdsManager::BannerHolder() != nullptr, c.bannerKept);

    ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }, std::chrono::seconds(5)));
    EXPECT_EQ(Find<App::UI::PopupGameResult>(), nullptr) << "the result image has gone first";
    EXPECT_EQ(TitleOf(*OpenPausePopup()), "Game over");
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ResultTest,
    ::testing::Values(
        ResultCase{"HumanBeatsComputer",
                   RED_MATES_IN_ONE,
                   0,
                   1,
                   {"b7b9"},
                   LocalizedTerms::img_result_win,
                   false,
                   false},
        ResultCase{
            "ComputerBeatsHuman", RED_MATES_IN_ONE, 1, 0, {}, LocalizedTerms::img_result_lose, false, false},
        ResultCase{"HumanBlackBeatsHumanRed",
                   BLACK_MATES_AFTER_RED,
                   0,
                   0,
                   {"i5i6", "b2b0"},
                   LocalizedTerms::img_result_win,
                   true,
                   false},
        ResultCase{"Draw",
                   ADVISOR_TAKES_LAST_ATTACKER,
                   0,
                   1,
                   {"d0e1"},
                   LocalizedTerms::img_result_draw,
                   false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppSceneTest, AfterAWinResumeKeepsTheBoardRestartAndHomePassThroughAnInterstitial) {
    {
        RunOptions options;
        options.fen = RED_MATES_IN_ONE;
        options.beforeBuild = StorePlayers(this, 0, 1);
        Launch(options);
    }
    ReachMenu();
    StartGame();
    host->AdvanceSeconds(0.3, 0.05);
    PlayMove("b7b9");
    ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }));
    host->AdvanceSeconds(0.5, 0.05);

    TapNamed("BtnResume");
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(OpenPausePopup(), nullptr);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(app.game.board->gameObject().activeSelf(), true);

    Tap(*app.btnPause);
    host->AdvanceSeconds(0.5, 0.05);
    ASSERT_NE(OpenPausePopup(), nullptr);
    EXPECT_EQ(TitleOf(*OpenPausePopup()), "Game over") << "the pause control reopens the end-of-game popup";

    TapNamed("BtnRestart");
    host->AdvanceSeconds(0.4, 0.05);
    ASSERT_TRUE(CloseInterstitial()) << "the game's interstitial shows before the new game";
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(app.game.gameState->gameCount, 2);
    EXPECT_FALSE(app.game.gameState->isGameEnd);
    EXPECT_NE(AdsManager::BannerHolder(), nullptr) << "the banner removed at the win is requested again";

    Tap(*app.btnPause);
    host->AdvanceSeconds(0.5, 0.05);
    ASSERT_NE(OpenPausePopup(), nullptr);
    EXPECT_EQ(TitleOf(*OpenPausePopup()), "Paused");
    TapNamed("BtnHome");
    host->AdvanceSeconds(0.5, 0.05);
    TapNamed("BtnConfirm");
    host->AdvanceSeconds(0.4, 0.05);
    EXPECT_EQ(AdsManager::BannerHolder(), nullptr);
    ASSERT_TRUE(CloseInterstitial());
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu);

    Tap(*app.btnStart);
    host->AdvanceSeconds(0.3, 0.05);
    EXPECT_EQ(Find<Platform::Ads::FullScreenAdView>(), nullptr)
        << "later visits start without an interstitial";
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game);
}

TEST_F(AppSceneTest, PauseDuringTheComputersSearchHoldsItsAnswerUntilResume) {
    {
        RunOptions options;
        options.beforeBuild = StorePlayers(this, 4, 0);
        Launch(options);
    }
    ReachMenu();
    StartGame();
    // The computer asks for its move after half a second; its search takes a second of real time,
    // far longer than these headless frames.
    host->AdvanceSeconds(0.6, 0.05);
    Tap(*app.btnPause);
    host->AdvanceSeconds(0.5, 0.05);
    ASSERT_EQ(Platform::Time::TimeScale(), 0.0f);
    // Longer than the level's one-second search, in real time.
    StepUntil([] { return false; }, std::chrono::milliseconds(1600));
    EXPECT_FALSE(logs.ContainsPart(Platform::LogLevel::Info, "OnMoveMade: Red"))
        << "no answer is taken while time stands still";
    TapNamed("BtnResume");
    EXPECT_TRUE(StepUntil([this] { return logs.ContainsPart(Platform::LogLevel::Info, "OnMoveMade: Red"); },
                          std::chrono::seconds(10)));
}

TEST_F(AppSceneTest, SettingsAreStoredAtOnceAndKeptAcrossARestartOfTheApp) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("cchess_app_scene_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(folder);
    {
        RunOptions options;
        options.dataFolder = folder;
        Launch(options);
    }
    ReachMenu();
    Tap(*app.btnSettings);
    host->AdvanceSeconds(0.3, 0.05);
    EXPECT_FALSE(app.game.board->gameObject().activeSelf()) << "the settings screen hides the board";

    Tap(*app.redDropdown);
    auto items = app.redDropdown->ListItems();
    ASSERT_EQ(items.size(), 6u);
    Tap(*items[3]->GetComponent<Platform::UI::RectTransform>());
    EXPECT_TRUE(app.redDropdown->GetComponent<Platform::AudioSource>()->isPlaying());
    EXPECT_EQ(app.game.gameState->playerRedStrength, 3);
    EXPECT_EQ(app.game.gameState->playerRedType, CChess::Core::PlayerType::Computer);

    Tap(*app.soundToggle);
    EXPECT_TRUE(Platform::AudioListener::GetPause()) << "sound off pauses all audio at once";
    EXPECT_EQ(host->Runtime().Prefs().GetInt("Sound", 1), 0);
    EXPECT_EQ(app.soundToggle->buttonRectTransform->anchorMin().x, 0.0f) << "off: the knob at the left";

    Tap(*app.btnSettingsDone);
    host->AdvanceSeconds(0.3, 0.05);
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu);
    EXPECT_TRUE(app.game.board->gameObject().activeSelf());

    {
        RunOptions options;
        options.dataFolder = folder;
        Launch(options);
    }
    EXPECT_EQ(app.redDropdown->value(), 3);
    EXPECT_EQ(app.game.gameState->playerRedStrength, 3);
    EXPECT_FALSE(app.soundToggle->isOn);
    EXPECT_TRUE(Platform::AudioListener::GetPause()) << "the next start begins with audio paused";
    EXPECT_FALSE(app.redDropdown->GetComponent<Platform::AudioSource>()->isPlaying())
        << "setting the stored values plays nothing";
    host.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(AppSceneTest, StoredValuesOutsideTheDropdownsAreReadAsTheNearestOption) {
    RunOptions options;
    options.beforeBuild = [] {
        auto& prefs = Platform::Runtime::Current().Prefs();
        prefs.SetInt("PlayerRedType", 9);
        prefs.SetInt("TimeLimit", -4);
    };
    Launch(options);
    EXPECT_EQ(app.game.gameState->playerRedStrength, 5);
    EXPECT_EQ(app.game.gameState->playerRedType, CChess::Core::PlayerType::Computer);
    EXPECT_EQ(app.game.gameState->gameTimeSeconds, -1);
    EXPECT_EQ(app.redDropdown->value(), 5);
    EXPECT_EQ(app.timeDropdown->value(), 0);
}

TEST_F(AppSceneTest, EscapeIsThePhonesBackButton) {
    Launch();
    ReachMenu();
    Tap(*app.btnSettings);
    host->AdvanceSeconds(0.3, 0.05);
    host->PressKey(Platform::KeyCode::Escape);
    host->Step();
    host->Step();
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu);

    StartGame();
    host->PressKey(Platform::KeyCode::Escape);
    host->AdvanceSeconds(0.5, 0.05);
    ASSERT_NE(OpenPausePopup(), nullptr);
    host->PressKey(Platform::KeyCode::Escape);
    host->AdvanceSeconds(0.8, 0.05);
    EXPECT_EQ(app.popupsParent->transform().children().size(), 0u) << "back on the pause popup resumes";
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game);
}

TEST_F(AppSceneTest, BackClosesAnOpenListBeforeItLeavesTheSettings) {
    Launch();
    ReachMenu();
    Tap(*app.btnSettings);
    host->AdvanceSeconds(0.3, 0.05);
    Tap(*app.redDropdown);
    ASSERT_TRUE(app.redDropdown->IsExpanded());

    host->PressKey(Platform::KeyCode::Escape);
    host->Step();
    EXPECT_FALSE(app.redDropdown->IsExpanded());
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Settings);

    host->PressKey(Platform::KeyCode::Escape);
    host->Step();
    host->Step();
    ASSERT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu);
    // Nothing of the settings lies over Start: the first touch starts the game.
    const auto hits = Platform::UI::EventSystem::RaycastAll(
        Scene(), Centre(*app.btnStart->GetComponent<Platform::UI::RectTransform>()));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), &app.btnStart->gameObject());
}

}  // namespace
}  // namespace AppSceneTesting
