#pragma once

#include <filesystem>
#include <string>

namespace Platform::CrashReports {

// Where a crash handler writes its reports and what it stamps on them.
struct CrashHandlerOptions {
    std::filesystem::path pendingFolder;
    std::string appVersion;
    // false: reports keep raw addresses (with module and offset, for addr2line), as they do when
    // the symbols cannot be read in time.
    bool symbolise = true;
};

}  // namespace Platform::CrashReports
