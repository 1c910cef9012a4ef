#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Backends/Headless/PosixWallClock.h"
#include "Platform/Clock/DateTime.h"
#include "Platform/Runtime/LocalClock.h"

namespace {

using Platform::DateTime;

constexpr const char* storedPattern = "yyyyMMdd_HH:mm:ss";

TEST(DateTime, FormatsAndParsesTheStoredPatternBothWays) {
    const DateTime time = DateTime::FromParts(2024, 1, 31, 18, 5, 9);
    EXPECT_EQ(time.Format(storedPattern), "20240131_18:05:09");
    EXPECT_EQ(DateTime::ParseExact("20240131_18:05:09", storedPattern), time);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).Format("yyyy-MM-dd HH:mm:ss.fff"), "0001-01-01 00:00:00.000");
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999'999).Format("yyyy-MM-dd HH:mm:ss.fff"),
              "9999-12-31 23:59:59.999");
    EXPECT_EQ(DateTime::ParseExact("2024-02-29 07:08:09.123", "yyyy-MM-dd HH:mm:ss.fff")->Microsecond(),
              123'000);
}

TEST(DateTime, ParseExactRefusesAnythingButAnExactMatch) {
    const char* refused[] = {
        "",                    // nothing
        "2024013118:05:09",    // a literal missing
        "20240131_18:05:9",    // a short field
        "20240131_18:05:091",  // something left over
        "2024O131_18:05:09",   // a letter for a digit
        "20240230_00:00:00",   // February 30th
        "20230229_00:00:00",   // not a leap year
        "20241301_00:00:00",   // month 13
        "20240131_24:00:00",   // hour 24
        "20240131_18:60:00",   // minute 60
        "00000101_00:00:00",   // year 0
        "+2024131_18:05:09",   // a sign
        "20240131-18:05:09",   // the wrong literal
    };
    for (const char* text : refused)
        EXPECT_EQ(DateTime::ParseExact(text, storedPattern), std::nullopt) << text;
    EXPECT_NE(DateTime::ParseExact("20000229_00:00:00", storedPattern), std::nullopt)
        << "2000 is a leap year";
}

TEST(DateTime, FieldsOutOfRangeAndUnknownPatternsAreMisuse) {
    EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1, 24), std::invalid_argument);
    EXPECT_THROW(DateTime::FromParts(0, 1, 1), std::invalid_argument);
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1).Format("yy"), std::invalid_argument);
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1).Format("d/M"), std::invalid_argument);
}

TEST(DateTime, DifferencesAndSumsFollowTheCalendar) {
    const DateTime stored = DateTime::FromParts(2023, 12, 31, 23, 30);
    const DateTime now = DateTime::FromParts(2024, 1, 1, 0, 15, 30);
    EXPECT_DOUBLE_EQ(now.MinutesSince(stored), 45.5);
    EXPECT_DOUBLE_EQ(stored.MinutesSince(now), -45.5);
    EXPECT_EQ(stored.AddSeconds(45.5 * 60), now);
    EXPECT_EQ(DateTime::FromParts(2024, 2, 28, 12).AddSeconds(86'400).Day(), 29);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).UnixMicroseconds(), 0);
    EXPECT_EQ(DateTime::FromUnixMicroseconds(1'700'000'000'000'000).Format(storedPattern),
              "20231114_22:13:20");
    // Sums stop at the ends of the calendar instead of wrapping round.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31).AddSeconds(1e30).Year(), 9999);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).AddSeconds(-1e30), DateTime::FromParts(1, 1, 1));
}

TEST(LocalClock, TheHeadlessHostSetsNowAndFramesMoveItOn) {
    Platform::HeadlessHost host;
    host.SetLocalNow(DateTime::FromParts(2024, 1, 31, 18, 5, 9));
    EXPECT_EQ(Platform::LocalClock::Now().Format(storedPattern), "20240131_18:05:09");
    host.AdvanceSeconds(90.0);
    EXPECT_EQ(Platform::LocalClock::Now().Format(storedPattern), "20240131_18:06:39");
    host.Runtime().Clock().SetTimeScale(0.0f);
    host.AdvanceSeconds(60.0);
    EXPECT_EQ(Platform::LocalClock::Now().Format(storedPattern), "20240131_18:07:39")
        << "the wall clock does not stop with game time";
    host.WallClock().SetUtcOffsetMinutes(8 * 60);
    EXPECT_EQ(Platform::LocalClock::UtcNow().Format(storedPattern), "20240131_10:07:39");
}

TEST(PosixWallClock, LocalTimeFollowsTheTimeZone) {
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    setenv("TZ", "UTC-8", 1);  // POSIX sign: eight hours east of Greenwich
    tzset();
    const Platform::PosixWallClock clock;
    const DateTime utc = clock.UtcNow();
    const DateTime local = clock.LocalNow();
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_NEAR(local.SecondsSince(utc), 8 * 3600.0, 2.0);
    EXPECT_GT(utc.Year(), 2020);
}

}  // namespace
