#include "Platform/Services/Analytics/Analytics.h"

#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "Platform/Application/RuntimePlatform.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Analytics/EventLog.h"

namespace Platform::Analytics {
namespace {

// The service of the run that made it. The runtime owns the service (through its frame service),
// so it ends with the runtime and everything it accepted is written; here it is only watched.
struct RunService {
    std::weak_ptr<MainThreadQueue> run;
    std::weak_ptr<AnalyticsService> service;
    EventLog* eventLog = nullptr;  // the service when it is ours; valid while `service` lives
};

RunService runService;
std::string appVersion = "unknown";

std::string PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
    }
    return "unknown";
}

std::string NewSessionId() {
    std::random_device seed;
    std::mt19937_64 generator((static_cast<uint64_t>(seed()) << 32) ^ seed());
    return fmt::format("{:016x}{:016x}", generator(), generator());
}

// Hands the service to the runtime: it is flushed when the app goes to the background and
// destroyed (written out) with the runtime.
void AttachToRuntime(Runtime& runtime, std::shared_ptr<AnalyticsService> service) {
    runtime.AddFrameService([service = std::move(service), wasPaused = false](Runtime& running) mutable {
        const bool paused = running.IsApplicationPaused();
        if (paused && !wasPaused) service->Flush();
        wasPaused = paused;
    });
}

void Install(Runtime& runtime, std::shared_ptr<AnalyticsService> service, EventLog* eventLog) {
    runService = {runtime.MainThread(), service, eventLog};
    AttachToRuntime(runtime, std::move(service));
}

std::shared_ptr<AnalyticsService> CurrentService() {
    if (!Runtime::IsCurrentRun(runService.run)) return nullptr;
    return runService.service.lock();
}

}  // namespace

AnalyticsService& Analytics::ServiceForThisRun() {
    if (auto service = CurrentService()) return *service;
    Runtime& runtime = Runtime::Current();
    EventLogOptions options;
    if (!runtime.DataFolder().empty()) options.folder = runtime.DataFolder() / FOLDER_NAME;
    options.session = NewSessionId();
    options.appVersion = appVersion;
    options.platform = PlatformName(runtime.AppInfo().platform);
    options.utcNow = [clock = runtime.SharedWallClock()] { return clock->UtcNow(); };
    auto eventLog = std::make_shared<EventLog>(std::move(options));
    EventLog* raw = eventLog.get();
    Install(runtime, std::move(eventLog), raw);
    return *raw;
}

void Analytics::LogEvent(std::string_view eventName) {
    ServiceForThisRun().LogEvent(eventName, {});
}

void Analytics::LogEvent(std::string_view eventName, std::string_view parameterName,
                         std::string_view parameterValue) {
    const Parameter parameter{std::string(parameterName), std::string(parameterValue)};
    ServiceForThisRun().LogEvent(eventName, std::span<const Parameter>(&parameter, 1));
}

void Analytics::LogEvent(std::string_view eventName, std::span<const Parameter> parameters) {
    ServiceForThisRun().LogEvent(eventName, parameters);
}

bool Analytics::Flush() {
    return ServiceForThisRun().Flush();
}

std::vector<EventRecord> Analytics::RecentEvents() {
    ServiceForThisRun();
    return runService.eventLog ? runService.eventLog->RecentEvents() : std::vector<EventRecord>();
}

std::filesystem::path Analytics::EventLogFolder() {
    ServiceForThisRun();
    return runService.eventLog ? runService.eventLog->CurrentFile().parent_path() : std::filesystem::path();
}

void Analytics::SetAppVersion(std::string version) {
    appVersion = std::move(version);
}

void Analytics::UseService(std::shared_ptr<AnalyticsService> service) {
    if (!service) throw std::invalid_argument("Analytics::UseService: a service is required");
    Install(Runtime::Current(), std::move(service), nullptr);
}

}  // namespace Platform::Analytics
