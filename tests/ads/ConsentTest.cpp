#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AdsFixture.h"
#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "OrvoAdmob/Scripts/Components/AdsConsentManagerInvoker.h"
#include "Platform/Localization/LanguageTable.h"
#include "Platform/Services/Consent/ConsentInformation.h"
#include "Platform/Services/Consent/ConsentTexts.h"
#include "Platform/UI/Text.h"

using namespace OrvoAdmob;
using AdsTesting::AdsTest;
using Platform::LogLevel;
using Platform::Consent::ConsentInformation;
using Platform::Consent::ConsentStatus;
using Platform::Consent::DebugGeography;

namespace {

class ConsentTest : public AdsTest {
  protected:
    // Gathers consent; the result, once the callback ran. A form left on screen may answer after
    // this returns, so the result lives as long as the callback.
    std::optional<std::optional<std::string>> Gather(double seconds = 1.0) {
        auto result = std::make_shared<std::optional<std::optional<std::string>>>();
        AdsConsentManager::GatherConsent([result](std::optional<std::string> error) { *result = error; });
        StepUntil([&] { return result->has_value() || Consent().Form() != nullptr; }, seconds);
        return *result;
    }
};

TEST_F(ConsentTest, AReturningUserIsNotAskedAgain) {
    StoreConsent(true);
    auto result = Gather();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(Consent().Form(), nullptr);
    EXPECT_TRUE(AdsConsentManager::CanRequestAds());
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "AdsConsentManager: GatherConsent"));
}

TEST_F(ConsentTest, ANewUserInAConsentRegionAnswersTheFormBeforeTheStepCompletes) {
    struct Case {
        const char* press;
        bool canRequestAds;
    };
    for (const Case& c : {Case{"Consent", true}, Case{"DoNotConsent", false}, Case{"ManageOptions", true}}) {
        SCOPED_TRACE(c.press);
        AdsConsentManager::ResetConsentInformation();
        std::optional<std::optional<std::string>> result;
        AdsConsentManager::GatherConsent([&result](std::optional<std::string> error) { result = error; });
        ASSERT_TRUE(StepUntil([&] { return Consent().Form() != nullptr; }));
        auto* form = Consent().Form();
        EXPECT_EQ(form->Title(), "Your privacy");
        host.AdvanceSeconds(1.0);
        EXPECT_FALSE(result.has_value()) << "the step waits for the user";
        if (std::string(c.press) == "ManageOptions") {
            Click(form->ManageOptionsButton());
            EXPECT_EQ(form->CurrentPage(), Platform::Consent::ConsentFormView::Page::Options);
            EXPECT_EQ(form->ManageOptionsButton(), nullptr);
            Click(form->ConsentButton());
        } else {
            Click(std::string(c.press) == "Consent" ? form->ConsentButton() : form->DoNotConsentButton());
        }
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 0.5));
        EXPECT_EQ(*result, std::nullopt);
        EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
        EXPECT_EQ(AdsConsentManager::CanRequestAds(), c.canRequestAds);
        host.Step();
        EXPECT_EQ(Consent().Form(), nullptr);
    }
}

TEST_F(ConsentTest, WithoutANetworkTheErrorIsPassedOnAndNoFormShows) {
    Consent().Settings().updateFails = true;
    auto result = Gather();
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->has_value());
    EXPECT_NE((*result)->find("No network"), std::string::npos);
    EXPECT_EQ(Consent().Form(), nullptr);
    EXPECT_FALSE(AdsConsentManager::CanRequestAds());
}

TEST_F(ConsentTest, OutsideAConsentRegionAdsMayBeRequestedWithoutAForm) {
    host.Runtime().AppInfo().isDebugBuild = false;  // no debug geography: the region setting decides
    Consent().Settings().insideConsentRegion = false;
    auto result = Gather();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(AdsConsentManager::CanRequestAds());
    AdsConsentManager::OpenPrivacyOptions();
    host.AdvanceSeconds(0.5);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Showing privacy options form."));
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "Failed to show consent privacy form with error: Privacy options are not "
                              "required for this user."));
}

