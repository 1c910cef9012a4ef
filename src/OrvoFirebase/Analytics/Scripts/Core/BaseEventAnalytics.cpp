#include "OrvoFirebase/Analytics/Scripts/Core/BaseEventAnalytics.h"

#include <exception>

#include <fmt/format.h>

#include "OrvoFirebase/Analytics/Scripts/Core/EventAnalyticsManager.h"
#include "Platform/Application/Application.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/Analytics/Analytics.h"

namespace OrvoFirebase::EventAnalytics {
namespace {

std::string ConsoleLine(std::string_view eventName, const std::vector<EventParameter>& parameters) {
    std::string line = "LogEvent [" + std::string(eventName) + "]";
    for (const EventParameter& parameter : parameters)
        line += " [" + parameter.name + ": " + parameter.value + "]";
    return line;
}

}  // namespace

// The three forms write the same console line for the same parameters, so they share one path.
void BaseEventAnalytics::LogEvent(std::string_view eventName) {
    LogEvent(eventName, std::vector<EventParameter>());
}

void BaseEventAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                                  std::string_view paramValue) {
    LogEvent(eventName, {{std::string(paramName), std::string(paramValue)}});
}

void BaseEventAnalytics::LogEvent(std::string_view eventName, const std::vector<EventParameter>& parameters) {
    if (!EventAnalyticsManager::AnalyticsEnabled()) return;
    if (EventAnalyticsManager::ShowLogEventOnConsole())
        Platform::Log::Info(ConsoleLine(eventName, parameters));
    if (EventAnalyticsManager::TriggerOnMobileOnly() && !Platform::Application::isMobilePlatform()) return;
    try {
        Platform::Analytics::Analytics::LogEvent(eventName, parameters);
    } catch (const std::exception& error) {
        Platform::Log::Error("LogEvent error!");
        Platform::Log::Error(error.what());
    }
}

std::string BaseEventAnalytics::NumberRangeString(int number, int rangeStep) {
    const int lower = (number / rangeStep) * rangeStep;
    return fmt::format("{0}_{1}", lower, lower + rangeStep);
}

void BaseEventAnalytics::EventAppLaunch(int appLaunchCount) {
    int step = 100;
    if (appLaunchCount <= 100)
        step = 25;
    else if (appLaunchCount <= 200)
        step = 50;
    LogEvent(EVENT_APP_LAUNCH, PARAM_APP_LAUNCH_COUNT, NumberRangeString(appLaunchCount, step));
}

void BaseEventAnalytics::EventIosAppTrackingAllowed() {
    EventIosAppTrackingConsentResult(true);
}

void BaseEventAnalytics::EventIosAppTrackingDenied() {
    EventIosAppTrackingConsentResult(false);
}

void BaseEventAnalytics::EventIosAppTrackingConsentResult(bool isAllow) {
    LogEvent(EVENT_IOS_ATT, PARAM_IOS_ATT_CONSENT, isAllow ? "allowed" : "denied");
}

}  // namespace OrvoFirebase::EventAnalytics
