#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Services/Analytics/Parameter.h"

namespace Platform::Analytics {

// The naming rules analytics services apply, checked before an event is accepted so that the log
// never holds an event a service would drop: names of 1 to 40 characters made of ASCII letters,
// digits and underscores, starting with a letter, without a reserved prefix ("firebase_",
// "google_", "ga_"); event names other than the services' own automatic events; at most 25
// parameters with distinct names; values of at most 100 bytes.
class EventNameRules {
  public:
    static constexpr size_t MAX_NAME_LENGTH = 40;
    static constexpr size_t MAX_VALUE_LENGTH = 100;
    static constexpr size_t MAX_PARAMETER_COUNT = 25;

    // Why the event cannot be accepted, or nullopt when it can.
    static std::optional<std::string> Check(std::string_view eventName,
                                            std::span<const Parameter> parameters);
    static std::optional<std::string> CheckEventName(std::string_view eventName);
    static std::optional<std::string> CheckParameterName(std::string_view parameterName);
};

}  // namespace Platform::Analytics
