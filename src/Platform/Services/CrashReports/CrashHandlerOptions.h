#pragma once

#include <filesystem>
#include <string>

namespace Platform::CrashReports {

// Where a crash handler writes its reports and what it stamps on them.
struct CrashHandlerOptions {
    std::filesystem::path pendingFolder;
    std::string appVersion;
};

}  // namespace Platform::CrashReports
