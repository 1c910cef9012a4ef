#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "Platform/Core/CaughtException.h"
#include "Platform/Services/CrashReports/DependencyStatus.h"

namespace Platform::CrashReports {

// The crash-report SDK as the app's wrapper sees it:
//
//     CrashReportApp::CheckAndFixDependenciesAsync([](DependencyStatus status) {   // frame loop
//         if (status == DependencyStatus::Available) CrashReportApp::DefaultInstance();
//     });
//
// The check (a data folder where reports can be written, a crash handler for this platform) runs
// on a worker thread, and its answer reaches the frame loop of the runtime that asked through that
// runtime's main-thread queue. The default instance switches crash reporting on: fatal errors from
// then on write reports into <data folder>/crash_reports/pending, and the reports that earlier runs
// left there are handed on (moved to .../sent, one log line each). From then on each report ends
// with the log's last lines, and an exception that a component's call threw and the platform
// caught (GuardedCall) leaves a non-fatal report in the same folder, at most
// MAX_NON_FATAL_REPORTS a run (one warning line when that bound is reached).
class CrashReportApp {
  public:
    static constexpr const char* FOLDER_NAME = "crash_reports";
    static constexpr size_t MAX_NON_FATAL_REPORTS = 10;

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    // Frame loop. Each call with a new data folder points the handler there and hands on that
    // folder's pending reports; without a data folder nothing is collected (an error line).
    static CrashReportApp& DefaultInstance();

    // The app's version stamped on reports written afterwards.
    static void SetAppVersion(std::string version);

    bool IsCollecting() const { return collecting; }
    // <data folder>/crash_reports of the last DefaultInstance call; empty before it.
    const std::filesystem::path& ReportsFolder() const { return reportsFolder; }

  private:
    CrashReportApp() = default;
    void StartCollecting(const std::filesystem::path& dataFolder);
    static void StartBreadcrumbsAndNonFatalReports();
    static void OnCaughtException(const CaughtException& caught);

    std::filesystem::path reportsFolder;
    bool collecting = false;
};

}  // namespace Platform::CrashReports
