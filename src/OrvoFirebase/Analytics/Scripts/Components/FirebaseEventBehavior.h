#pragma once

#include <string>

#include "Platform/Core/Component.h"

namespace OrvoFirebase::EventAnalytics {

// Logs a fixed event from a scene binding (a button's click), without code.
class FirebaseEventBehavior : public Platform::Component {
  public:
    std::string EventName;

    void LogEvent();
};

}  // namespace OrvoFirebase::EventAnalytics
