#include "Platform/Clock/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Platform {
namespace {

namespace chrono = std::chrono;

constexpr int64_t microsPerSecond = 1'000'000;
constexpr int64_t microsPerDay = 86'400 * microsPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t epochDay =
    -chrono::sys_days(chrono::year(1) / chrono::January / 1).time_since_epoch().count();
constexpr int64_t minTicks = 0;
const int64_t maxTicks =
    (chrono::sys_days(chrono::year(10000) / chrono::January / 1).time_since_epoch().count() + epochDay) *
        microsPerDay -
    1;

struct Parts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, microsecond = 0;
};

Parts Split(int64_t ticks) {
    const int64_t days = ticks / microsPerDay;
    int64_t rest = ticks % microsPerDay;
    const chrono::year_month_day date{chrono::sys_days(chrono::days(days - epochDay))};
    Parts parts;
    parts.year = static_cast<int>(date.year());
    parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
    parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.hour = static_cast<int>(rest / (3600 * microsPerSecond));
    rest %= 3600 * microsPerSecond;
    parts.minute = static_cast<int>(rest / (60 * microsPerSecond));
    rest %= 60 * microsPerSecond;
    parts.second = static_cast<int>(rest / microsPerSecond);
    parts.microsecond = static_cast<int>(rest % microsPerSecond);
    return parts;
}

std::optional<int64_t> Join(const Parts& p) {
    if (p.year < 1 || p.year > 9999 || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
        p.second < 0 || p.second > 59 || p.microsecond < 0 || p.microsecond >= microsPerSecond)
        return std::nullopt;
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31) return std::nullopt;
    const chrono::year_month_day date{chrono::year(p.year), chrono::month(static_cast<unsigned>(p.month)),
                                      chrono::day(static_cast<unsigned>(p.day))};
    if (!date.ok()) return std::nullopt;
    const int64_t days = chrono::sys_days(date).time_since_epoch().count() + epochDay;
    return days * microsPerDay + ((p.hour * 60 + p.minute) * 60 + p.second) * microsPerSecond + p.microsecond;
}

int64_t Clamp(int64_t ticks) {
    return std::clamp(ticks, minTicks, maxTicks);
}

// One pattern field: its letter and how many times it repeats.
struct Field {
    char letter;
    size_t count;
};

bool IsFieldLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's' || c == 'f';
}

size_t FieldWidth(Field field) {
    const size_t width = field.letter == 'y' ? 4 : field.letter == 'f' ? 3 : 2;
    return field.count == width ? width : 0;
}

Field ReadField(std::string_view pattern, size_t at) {
    size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return {pattern[at], end - at};
}

int* Slot(Parts& parts, char letter) {
    switch (letter) {
        case 'y':
            return &parts.year;
        case 'M':
            return &parts.month;
        case 'd':
            return &parts.day;
        case 'H':
            return &parts.hour;
        case 'm':
            return &parts.minute;
        case 's':
            return &parts.second;
        default:
            return &parts.microsecond;
    }
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int microsecond) {
    const auto ticks = Join({year, month, day, hour, minute, second, microsecond});
    if (!ticks)
        throw std::invalid_argument(
            fmt::format("Platform::DateTime: no such date and time {}-{}-{} {}:{}:{}.{}", year, month, day,
                        hour, minute, second, microsecond));
    return DateTime(*ticks);
}

DateTime DateTime::FromUnixMicroseconds(int64_t microseconds) {
    const int64_t limit = maxTicks - epochDay * microsPerDay;
    if (microseconds > limit) return DateTime(maxTicks);
    if (microseconds < -epochDay * microsPerDay) return DateTime(minTicks);
    return DateTime(microseconds + epochDay * microsPerDay);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    Parts parts;
    size_t read = 0;
    for (size_t at = 0; at < pattern.size();) {
        if (!IsFieldLetter(pattern[at])) {
            if (read >= text.size() || text[read] != pattern[at]) return std::nullopt;
            ++read;
            ++at;
            continue;
        }
        const Field field = ReadField(pattern, at);
        const size_t width = FieldWidth(field);
        if (width == 0 || text.size() - read < width) return std::nullopt;
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            const char digit = text[read + i];
            if (digit < '0' || digit > '9') return std::nullopt;
            value = value * 10 + (digit - '0');
        }
        *Slot(parts, field.letter) = field.letter == 'f' ? value * 1000 : value;
        read += width;
        at += field.count;
    }
    if (read != text.size()) return std::nullopt;
    const auto ticks = Join(parts);
    if (!ticks) return std::nullopt;
    return DateTime(*ticks);
}

std::string DateTime::Format(std::string_view pattern) const {
    Parts parts = Split(ticks);
    std::string out;
    for (size_t at = 0; at < pattern.size();) {
        if (!IsFieldLetter(pattern[at])) {
            out += pattern[at++];
            continue;
        }
        const Field field = ReadField(pattern, at);
        const size_t width = FieldWidth(field);
        if (width == 0)
            throw std::invalid_argument("Platform::DateTime::Format: unknown field in '" +
                                        std::string(pattern) + "'");
        const int value = field.letter == 'f' ? parts.microsecond / 1000 : *Slot(parts, field.letter);
        out += fmt::format("{:0{}}", value, width);
        at += field.count;
    }
    return out;
}

int DateTime::Year() const {
    return Split(ticks).year;
}
int DateTime::Month() const {
    return Split(ticks).month;
}
int DateTime::Day() const {
    return Split(ticks).day;
}
int DateTime::Hour() const {
    return Split(ticks).hour;
}
int DateTime::Minute() const {
    return Split(ticks).minute;
}
int DateTime::Second() const {
    return Split(ticks).second;
}
int DateTime::Microsecond() const {
    return Split(ticks).microsecond;
}

int64_t DateTime::UnixMicroseconds() const {
    return ticks - epochDay * microsPerDay;
}

DateTime DateTime::AddMicroseconds(int64_t microseconds) const {
    if (microseconds > 0 && ticks > maxTicks - microseconds) return DateTime(maxTicks);
    if (microseconds < 0 && ticks < minTicks - microseconds) return DateTime(minTicks);
    return DateTime(Clamp(ticks + microseconds));
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    const double micros = std::round(seconds * static_cast<double>(microsPerSecond));
    if (!(micros < 9.0e18)) return DateTime(maxTicks);
    if (!(micros > -9.0e18)) return DateTime(minTicks);
    return AddMicroseconds(static_cast<int64_t>(micros));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(microsPerSecond);
}

}  // namespace Platform
