#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Services/Analytics/EventRecord.h"

namespace Platform::Analytics {

// The text form of the event log: one JSON object a line, keys in this order,
//   {"time":"2026-12-23T16:26:13.123Z","session":"3f9c...","event":"game_start",
//    "params":{"player_red":"human","player_black":"computer_2"},"app_version":"0.1.0",
//    "platform":"LinuxPlayer"}
// Parameters are an object whose keys keep the order in which they were logged.
class EventLogFormat {
  public:
    // Without the line break. Text that is not valid UTF-8 is written with replacement characters.
    static std::string ToLine(const EventRecord& record);
    // Nullopt for anything but one such object (a torn last line after a power cut, a foreign file).
    static std::optional<EventRecord> FromLine(std::string_view line);
};

}  // namespace Platform::Analytics
