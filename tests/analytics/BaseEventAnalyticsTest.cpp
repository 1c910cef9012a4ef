#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "OrvoFirebase/Analytics/Scripts/Components/EventAnalyticsInvoker.h"
#include "OrvoFirebase/Analytics/Scripts/Components/FirebaseEventBehavior.h"
#include "OrvoFirebase/Analytics/Scripts/Components/FirebaseEventWithParamBehavior.h"
#include "OrvoFirebase/Analytics/Scripts/Core/BaseEventAnalytics.h"
#include "OrvoFirebase/Analytics/Scripts/Core/EventAnalyticsManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Services/Analytics/Analytics.h"

using namespace OrvoFirebase::EventAnalytics;
using AnalyticsTest::AppRun;
using AnalyticsTest::TempFolder;
using Platform::LogLevel;
using Platform::Analytics::Analytics;
using Platform::Analytics::Parameter;

namespace {

std::vector<std::string> SentEventNames() {
    std::vector<std::string> names;
    for (const auto& record : Analytics::RecentEvents())
        names.push_back(record.event);
    return names;
}

}  // namespace

TEST(BaseEventAnalytics, AppLaunchCountsAreSentAsRanges) {
    struct Case {
        int count;
        const char* range;
    };
    const Case cases[] = {{0, "0_25"},      {1, "0_25"},        {25, "25_50"},    {99, "75_100"},
                          {100, "100_125"}, {101, "100_150"},   {150, "150_200"}, {200, "200_250"},
                          {201, "200_300"}, {1234, "1200_1300"}};
    TempFolder device;
    AppRun run(device.Path());
    Platform::LogCapture log;
    for (const Case& c : cases)
        BaseEventAnalytics::EventAppLaunch(c.count);
    const auto sent = Analytics::RecentEvents();
    ASSERT_EQ(sent.size(), std::size(cases));
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(cases[i].count);
        EXPECT_EQ(sent[i].event, "app_launch");
        EXPECT_EQ(sent[i].parameters, (std::vector<Parameter>{{"launch_count", cases[i].range}}));
        EXPECT_TRUE(log.Contains(
            LogLevel::Info, std::string("LogEvent [app_launch] [launch_count: ") + cases[i].range + "]"));
    }
}