TEST_F(ConsentTest, DebugBuildsAskAsFromTheEconomicAreaWithTheTestDevices) {
    for (bool debug : {true, false}) {
        host.Runtime().AppInfo().isDebugBuild = debug;
        const auto parameters = AdsConsentManager::BuildRequestParameters({"A", "B"});
        EXPECT_FALSE(parameters.TagForUnderAgeOfConsent);
        ASSERT_TRUE(parameters.ConsentDebugSettings.has_value());
        EXPECT_EQ(parameters.ConsentDebugSettings->DebugGeography,
                  debug ? DebugGeography::EEA : DebugGeography::Disabled);
        EXPECT_EQ(parameters.ConsentDebugSettings->TestDeviceHashedIds, (std::vector<std::string>{"A", "B"}));
    }
    host.Runtime().AppInfo().isDebugBuild = true;
    Consent().Settings().insideConsentRegion = false;  // the debug geography overrides the device's region
    Gather();
    ASSERT_TRUE(Consent().LastRequest().has_value());
    EXPECT_EQ(Consent().LastRequest()->ConsentDebugSettings->TestDeviceHashedIds,
              (std::vector<std::string>{"TEST-DEVICE-1", "TEST-DEVICE-2"}));
    EXPECT_NE(Consent().Form(), nullptr);
}

TEST_F(ConsentTest, PrivacyOptionsChangeTheChoiceAndResetStartsAfresh) {
    StoreConsent(true);
    Gather();
    auto& invoker = host.Scene().CreateObject("Settings").AddComponent<AdsConsentManagerInvoker>();
    invoker.ShowPrivacyOptions();
    ASSERT_TRUE(StepUntil([&] { return Consent().Form() != nullptr; }));
    EXPECT_EQ(Consent().Form()->Title(), "Privacy options");
    EXPECT_NE(Consent().Form()->Body().find("Current choice: consent"), std::string::npos);
    Click(Consent().Form()->DoNotConsentButton());
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Privacy form opened successfully."));
    EXPECT_FALSE(AdsConsentManager::CanRequestAds());

    invoker.ResetConsentInfo();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(AdsConsentManager::CanRequestAds());
    auto result = Gather();
    EXPECT_FALSE(result.has_value());
    EXPECT_NE(Consent().Form(), nullptr) << "asked again after a reset";
}

TEST_F(ConsentTest, TheChoiceIsRememberedAcrossRuns) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ads-consent-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(folder);
    {
        Platform::HeadlessHost firstRun;
        firstRun.Runtime().UseDataFolder(folder);
        Platform::Log::SetStandardErrorEnabled(false);
        firstRun.Scene().CreateObject("EventSystem").AddComponent<Platform::UI::EventSystem>();
        bool done = false;
        AdsConsentManager::GatherConsent([&done](std::optional<std::string>) { done = true; });
        firstRun.AdvanceSeconds(0.5);
        auto* form = Platform::Consent::ConsentService::Current().Form();
        ASSERT_NE(form, nullptr);
        form->Choose(true);
        EXPECT_TRUE(done);
    }
    Platform::HeadlessHost secondRun;
    secondRun.Runtime().UseDataFolder(folder);
    EXPECT_TRUE(AdsConsentManager::CanRequestAds());
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    std::filesystem::remove_all(folder);
}

TEST_F(ConsentTest, FormsSpeakTheAppsLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* consent;
        const char* refuse;
        const char* manage;
    };
    for (const Case& c : {Case{"en", "Your privacy", "Consent", "Do not consent", "Manage options"},
                          Case{"zh", "您的隐私", "同意", "不同意", "管理选项"},
                          Case{"zh-Hans", "您的隐私", "同意", "不同意", "管理选项"},
                          Case{"zh-Hant", "您的隱私", "同意", "不同意", "管理選項"},
                          Case{"zh-TW", "您的隱私", "同意", "不同意", "管理選項"}}) {
        SCOPED_TRACE(c.language);
        const auto texts = Platform::Consent::ConsentTexts::For(c.language);
        EXPECT_EQ(texts.consentTitle, c.title);
        EXPECT_EQ(texts.consent, c.consent);
        EXPECT_EQ(texts.doNotConsent, c.refuse);
        EXPECT_EQ(texts.manageOptions, c.manage);
    }
    host.Runtime().Translations().AddLanguage("zh", Platform::LanguageTable{});
    host.Runtime().Translations().SetLanguageOverride("zh");
    Gather();
    ASSERT_NE(Consent().Form(), nullptr);
    EXPECT_EQ(Consent().Form()->Title(), "您的隐私");

    // The app's own code for traditional characters, as `cchess --lang zh-Hant` sets it.
    Consent().Form()->Choose(true);
    host.Step();
    AdsConsentManager::ResetConsentInformation();
    host.Runtime().Translations().AddLanguage("zh-Hant", Platform::LanguageTable{});
    host.Runtime().Translations().SetLanguageOverride("zh-Hant");
    Gather();
    ASSERT_NE(Consent().Form(), nullptr);
    EXPECT_EQ(Consent().Form()->Title(), "您的隱私");
    Click(Consent().Form()->ManageOptionsButton());
    EXPECT_EQ(Consent().Form()->Title(), "隱私選項");
    EXPECT_NE(Consent().Form()->Body().find("目前選擇：無"), std::string::npos);
}

