// The app's small readers of outside text: the device locale, its own command line, the AppState asset.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "App/Scene/AppCommandLine.h"
#include "App/Scene/AppLanguage.h"
#include "App/Scene/AppStateAsset.h"

namespace {

using App::Scenes::AppCommandLine;
using App::Scenes::AppLanguage;

TEST(AppLanguage, ChoosesTheScriptFromTheLocale) {
    const std::pair<const char*, std::string_view> cases[] = {{"zh_CN.UTF-8", AppLanguage::ZH_HANS},
                                                              {"zh", AppLanguage::ZH_HANS},
                                                              {"zh-Hans-SG", AppLanguage::ZH_HANS},
                                                              {"zh_TW", AppLanguage::ZH_HANT},
                                                              {"zh-HK", AppLanguage::ZH_HANT},
                                                              {"zh_MO.UTF-8", AppLanguage::ZH_HANT},
                                                              {"zh-Hant", AppLanguage::ZH_HANT},
                                                              {"ZH_tw", AppLanguage::ZH_HANT},
                                                              {"en_US.UTF-8", AppLanguage::EN},
                                                              {"fr_FR", AppLanguage::EN},
                                                              {"", AppLanguage::EN},
                                                              {"C", AppLanguage::EN},
                                                              {"tw", AppLanguage::EN},
                                                              {".zh_TW", AppLanguage::EN}};
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(AppLanguage::ForLocale(locale), expected) << locale;
    }
}

TEST(AppCommandLine, TakesItsOwnOptionsAndHandsTheRestToTheHost) {
    const auto parsed = AppCommandLine::Parse(
        {"--device", "iPhoneX", "--lang", "zh-Hant", "--show", "pause", "--report-layout"});
    EXPECT_TRUE(parsed.errors.empty());
    EXPECT_EQ(parsed.language, std::optional<std::string>("zh-Hant"));
    EXPECT_EQ(parsed.show, std::optional(App::Scenes::ScreenshotShot::Pause));
    EXPECT_TRUE(parsed.reportLayout);
    EXPECT_EQ(parsed.hostArgs, (std::vector<std::string>{"--device", "iPhoneX"}));
}

TEST(AppCommandLine, RefusesUnknownValuesAndMissingOnes) {
    const std::vector<std::vector<std::string>> mistakes{
        {"--lang", "de"}, {"--lang"}, {"--show", "credits"}, {"--show"}};
    for (const auto& args : mistakes) {
        const auto parsed = AppCommandLine::Parse(args);
        EXPECT_EQ(parsed.errors.size(), 1u) << args.front();
        EXPECT_FALSE(parsed.language);
        EXPECT_FALSE(parsed.show);
    }
}

TEST(AppCommandLine, ItsUsageNamesEveryScreenItTakesAPictureOf) {
    const std::string usage = AppCommandLine::OPTIONS;
    const std::size_t from = usage.find("--show ") + std::string("--show ").size();
    std::string every;
    for (const auto name : App::Scenes::SCREENSHOT_SHOT_NAMES)
        every += (every.empty() ? "" : "|") + std::string(name);
    EXPECT_EQ(usage.substr(from, usage.find(']', from) - from), every);
}

TEST(AppCommandLine, RefusesThePicturesOfAnEndedGameWhereNoStartPositionIsTaken) {
    // A release build plays from the standard start, so --show result or end would wait forever.
    struct Case {
        const char* shot;
        bool debugBuild;
        bool accepted;
    };
    const Case cases[]{{"result", true, true},      {"end", true, true},           {"result", false, false},
                       {"end", false, false},       {"game", false, true},         {"levels", false, true},
                       {"result-line", true, true}, {"result-line", false, false}, {"check", false, false},
                       {"check", true, true},       {"selection", false, true},    {"thinking", false, true},
                       {"last-move", false, true}};
    for (const Case& c : cases) {
        const auto parsed = AppCommandLine::Parse({"--show", c.shot}, c.debugBuild);
        EXPECT_EQ(parsed.errors.empty(), c.accepted) << c.shot << " debug " << c.debugBuild;
        EXPECT_EQ(parsed.show.has_value(), c.accepted) << c.shot << " debug " << c.debugBuild;
    }
}

TEST(AppStateAsset, ReadsTheAuthoredValuesAndFallsBackOnImpossibleOnes) {
    struct Case {
        const char* json;
        bool enabled;
        float seconds;
        App::Data::ScreenEnum screen;
    };
    const Case cases[] = {
        {R"({"virtualPreloadingEnabled": true, "virtualPreloadSecs": 4, "InitialScreen": 2})", true, 4.0f,
         App::Data::ScreenEnum::Settings},
        {R"({})", false, 4.0f, App::Data::ScreenEnum::Menu},
        {R"({"virtualPreloadSecs": -1, "InitialScreen": 7})", false, 4.0f, App::Data::ScreenEnum::Menu},
        {R"({"virtualPreloadSecs": 1e300, "InitialScreen": 1.5})", false, 4.0f, App::Data::ScreenEnum::Menu},
        {R"({"InitialScreen": 18446744073709551615})", false, 4.0f, App::Data::ScreenEnum::Menu},
    };
    for (const auto& c : cases) {
        App::Data::AppState state;
        from_json(nlohmann::json::parse(c.json), state);
        EXPECT_EQ(state.virtualPreloadingEnabled, c.enabled) << c.json;
        EXPECT_EQ(state.virtualPreloadSecs, c.seconds) << c.json;
        EXPECT_EQ(state.InitialScreen, c.screen) << c.json;
        EXPECT_EQ(state.CurrentScreen, c.screen) << c.json;
    }
    App::Data::AppState state;
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"virtualPreloadingEnabled": "yes"})"), state),
                 nlohmann::json::type_error);
}

}  // namespace
