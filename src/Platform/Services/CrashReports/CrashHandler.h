#pragma once

#include <memory>
#include <string>

#include "Platform/Core/CaughtException.h"
#include "Platform/Services/CrashReports/CrashHandlerOptions.h"

namespace Platform::CrashReports {

// Catches the process's fatal errors and writes a report for each into the pending folder: fatal
// signals and uncaught C++ exceptions on the desktop, whatever the platform has elsewhere. One per
// process; the POSIX implementation lives in Backends/Posix/CrashReports.
class CrashHandler {
  public:
    virtual ~CrashHandler() = default;

    // Starts catching (or, when already catching, moves the reports to the new folder). False with
    // the reason in `error` when this platform or device cannot.
    virtual bool Install(const CrashHandlerOptions& options, std::string& error) = 0;
    virtual bool IsInstalled() const = 0;

    // Once installed: writes a report of an exception the app caught and went on after (cause
    // "non-fatal exception", the message, component and object, time, version, thread and the
    // recent log lines) into the pending folder. False with the reason when it cannot.
    virtual bool ReportNonFatal(const CaughtException& caught, std::string& error) = 0;

    // This platform's handler (the same object on every call); null where there is none.
    static CrashHandler* ForThisPlatform();
};

}  // namespace Platform::CrashReports
