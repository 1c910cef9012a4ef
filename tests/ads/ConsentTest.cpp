#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "AdsFixture.h"
#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "OrvoAdmob/Scripts/Components/AdsConsentManagerInvoker.h"
#include "Platform/Localization/LanguageTable.h"
#include "Platform/Services/Consent/ConsentInformation.h"
#include "Platform/Services/Consent/ConsentTexts.h"

using namespace OrvoAdmob;
using AdsTesting::AdsTest;
using Platform::LogLevel;
using Platform::Consent::ConsentInformation;
using Platform::Consent::ConsentStatus;
using Platform::Consent::DebugGeography;

namespace {

class ConsentTest : public AdsTest {
  protected:
    // Gathers consent; the result, once the callback ran.
    std::optional<std::optional<std::string>> Gather(double seconds = 1.0) {
        std::optional<std::optional<std::string>> result;
        AdsConsentManager::GatherConsent([&result](std::optional<std::string> error) { result = error; });
        StepUntil([&] { return result.has_value() || Consent().Form() != nullptr; }, seconds);
        return result;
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
                          Case{"zh", "您的隐私", "同意", "不同意", "管理选项"}}) {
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
}

}  // namespace
