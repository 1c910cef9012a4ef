#include <gtest/gtest.h>

#include <string>

#include "Platform/Services/Analytics/EventLogSummary.h"

using Platform::Analytics::EventLogSummary;

namespace {

std::string Line(const char* time, const char* session, const char* event, const char* params) {
    return std::string(R"({"time":")") + time + R"(","session":")" + session + R"(","event":")" + event +
           R"(","params":)" + params + R"(,"app_version":"0.1.0","platform":"LinuxPlayer"})" + "\n";
}

}  // namespace

TEST(EventLogSummary, CountsEventsAndParameterValuesAndSkipsWhatIsNotAnEvent) {
    EventLogSummary summary;
    summary.AddText(
        Line("2026-12-23T16:30:00.000Z", "s1", "game_start", R"({"red":"human","black":"computer_2"})") +
        Line("2026-12-23T16:26:00.000Z", "s1", "game_start", R"({"red":"human","black":"computer_3"})") +
        "not an event\r\n\n" +
        Line("2026-12-24T09:00:00.000Z", "s2", "game_start", R"({"red":"computer_1","black":"human"})") +
        Line("2026-12-24T09:10:00.000Z", "s2", "game_end_draw", R"({"move_count":""})") +
        R"({"time":"2026-12-24T09:1)");
    EXPECT_EQ(summary.EventCount(), 4u);
    EXPECT_EQ(summary.UnreadableLines(), 2u);
    EXPECT_EQ(summary.SessionCount(), 2u);
    EXPECT_EQ(summary.FirstTime(), "2026-12-23T16:26:00.000Z");
    EXPECT_EQ(summary.LastTime(), "2026-12-24T09:10:00.000Z");
    EXPECT_EQ(summary.Events().at("game_start").values.at("red").at("human"), 2u);

    EXPECT_EQ(summary.Format(1),
              "4 events in 2 sessions, 2026-12-23T16:26:00.000Z to 2026-12-24T09:10:00.000Z; "
              "2 unreadable lines skipped\n"
              "\ngame_start  3\n"
              "  black: computer_2 1 (and 2 more values)\n"
              "  red: human 2 (and 1 more values)\n"
              "\ngame_end_draw  1\n"
              "  move_count: \"\" 1\n");
    EXPECT_NE(summary.Format(0).find("  black: computer_2 1, computer_3 1, human 1\n"), std::string::npos);
    EXPECT_EQ(EventLogSummary().Format(), "0 events in 0 sessions\n");
}
