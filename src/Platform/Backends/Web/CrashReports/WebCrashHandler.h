#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "Platform/Services/CrashReports/CrashHandler.h"

namespace Platform::CrashReports {

// The page's crash handler. A page has no signals to catch: what ends it is a WebAssembly trap
// (an unreachable, a bad memory access, a stack overflow) or an abort, both of which reach the
// page as an uncaught error, or any other script error nobody caught. The handler listens for
// those in the page (the window's `error` and `unhandledrejection` events and the module's
// `onAbort`) and writes one report per run into the pending folder of the data folder, with the
// same header lines as the desktop's reports ("cause", "message", "time", "app_version",
// "process", "thread"), the script's stack and the log's last lines. The report is written by the
// page's script, since after a trap the module's own code is not to be trusted, and the data
// folder is written back to the browser's storage at once, so the next start hands it on.
class WebCrashHandler final : public CrashHandler {
  public:
    static WebCrashHandler& Instance();

    bool Install(const CrashHandlerOptions& options, std::string& error) override;
    bool IsInstalled() const override;
    bool ReportNonFatal(const CaughtException& caught, std::string& error) override;

    // The log's last lines as a report shows them (empty without breadcrumbs).
    std::string BreadcrumbText() const;
    // The same, kept for the page's script to read at a crash (valid until the next call).
    const char* BreadcrumbTextForScript();

  private:
    WebCrashHandler() = default;

    mutable std::mutex mutex;
    bool installed = false;
    std::string pendingFolder;
    std::string appVersion;
    const Breadcrumbs* breadcrumbs = nullptr;
    std::string breadcrumbsForScript;
    std::uint64_t nonFatalCount = 0;
};

}  // namespace Platform::CrashReports
