#include "Platform/Services/CrashReports/CrashReportApp.h"

#include <atomic>
#include <memory>
#include <utility>

#include "Platform/Core/GuardedCall.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/CrashReports/Breadcrumbs.h"
#include "Platform/Services/CrashReports/CrashHandler.h"
#include "Platform/Services/CrashReports/CrashReportStore.h"
#include "Platform/Threads/WorkerThread.h"

namespace Platform::CrashReports {
namespace {

std::string appVersion = "unknown";
// Never destroyed: the log and the crash handler may reach it until the process's very end,
// after static objects have gone.
Breadcrumbs& TheBreadcrumbs() {
    static auto* const breadcrumbs = new Breadcrumbs;
    return *breadcrumbs;
}
std::atomic<size_t> nonFatalReports{0};

DependencyStatus CheckDependencies(const std::filesystem::path& dataFolder) {
    if (CrashHandler::ForThisPlatform() == nullptr) {
        Log::Warning("CrashReports: this platform has no crash handler");
        return DependencyStatus::UnavailableMissing;
    }
    if (dataFolder.empty()) {
        Log::Warning("CrashReports: the app has no data folder to keep reports in");
        return DependencyStatus::UnavailableMissing;
    }
    std::string error;
    if (!CrashReportStore(dataFolder / CrashReportApp::FOLDER_NAME).Prepare(error)) {
        Log::Warning("CrashReports: " + error);
        return DependencyStatus::UnavailablePermission;
    }
    return DependencyStatus::Available;
}

// One check at a time; joined by the next check or at exit.
WorkerThread& CheckThread() {
    static WorkerThread thread;
    return thread;
}

}  // namespace

void CrashReportApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    Runtime& runtime = Runtime::Current();
    std::shared_ptr<MainThreadQueue> mainThread = runtime.MainThread();
    CheckThread().Start([mainThread, dataFolder = runtime.DataFolder(), done = std::move(done)] {
        const DependencyStatus status = CheckDependencies(dataFolder);
        mainThread->Post([done, status] {
            if (done) done(status);
        });
    });
}

CrashReportApp& CrashReportApp::DefaultInstance() {
    static CrashReportApp app;
    const std::filesystem::path& dataFolder = Runtime::Current().DataFolder();
    if (dataFolder.empty()) {
        Log::Error("CrashReports: no data folder; crash reports are not collected");
    } else if (!app.collecting || app.reportsFolder != dataFolder / FOLDER_NAME) {
        app.StartCollecting(dataFolder);
    }
    return app;
}

void CrashReportApp::StartCollecting(const std::filesystem::path& dataFolder) {
    reportsFolder = dataFolder / FOLDER_NAME;
    const CrashReportStore store(reportsFolder);
    CrashHandler* handler = CrashHandler::ForThisPlatform();
    std::string error;
    const bool prepared = handler != nullptr && store.Prepare(error);
    // Left by a run that ended while writing a report; nothing will finish them.
    if (const size_t removed = prepared ? store.RemoveUnfinished() : 0)
        Log::Info("CrashReports: removed " + std::to_string(removed) + " unfinished report file(s)");
    if (!prepared || !handler->Install({store.PendingFolder(), appVersion, true, &TheBreadcrumbs()}, error)) {
        collecting = false;
        Log::Error("CrashReports: crash reporting is off: " + (handler ? error : "no crash handler here"));
        return;
    }
    collecting = true;
    StartBreadcrumbsAndNonFatalReports();
    Log::Info("CrashReports: collecting crash reports in " + store.PendingFolder().string());
    store.DeliverPending();
}

void CrashReportApp::StartBreadcrumbsAndNonFatalReports() {
    static const bool started = [] {
        Log::AddListener([](LogLevel level, std::string_view line) { TheBreadcrumbs().Add(level, line); });
        GuardedCall::SetListener(OnCaughtException);
        return true;
    }();
    (void)started;
}

void CrashReportApp::OnCaughtException(const CaughtException& caught) {
    CrashHandler* handler = CrashHandler::ForThisPlatform();
    if (handler == nullptr || !handler->IsInstalled()) return;
    const size_t count = nonFatalReports.fetch_add(1) + 1;
    if (count == MAX_NON_FATAL_REPORTS + 1) {
        Log::Warning("CrashReports: " + std::to_string(MAX_NON_FATAL_REPORTS) +
                     " non-fatal reports written in this run; further caught exceptions are only logged");
    }
    if (count > MAX_NON_FATAL_REPORTS) return;
    std::string error;
    if (!handler->ReportNonFatal(caught, error)) Log::Error("CrashReports: no non-fatal report: " + error);
}

void CrashReportApp::SetAppVersion(std::string version) {
    appVersion = std::move(version);
}

}  // namespace Platform::CrashReports
