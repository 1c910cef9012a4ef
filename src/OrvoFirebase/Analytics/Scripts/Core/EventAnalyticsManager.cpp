#include "OrvoFirebase/Analytics/Scripts/Core/EventAnalyticsManager.h"

#include <string>

#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Analytics/Analytics.h"

namespace OrvoFirebase::EventAnalytics {

std::unique_ptr<EventAnalyticsManager> EventAnalyticsManager::instance;

namespace {

std::shared_ptr<const EventAnalyticSettings> LoadSettings() {
    auto loaded =
        Platform::Resources::LoadSettings<EventAnalyticSettings>(EventAnalyticSettings::RESOURCE_PATH);
    if (loaded) return loaded;
    Platform::Log::Error(std::string("EventAnalyticsManager: no settings asset ") +
                         EventAnalyticSettings::RESOURCE_PATH +
                         "; events are reported with the default settings");
    return std::make_shared<const EventAnalyticSettings>();
}

}  // namespace

EventAnalyticsManager& EventAnalyticsManager::Instance() {
    if (instance && Platform::Runtime::IsCurrentRun(instance->run)) return *instance;
    instance = std::make_unique<EventAnalyticsManager>();
    instance->run = Platform::Runtime::Current().MainThread();
    Platform::Log::Info("EventAnalyticsManager CreateInstance");
    Platform::Analytics::Analytics::SetAppVersion(CCHESS_APP_VERSION);
    instance->eventAnalyticSettings = LoadSettings();
    return *instance;
}

bool EventAnalyticsManager::AnalyticsEnabled() {
    return Instance().eventAnalyticSettings->AnalyticsEnabled;
}

bool EventAnalyticsManager::ShowLogEventOnConsole() {
    return Instance().eventAnalyticSettings->ShowLogEventOnConsole;
}

bool EventAnalyticsManager::TriggerOnMobileOnly() {
    return Instance().eventAnalyticSettings->TriggerOnMobileOnly;
}

}  // namespace OrvoFirebase::EventAnalytics
