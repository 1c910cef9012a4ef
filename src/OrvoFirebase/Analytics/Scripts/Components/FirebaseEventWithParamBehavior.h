#pragma once

#include <string>
#include <string_view>

#include "Platform/Core/Component.h"

namespace OrvoFirebase::EventAnalytics {

// Logs a fixed event with one parameter whose value the scene binding passes (a dropdown's choice).
class FirebaseEventWithParamBehavior : public Platform::Component {
  public:
    std::string EventName;
    std::string ParamName;

    void LogEventWithParam(std::string_view paramValue);
};

}  // namespace OrvoFirebase::EventAnalytics
