// The app's services seen from outside: what a launch reports.
#include <string>
#include <vector>

#include "AppSceneFixture.h"
#include "Platform/Services/Analytics/Analytics.h"

namespace AppSceneTesting {
namespace {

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

}  // namespace
}  // namespace AppSceneTesting
