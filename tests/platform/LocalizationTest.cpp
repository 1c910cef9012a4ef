#include <gtest/gtest.h>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Localization/Localizer.h"
#include "Platform/Log/LogCapture.h"

namespace {

using Platform::LogLevel;

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(localizer.LoadLanguage("en", "Localization/en"));
        ASSERT_TRUE(localizer.LoadLanguage("zh", "Localization/zh"));
    }
    Platform::HeadlessHost host;
    Platform::Localizer& localizer = host.Runtime().Translations();
};

TEST_F(LocalizationTest, DeviceLocaleChoosesAndAnOverrideWins) {
    struct Case {
        const char* locale;
        std::optional<std::string> override;
        const char* language;
    };
    const Case cases[] = {
        {"zh_CN", std::nullopt, "zh"}, {"zh-Hans", std::nullopt, "zh"}, {"en_US", std::nullopt, "en"},
        {"fr_FR", std::nullopt, "en"}, {"", std::nullopt, "en"},        {"zh_CN", "en", "en"},
        {"en_US", "zh", "zh"},         {"zh_CN", "de", "zh"},
    };
    for (const Case& c : cases) {
        localizer.SetLanguageOverride(c.override);
        localizer.SetDeviceLocale(c.locale);
        EXPECT_EQ(Platform::Localization::CurrentLanguage(), c.language) << c.locale;
    }
}

TEST_F(LocalizationTest, TextsPerLanguageAndChangeNotice) {
    int changes = 0;
    localizer.OnLanguageChanged.AddListener([&] { ++changes; });
    localizer.SetDeviceLocale("en_GB");
    EXPECT_EQ(Platform::Localization::GetText("btn_resume"), "Resume");
    localizer.SetDeviceLocale("zh_TW");
    EXPECT_EQ(Platform::Localization::GetText("btn_resume"), "继续");
    localizer.SetDeviceLocale("zh_CN");
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, AMissingTermGivesTheTermAndAWarning) {
    localizer.SetDeviceLocale("zh_CN");
    Platform::LogCapture log;
    EXPECT_EQ(Platform::Localization::GetText("setting_computer_level_0"), "setting_computer_level_0");
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "setting_computer_level_0"));
    EXPECT_EQ(Platform::Localization::GetSprite("img_title"), nullptr) << "no sprite registered at its path";
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "Sprites/title_zh"));
}

TEST_F(LocalizationTest, BadTablesAreRefused) {
    host.Runtime().Resources().RegisterText("Localization/bad", R"({"texts": {"a": 1}})");
    Platform::LogCapture log;
    EXPECT_FALSE(localizer.LoadLanguage("xx", "Localization/bad"));
    EXPECT_FALSE(localizer.LoadLanguage("yy", "Localization/none"));
    EXPECT_FALSE(localizer.HasLanguage("xx"));
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
