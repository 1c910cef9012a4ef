// The app's services seen from outside: what a launch reports.
#include <filesystem>
#include <string>
#include <vector>

#include "AppSceneFixture.h"
#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "Platform/Services/Analytics/Analytics.h"

namespace AppSceneTesting {
namespace {

using OrvoAdmob::AdsManager;

std::vector<Platform::Analytics::EventRecord> EventsNamed(const std::string& name) {
    std::vector<Platform::Analytics::EventRecord> found;
    for (auto& record : Platform::Analytics::Analytics::RecentEvents())
        if (record.event == name) found.push_back(record);
    return found;
}

// Each cold start sends "app_launch" once, with this launch's count as a range; the stored count is
// what earlier launches left.
TEST_F(AppSceneTest, EachLaunchSendsOneAppLaunchEventWithItsCountsRange) {
    struct Case {
        int storedCount;  // -1: the very first launch
        const char* range;
    };
    for (const Case& c : {Case{-1, "0_25"}, Case{24, "25_50"}, Case{100, "100_150"}, Case{200, "200_300"}}) {
        SCOPED_TRACE(c.storedCount);
        RunOptions options;
        options.beforeBuild = [&c] {
            if (c.storedCount >= 0)
                Platform::Runtime::Current().Prefs().SetInt("appOpenCount", c.storedCount);
        };
        Launch(options);
        ReachMenu();
        Tap(*app.btnSettings);
        host->AdvanceSeconds(0.3, 0.05);
        Tap(*app.btnSettingsDone);
        host->AdvanceSeconds(1.0, 0.1);
        const auto launches = EventsNamed("app_launch");
        ASSERT_EQ(launches.size(), 1u);
        ASSERT_EQ(launches[0].parameters.size(), 1u);
        EXPECT_EQ(launches[0].parameters[0].name, "launch_count");
        EXPECT_EQ(launches[0].parameters[0].value, c.range);
        EXPECT_TRUE(logs.Contains(Platform::LogLevel::Info,
                                  std::string("LogEvent [app_launch] [launch_count: ") + c.range + "]"));
    }
}

class PrivacyOptionsTest : public AppSceneTest {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("cchess_privacy_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        AppSceneTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // A start of the app on the same stored data, the consent as the earlier runs left it.
    void Restart() {
        RunOptions options;
        options.dataFolder = folder;
        options.consentStored = false;
        Launch(options);
        ReachMenu();
    }

    // From the menu through the settings' entry to the privacy-options form; its body.
    std::string OpenPrivacyOptions() {
        Tap(*app.btnSettings);
        host->AdvanceSeconds(0.3, 0.05);
        if (!app.btnPrivacyOptions || !app.btnPrivacyOptions->gameObject().activeInHierarchy()) return {};
        Tap(*app.btnPrivacyOptions);
        host->AdvanceSeconds(0.5, 0.05);
        auto* form = Platform::Consent::ConsentService::Current().Form();
        return form != nullptr ? form->Title() + "\n" + form->Body() : std::string();
    }

    std::filesystem::path folder;
};

// The consent form says the choice can be changed in the settings: there the entry opens the
// privacy options; the choice made is stored at once and the next start of the app follows it.
TEST_F(PrivacyOptionsTest, TheSettingsEntryChangesTheConsentThatTheNextStartFollows) {
    {
        RunOptions options;
        options.dataFolder = folder;
        Launch(options);
    }
    ReachMenu();
    ASSERT_EQ(AdsManager::IsInitialized(), std::optional<bool>(true));
    std::string shown = OpenPrivacyOptions();
    EXPECT_NE(shown.find("Privacy options\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Current choice: consent"), std::string::npos) << shown;
    TapNamed("DoNotConsent");
    EXPECT_FALSE(OrvoAdmob::AdsConsentManager::CanRequestAds());
    EXPECT_EQ(Scene().Find("ConsentForm"), nullptr);

    Restart();
    EXPECT_NE(AdsManager::IsInitialized(), std::optional<bool>(true)) << "no ads after the refusal";
    EXPECT_TRUE(logs.Contains(Platform::LogLevel::Warning,
                              "AdsManager: Consent does not allow ads: no ads in this run."));
    shown = OpenPrivacyOptions();
    EXPECT_NE(shown.find("Current choice: do not consent"), std::string::npos) << shown;
    TapNamed("Consent");

    Restart();
    EXPECT_EQ(AdsManager::IsInitialized(), std::optional<bool>(true)) << "ads again after the consent";
}

// The phone's back button on a consent form goes back within the form, and the screen beneath
// stays as it is: from "Manage options" to the first page, which then waits for its choice; out of
// the privacy options opened from the settings, with the choice kept.
TEST_F(PrivacyOptionsTest, ThePhonesBackButtonGoesBackWithinAConsentFormFirst) {
    auto pressBack = [this] {
        host->PressKey(Platform::KeyCode::Escape);
        host->Step();
        host->Step();
    };
    {
        RunOptions options;
        options.dataFolder = folder;
        options.consentStored = false;
        Launch(options);
    }
    ASSERT_TRUE(
        StepUntil([this] { return Scene().Find("ConsentForm") != nullptr; }, std::chrono::seconds(5)));
    auto& consent = Platform::Consent::ConsentService::Current();
    TapNamed("ManageOptions");
    ASSERT_EQ(consent.Form()->CurrentPage(), Platform::Consent::ConsentFormView::Page::Options);
    pressBack();
    ASSERT_NE(consent.Form(), nullptr);
    EXPECT_EQ(consent.Form()->CurrentPage(), Platform::Consent::ConsentFormView::Page::Consent);
    pressBack();
    EXPECT_NE(consent.Form(), nullptr) << "the first page waits for a choice";
    TapNamed("Consent");
    ReachMenu();

    const std::string shown = OpenPrivacyOptions();
    ASSERT_NE(shown.find("Current choice: consent"), std::string::npos) << shown;
    pressBack();
    EXPECT_EQ(consent.Form(), nullptr);
    EXPECT_EQ(app.game.appState->CurrentScreen, App::Data::ScreenEnum::Settings)
        << "the key went to the form";
    EXPECT_TRUE(OrvoAdmob::AdsConsentManager::CanRequestAds());
    pressBack();
    EXPECT_EQ(app.game.appState->CurrentScreen, App::Data::ScreenEnum::Menu);
}

// Where no consent is asked for, there is nothing to change and no entry.
TEST_F(PrivacyOptionsTest, OutsideAConsentRegionTheSettingsHaveNoPrivacyEntry) {
    RunOptions options;
    options.beforeBuild = [] {
        Platform::Runtime::Current().AppInfo().isDebugBuild = false;  // no debug geography
        Platform::Consent::ConsentService::Current().Settings().insideConsentRegion = false;
    };
    Launch(options);
    ReachMenu();
    Tap(*app.btnSettings);
    host->AdvanceSeconds(0.3, 0.05);
    ASSERT_TRUE(app.btnPrivacyOptions);
    EXPECT_FALSE(app.btnPrivacyOptions->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace AppSceneTesting
