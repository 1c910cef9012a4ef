#pragma once

#include <memory>

#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsSettings.h"

namespace Platform {
class MainThreadQueue;
}

namespace OrvoFirebase::Crashlytics {

// Switches crash reporting on once at start-up (the menu's first frame), under the control of
// "CrashlyticsSettings". The work is done by the CrashlyticsInit component of the template at
// "Prefabs/CrashlyticsInitializer", so that the SDK's dependency check can finish asynchronously.
//
// The settings are read once a run (one runtime). Without the asset (or with a malformed one) the
// manager logs an error and answers the defaults (enabled, not mobile-only).
class CrashlyticsManager {
  public:
    static constexpr const char* CrashlyticsInitializerResDir = "Prefabs/CrashlyticsInitializer";
    static constexpr const char* TEST_EXCEPTION_MESSAGE = "This is test exception, please ignore.";

    static void InitCrashlytics();
    static bool CrashlyticsEnabled();
    static bool InitOnMobileOnly();
    // Throws std::runtime_error with TEST_EXCEPTION_MESSAGE; uncaught, it ends the program with a
    // crash report.
    [[noreturn]] static void ForceTestCrash();

    std::shared_ptr<const CrashlyticsSettings> crashlyticsSettings;

  private:
    static CrashlyticsManager& Instance();

    std::weak_ptr<Platform::MainThreadQueue> run;  // identifies the runtime this instance serves

    static std::unique_ptr<CrashlyticsManager> instance;
};

}  // namespace OrvoFirebase::Crashlytics
