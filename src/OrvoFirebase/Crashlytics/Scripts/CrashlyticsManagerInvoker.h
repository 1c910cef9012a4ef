#pragma once

#include "Platform/Core/Component.h"

namespace OrvoFirebase::Crashlytics {

// Lets a scene binding switch crash reporting on.
class CrashlyticsManagerInvoker : public Platform::Component {
  public:
    void Initialize();
};

}  // namespace OrvoFirebase::Crashlytics
