// The test advertisement's badge and label speak the app's language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Localization/Localizer.h"
#include "Platform/Services/Ads/TestAdCreative.h"

namespace {

using Platform::Ads::TestAdCreative;

TEST(TestAdLabel, FollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* badge;
        const char* text;
    };
    for (const Case& c : {Case{"en", "AD", "Test ad"}, Case{"zh-Hans", "广告", "测试广告"},
                          Case{"zh-Hant", "廣告", "測試廣告"}, Case{"zh-TW", "廣告", "測試廣告"},
                          Case{"fr", "AD", "Test ad"}}) {
        const auto label = TestAdCreative::LabelFor(c.language);
        EXPECT_EQ(label.badge, c.badge) << c.language;
        EXPECT_EQ(label.text, c.text) << c.language;
    }
}

TEST(TestAdLabel, TheBannerIsPaintedInTheRuntimesLanguage) {
    Platform::HeadlessHost host;
    auto& translations = host.Runtime().Translations();
    const auto paint = [&translations](const char* language) {
        translations.AddLanguage(language, {});
        translations.SetLanguageOverride(std::string(language));
        auto texture = TestAdCreative::PaintBanner(320, 50);
        const auto* data = texture->Data();
        return std::string(reinterpret_cast<const char*>(data), 320u * 50u * 4u);
    };
    const std::string english = paint("en");
    const std::string chinese = paint("zh-Hans");
    ASSERT_EQ(translations.CurrentLanguage(), "zh-Hans");
    EXPECT_NE(english, chinese) << "the Chinese banner carries its own words";
    EXPECT_EQ(paint("en"), english);
}

}  // namespace
