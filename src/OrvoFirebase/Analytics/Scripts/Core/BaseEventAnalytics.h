#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Services/Analytics/Parameter.h"

namespace OrvoFirebase::EventAnalytics {

// A text parameter of an event: a name and a value.
using EventParameter = Platform::Analytics::Parameter;

// The one way the app reports usage events. Every form, on the frame loop:
//
//     BaseEventAnalytics::LogEvent("game_exit_mid");
//     BaseEventAnalytics::LogEvent("game_end_draw", "move_count", "57");
//     BaseEventAnalytics::LogEvent("game_start", {{"player_red", "human"}, {"player_black", "computer_2"}});
//
// does nothing when analytics is off (EventAnalyticSettings), echoes the event to the log when asked
// ("LogEvent [game_start] [player_red: human] [player_black: computer_2]"), and sends it unless
// sending is limited to mobile platforms and this is none. A refused event (a bad name) is logged at
// error level ("LogEvent error!" and the reason) and never reaches the caller.
class BaseEventAnalytics {
  public:
    static constexpr const char* EVENT_APP_LAUNCH = "app_launch";
    static constexpr const char* PARAM_APP_LAUNCH_COUNT = "launch_count";
    static constexpr const char* EVENT_IOS_ATT = "ios_app_tracking";
    static constexpr const char* PARAM_IOS_ATT_CONSENT = "consent";

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
    static void LogEvent(std::string_view eventName, const std::vector<EventParameter>& parameters);

    // "app_launch" with the launch count as a range: "0_25" for 1, "100_150" for 101, "200_300" for 201.
    static void EventAppLaunch(int appLaunchCount);
    static void EventIosAppTrackingAllowed();
    static void EventIosAppTrackingDenied();
    // "ios_app_tracking" with "consent" "allowed" or "denied".
    static void EventIosAppTrackingConsentResult(bool isAllow);

  private:
    // "{lower}_{upper}" with lower = (number / rangeStep) * rangeStep, truncating toward zero.
    static std::string NumberRangeString(int number, int rangeStep);
};

}  // namespace OrvoFirebase::EventAnalytics
