#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsInit.h"

#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/CrashReports/CrashReportApp.h"

namespace OrvoFirebase::Crashlytics {

using Platform::CrashReports::CrashReportApp;
using Platform::CrashReports::DependencyStatus;

Platform::TemplateObject CrashlyticsInit::Template() {
    return {"CrashlyticsInitializer",
            [](Platform::GameObject& object) { object.AddComponent<CrashlyticsInit>(); }};
}

void CrashlyticsInit::Start() {
    CrashReportApp::CheckAndFixDependenciesAsync(&CrashlyticsInit::OnDependenciesChecked);
}

void CrashlyticsInit::OnDependenciesChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Platform::Log::Error("CrashlyticsInit: could not resolve all crash-report dependencies: " +
                             std::string(Platform::CrashReports::DependencyStatusName(status)));
        return;
    }
    if (CrashReportApp::DefaultInstance().IsCollecting())
        Platform::Log::Info("CrashlyticsInit: crash reporting is on");
}

}  // namespace OrvoFirebase::Crashlytics
