#include "Platform/Services/Analytics/EventNameRules.h"

#include <algorithm>
#include <array>

namespace Platform::Analytics {
namespace {

constexpr std::array<std::string_view, 3> RESERVED_PREFIXES = {"firebase_", "google_", "ga_"};

// Events the services raise themselves; an app that logs them would corrupt their meaning.
constexpr std::array<std::string_view, 26> RESERVED_EVENTS = {"ad_activeview",
                                                              "ad_click",
                                                              "ad_exposure",
                                                              "ad_impression",
                                                              "ad_query",
                                                              "adunit_exposure",
                                                              "app_clear_data",
                                                              "app_exception",
                                                              "app_install",
                                                              "app_remove",
                                                              "app_store_refund",
                                                              "app_update",
                                                              "app_upgrade",
                                                              "dynamic_link_app_open",
                                                              "error",
                                                              "first_open",
                                                              "first_visit",
                                                              "in_app_purchase",
                                                              "notification_dismiss",
                                                              "notification_foreground",
                                                              "notification_open",
                                                              "notification_receive",
                                                              "os_update",
                                                              "screen_view",
                                                              "session_start",
                                                              "user_engagement"};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::optional<std::string> CheckName(std::string_view kind, std::string_view name) {
    if (name.empty()) return std::string(kind) + " name is empty";
    if (name.size() > EventNameRules::MAX_NAME_LENGTH)
        return std::string(kind) + " name " + Quoted(name) + " is longer than " +
               std::to_string(EventNameRules::MAX_NAME_LENGTH) + " characters";
    if (!IsAsciiLetter(name.front()))
        return std::string(kind) + " name " + Quoted(name) + " does not start with a letter";
    if (!std::all_of(name.begin(), name.end(), IsNameCharacter))
        return std::string(kind) + " name " + Quoted(name) +
               " has a character other than letters, digits and underscores";
    for (std::string_view prefix : RESERVED_PREFIXES)
        if (name.starts_with(prefix))
            return std::string(kind) + " name " + Quoted(name) + " starts with the reserved prefix " +
                   Quoted(prefix);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> EventNameRules::CheckEventName(std::string_view eventName) {
    if (auto problem = CheckName("event", eventName)) return problem;
    if (std::find(RESERVED_EVENTS.begin(), RESERVED_EVENTS.end(), eventName) != RESERVED_EVENTS.end())
        return "event name " + Quoted(eventName) + " is reserved for the analytics service's own events";
    return std::nullopt;
}

std::optional<std::string> EventNameRules::CheckParameterName(std::string_view parameterName) {
    return CheckName("parameter", parameterName);
}

std::optional<std::string> EventNameRules::Check(std::string_view eventName,
                                                 std::span<const Parameter> parameters) {
    if (auto problem = CheckEventName(eventName)) return problem;
    if (parameters.size() > MAX_PARAMETER_COUNT)
        return "event " + Quoted(eventName) + " has " + std::to_string(parameters.size()) +
               " parameters, more than " + std::to_string(MAX_PARAMETER_COUNT);
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& parameter = parameters[i];
        if (auto problem = CheckParameterName(parameter.name)) return problem;
        if (parameter.value.size() > MAX_VALUE_LENGTH)
            return "value of parameter " + Quoted(parameter.name) + " is longer than " +
                   std::to_string(MAX_VALUE_LENGTH) + " bytes";
        for (size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameter.name)
                return "parameter " + Quoted(parameter.name) + " appears twice in event " + Quoted(eventName);
    }
    return std::nullopt;
}

}  // namespace Platform::Analytics
