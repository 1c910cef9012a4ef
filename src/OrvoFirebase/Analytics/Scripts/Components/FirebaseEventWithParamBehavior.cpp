#include "OrvoFirebase/Analytics/Scripts/Components/FirebaseEventWithParamBehavior.h"

#include "OrvoFirebase/Analytics/Scripts/Core/BaseEventAnalytics.h"

namespace OrvoFirebase::EventAnalytics {

void FirebaseEventWithParamBehavior::LogEventWithParam(std::string_view paramValue) {
    BaseEventAnalytics::LogEvent(EventName, ParamName, paramValue);
}

}  // namespace OrvoFirebase::EventAnalytics
