#pragma once

#include <filesystem>
#include <string>

namespace Platform::CrashReports {

class Breadcrumbs;

// Where a crash handler writes its reports and what it stamps on them.
struct CrashHandlerOptions {
    std::filesystem::path pendingFolder;
    std::string appVersion;
    // false: reports keep raw addresses (with module and offset, for addr2line), as they do when
    // the symbols cannot be read in time.
    bool symbolise = true;
    // The log lines written into each report after its stack; null: none. Must outlive the handler.
    const Breadcrumbs* breadcrumbs = nullptr;
};

}  // namespace Platform::CrashReports