TEST(BaseEventAnalytics, EachFormWritesItsConsoleLineAndSendsItsParametersInOrder) {
    TempFolder device;
    AppRun run(device.Path());
    Platform::LogCapture log;
    BaseEventAnalytics::LogEvent("game_exit_mid");
    BaseEventAnalytics::LogEvent("game_end_draw", "move_count", "57");
    BaseEventAnalytics::LogEvent("e", {{"b", "2"}, {"a", "1"}});
    BaseEventAnalytics::EventIosAppTrackingAllowed();
    BaseEventAnalytics::EventIosAppTrackingDenied();

    const std::vector<std::string> expectedLines = {
        "EventAnalyticsManager CreateInstance",           "LogEvent [game_exit_mid]",
        "LogEvent [game_end_draw] [move_count: 57]",      "LogEvent [e] [b: 2] [a: 1]",
        "LogEvent [ios_app_tracking] [consent: allowed]", "LogEvent [ios_app_tracking] [consent: denied]"};
    std::vector<std::string> infoLines;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Info) infoLines.push_back(line.text);
    EXPECT_EQ(infoLines, expectedLines);

    ASSERT_TRUE(Analytics::Flush());
    const auto records = AnalyticsTest::ReadRecords(run.EventFile());
    ASSERT_EQ(records.size(), 5u);
    ASSERT_TRUE(records[2].has_value());
    EXPECT_EQ(records[0]->event, "game_exit_mid");
    EXPECT_TRUE(records[0]->parameters.empty());
    EXPECT_EQ(records[1]->parameters, (std::vector<Parameter>{{"move_count", "57"}}));
    EXPECT_EQ(records[2]->parameters, (std::vector<Parameter>{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(records[4]->parameters, (std::vector<Parameter>{{"consent", "denied"}}));
}

// The settings decide, per platform, whether the console line is written and whether the event is
// sent.
TEST(BaseEventAnalytics, SettingsAndPlatformDecideWhatIsWrittenAndSent) {
    struct Case {
        const char* settings;
        bool mobile;
        bool lineWritten;
        bool sent;
    };
    const Case cases[] = {
        {"{}", false, true, true},
        {R"({"AnalyticsEnabled": false})", false, false, false},
        {R"({"AnalyticsEnabled": false})", true, false, false},
        {R"({"ShowLogEventOnConsole": false})", false, false, true},
        {R"({"TriggerOnMobileOnly": true})", false, true, false},
        {R"({"TriggerOnMobileOnly": true})", true, true, true},
        {R"({"TriggerOnMobileOnly": true, "ShowLogEventOnConsole": false})", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + (c.mobile ? " on a phone" : " on the desktop"));
        TempFolder device;
        AppRun run(device.Path(), c.settings);
        run.host.Runtime().AppInfo().isMobilePlatform = c.mobile;
        Platform::LogCapture log;
        BaseEventAnalytics::LogEvent("e", {{"a", "1"}, {"b", "2"}});
        EXPECT_EQ(log.Contains(LogLevel::Info, "LogEvent [e] [a: 1] [b: 2]"), c.lineWritten);
        EXPECT_EQ(SentEventNames(), c.sent ? std::vector<std::string>{"e"} : std::vector<std::string>{});
        ASSERT_TRUE(Analytics::Flush());
        EXPECT_EQ(AnalyticsTest::ReadLines(run.EventFile()).size(), c.sent ? 1u : 0u);
        EXPECT_FALSE(log.ContainsPart(LogLevel::Error, ""));
    }
}

TEST(BaseEventAnalytics, SettingsAreReadOnceARunAndAgainInTheNextRun) {
    TempFolder device;
    {
        AppRun run(device.Path(), R"({"AnalyticsEnabled": false})");
        EXPECT_FALSE(EventAnalyticsManager::AnalyticsEnabled());
        run.host.Runtime().Resources().RegisterText("EventAnalyticSettings", "{}");
        EXPECT_FALSE(EventAnalyticsManager::AnalyticsEnabled());
    }
    AppRun next(device.Path(), R"({"ShowLogEventOnConsole": false})");
    Platform::LogCapture log;
    EXPECT_TRUE(EventAnalyticsManager::AnalyticsEnabled());
    EXPECT_FALSE(EventAnalyticsManager::ShowLogEventOnConsole());
    EXPECT_FALSE(EventAnalyticsManager::TriggerOnMobileOnly());
    EXPECT_EQ(log.Lines(),
              (std::vector<Platform::LogLine>{{LogLevel::Info, "EventAnalyticsManager CreateInstance"}}));
}

TEST(BaseEventAnalytics, AMissingOrBrokenSettingsAssetIsAnErrorAndTheDefaultsApply) {
    const char* broken[] = {nullptr, "not json", R"({"AnalyticsEnabled": "yes"})"};
    for (const char* settings : broken) {
        SCOPED_TRACE(settings ? settings : "no asset");
        AnalyticsTest::QuietLog quiet;
        TempFolder device;
        AppRun run(device.Path(), settings);
        Platform::LogCapture log;
        BaseEventAnalytics::LogEvent("game_start");
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error,
                                     "EventAnalyticsManager: no settings asset EventAnalyticSettings"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "LogEvent [game_start]"));
        EXPECT_EQ(SentEventNames(), std::vector<std::string>{"game_start"});
    }
}

TEST(BaseEventAnalytics, ARefusedEventIsAnErrorLineAndNeverWritten) {
    AnalyticsTest::QuietLog quiet;
    TempFolder device;
    AppRun run(device.Path());
    Platform::LogCapture log;
    EXPECT_NO_THROW(BaseEventAnalytics::LogEvent("game start"));
    EXPECT_NO_THROW(BaseEventAnalytics::LogEvent("e", {{"a", "1"}, {"a", "2"}}));
    BaseEventAnalytics::LogEvent("game_start");

    EXPECT_TRUE(log.Contains(LogLevel::Info, "LogEvent [game start]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LogEvent error!"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "event name \"game start\" has a character other than"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "parameter \"a\" appears twice"));
    ASSERT_TRUE(Analytics::Flush());
    const auto records = AnalyticsTest::ReadRecords(run.EventFile());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->event, "game_start");
}

TEST(BaseEventAnalytics, SceneComponentsLogTheirEvents) {
    TempFolder device;
    AppRun run(device.Path());
    auto& object = run.host.Scene().CreateObject("Analytics");
    auto& plain = object.AddComponent<FirebaseEventBehavior>();
    plain.EventName = "btn_rate";
    auto& withParam = object.AddComponent<FirebaseEventWithParamBehavior>();
    withParam.EventName = "setting_changed";
    withParam.ParamName = "time_limit";
    auto& invoker = object.AddComponent<EventAnalyticsInvoker>();
    plain.LogEvent();
    withParam.LogEventWithParam("20");
    invoker.LogEventAppLaunch(101);
    invoker.LogEventIosAppTrackingAllowed();
    invoker.LogEventIosAppTrackingDenied();

    const auto sent = Analytics::RecentEvents();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].event, "btn_rate");
    EXPECT_EQ(sent[1].parameters, (std::vector<Parameter>{{"time_limit", "20"}}));
    EXPECT_EQ(sent[2].parameters, (std::vector<Parameter>{{"launch_count", "100_150"}}));
    EXPECT_EQ(sent[3].parameters, (std::vector<Parameter>{{"consent", "allowed"}}));
    EXPECT_EQ(sent[4].parameters, (std::vector<Parameter>{{"consent", "denied"}}));
}
