#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Resources/TemplateObject.h"
#include "Platform/Services/CrashReports/DependencyStatus.h"

namespace OrvoFirebase::Crashlytics {

// On its first frame, asks the crash-report SDK to check its dependencies; when the answer comes
// (on the frame loop, a frame or more later) it switches crash reporting on through the SDK's
// default app, or logs at error level that the dependencies were not resolved. The object stays in
// the scene afterwards.
class CrashlyticsInit : public Platform::Component {
  public:
    // The template an app registers at "Prefabs/CrashlyticsInitializer": one object carrying this
    // component.
    static Platform::TemplateObject Template();

    // What the check's completion does; it touches no game state.
    static void OnDependenciesChecked(Platform::CrashReports::DependencyStatus status);

  protected:
    void Start() override;
};

}  // namespace OrvoFirebase::Crashlytics