// "Manage options" leads back to the consent page; the privacy options opened from the settings
// can be left with the choice unchanged.
TEST_F(ConsentTest, ManageOptionsAndPrivacyOptionsHaveAWayBack) {
    std::optional<std::optional<std::string>> result;
    AdsConsentManager::GatherConsent([&result](const std::optional<std::string>& error) { result = error; });
    ASSERT_TRUE(StepUntil([&] { return Consent().Form() != nullptr; }));
    auto* form = Consent().Form();
    EXPECT_EQ(form->BackButton(), nullptr);
    Click(form->ManageOptionsButton());
    ASSERT_EQ(form->CurrentPage(), Platform::Consent::ConsentFormView::Page::Options);
    Click(form->BackButton());
    EXPECT_EQ(form->CurrentPage(), Platform::Consent::ConsentFormView::Page::Consent);
    EXPECT_EQ(form->Title(), "Your privacy");
    EXPECT_NE(form->ManageOptionsButton(), nullptr);
    host.AdvanceSeconds(0.5);
    EXPECT_FALSE(result.has_value()) << "still waiting for the choice";
    Click(form->ConsentButton());
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 0.5));
    EXPECT_TRUE(AdsConsentManager::CanRequestAds());
    host.Step();

    AdsConsentManager::OpenPrivacyOptions();
    ASSERT_TRUE(StepUntil([&] { return Consent().Form() != nullptr; }));
    Click(Consent().Form()->BackButton());
    host.Step();
    EXPECT_EQ(Consent().Form(), nullptr);
    EXPECT_TRUE(AdsConsentManager::CanRequestAds()) << "the choice is kept";
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Privacy form opened successfully."));
}

// The form's text is sized for a phone's screen, whatever density the host reports: a desktop
// window of phone size at 96 dpi, a phone at 1x and at 3x, a phone held sideways, a large window.
TEST_F(ConsentTest, TheFormIsReadableAndFitsOnEveryScreen) {
    struct Screen {
        int width;
        int height;
        float dpi;
        int minimumBodyPixels;
    };
    for (const Screen& c : {Screen{405, 720, 96, 16}, Screen{375, 812, 160, 15}, Screen{1125, 2436, 480, 45},
                            Screen{720, 405, 96, 15}, Screen{1920, 1080, 96, 15}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.dpi));
        host.Runtime().ScreenInfo().Resize(c.width, c.height);
        host.Runtime().ScreenInfo().dpi = c.dpi;
        AdsConsentManager::ResetConsentInformation();
        Gather();
        ASSERT_NE(Consent().Form(), nullptr);
        host.Step();
        Platform::Transform* panel = Consent().Form()->transform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        auto* body = panel->Find("Body")->gameObject().GetComponent<Platform::UI::Text>();
        EXPECT_GE(body->fontSize, c.minimumBodyPixels);
        const auto area = panel->gameObject().GetComponent<Platform::UI::RectTransform>()->ScreenRect();
        EXPECT_GE(area.x, 0.0f);
        EXPECT_GE(area.y, 0.0f);
        EXPECT_LE(area.x + area.width, static_cast<float>(c.width));
        EXPECT_LE(area.y + area.height, static_cast<float>(c.height));
        Consent().Form()->Choose(true);
        host.Step();
    }
}

}  // namespace
