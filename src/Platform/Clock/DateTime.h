#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A calendar date and time of day (proleptic Gregorian, years 1 to 9999, microsecond precision)
// with no time zone attached: a local time is a local time. Differences are taken on the calendar,
// as a stored "last shown at" local time is compared with the local time now.
//
// Patterns for Format and ParseExact use the invariant culture's fields: yyyy, MM, dd, HH, mm, ss and
// fff (milliseconds); every other character stands for itself, e.g. "yyyyMMdd_HH:mm:ss".
class DateTime {
  public:
    DateTime() = default;  // 0001-01-01 00:00:00

    // std::invalid_argument when a field is out of range (February 30th, hour 24, year 0).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int microsecond = 0);
    static DateTime FromUnixMicroseconds(int64_t microseconds);

    // Reads text that matches the pattern exactly (every field with its full count of digits, every
    // literal in place, nothing left over, a real calendar date); anything else gives nullopt.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    // std::invalid_argument for a pattern field it does not know (such as "yy" or "M").
    std::string Format(std::string_view pattern) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const { return Microsecond() / 1000; }
    int Microsecond() const;

    int64_t UnixMicroseconds() const;
    // Microseconds since 0001-01-01 00:00:00.
    int64_t Ticks() const { return ticks; }

    DateTime AddMicroseconds(int64_t microseconds) const;
    DateTime AddSeconds(double seconds) const;
    // (this - earlier), with fractions.
    double SecondsSince(const DateTime& earlier) const;
    double MinutesSince(const DateTime& earlier) const { return SecondsSince(earlier) / 60.0; }

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

  private:
    explicit DateTime(int64_t ticks) : ticks(ticks) {}

    int64_t ticks = 0;
};

}  // namespace Platform
