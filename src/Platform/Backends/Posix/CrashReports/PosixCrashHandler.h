#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "Platform/Services/CrashReports/CrashHandler.h"

namespace Platform::CrashReports {

// The crash handler of Linux and other POSIX systems. Once installed:
//
// - fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) run a handler on an alternate stack
//   of the installing thread (so a stack overflow there is reported too). The handler only does
//   what is safe in a signal handler: it fills a record in pre-allocated memory, captures the stack
//   (backward-cpp over the compiler's unwinder, into storage reserved at install), writes the report
//   with plain system calls, and then asks a reporter thread started at install to rewrite it with
//   symbols (backward-cpp with libdw), waiting a few seconds at most. If that thread cannot finish
//   (the heap is corrupt, say) the report keeps its raw addresses. The signal then goes on to the
//   handler that was there before (a sanitizer's) or to the default action, so the process still
//   ends with that signal.
// - std::terminate (an uncaught exception, such as ForceTestCrash's) writes a report with the
//   exception's type and message and the stack where it was thrown, then aborts.
//
// - each worker thread the platform starts afterwards (WorkerThread) gets an alternate stack of
//   its own too, so that a worker's stack overflow is reported as well.
//
// Reports are crash-<UTC time>-<pid>.txt in the pending folder: a "key: value" header (cause,
// message, time, app_version, process, thread), a blank line, then "stack:" and one frame a line,
// and then, after a blank line, "log (last lines):" with the log's last lines before the crash.
// Non-fatal reports (ReportNonFatal) are crash-<UTC time>-<pid>-<n>.txt, with the component and
// object in the header and no stack.
class PosixCrashHandler final : public CrashHandler {
  public:
    static PosixCrashHandler& Instance();

    bool Install(const CrashHandlerOptions& options, std::string& error) override;
    bool IsInstalled() const override;
    bool ReportNonFatal(const CaughtException& caught, std::string& error) override;

  private:
    PosixCrashHandler() = default;

    mutable std::mutex mutex;
    bool installed = false;
    uint64_t nonFatalCount = 0;
};

}  // namespace Platform::CrashReports
