#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManager.h"

#include <stdexcept>
#include <string>

#include "Platform/Application/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/CrashReports/CrashReportApp.h"

namespace OrvoFirebase::Crashlytics {

std::unique_ptr<CrashlyticsManager> CrashlyticsManager::instance;

namespace {

std::shared_ptr<const CrashlyticsSettings> LoadSettings() {
    auto loaded = Platform::Resources::LoadSettings<CrashlyticsSettings>(CrashlyticsSettings::RESOURCE_PATH);
    if (loaded) return loaded;
    Platform::Log::Error(std::string("CrashlyticsManager: no settings asset ") +
                         CrashlyticsSettings::RESOURCE_PATH + "; crash reporting uses the default settings");
    return std::make_shared<const CrashlyticsSettings>();
}

}  // namespace

CrashlyticsManager& CrashlyticsManager::Instance() {
    if (instance && Platform::Runtime::IsCurrentRun(instance->run)) return *instance;
    instance = std::make_unique<CrashlyticsManager>();
    instance->run = Platform::Runtime::Current().MainThread();
    Platform::Log::Info("CrashlyticsManager CreateInstance");
    Platform::CrashReports::CrashReportApp::SetAppVersion(CCHESS_APP_VERSION);
    instance->crashlyticsSettings = LoadSettings();
    return *instance;
}

bool CrashlyticsManager::CrashlyticsEnabled() {
    return Instance().crashlyticsSettings->CrashlyticsEnabled;
}

bool CrashlyticsManager::InitOnMobileOnly() {
    return Instance().crashlyticsSettings->InitOnMobileOnly;
}

void CrashlyticsManager::InitCrashlytics() {
    if (!CrashlyticsEnabled()) return;
    if (InitOnMobileOnly() && !Platform::Application::isMobilePlatform()) return;
    Platform::Log::Info("CrashlyticsManager: initialising crash reporting");
    // No parent, at the template's own position, as the template was authored.
    if (Platform::Resources::Instantiate(CrashlyticsInitializerResDir, nullptr,
                                         Platform::Resources::Placement::AsTemplate) == nullptr)
        Platform::Log::Error(std::string("CrashlyticsManager: no template at ") +
                             CrashlyticsInitializerResDir + "; crash reporting stays off");
}

void CrashlyticsManager::ForceTestCrash() {
    throw std::runtime_error(TEST_EXCEPTION_MESSAGE);
}

}  // namespace OrvoFirebase::Crashlytics
