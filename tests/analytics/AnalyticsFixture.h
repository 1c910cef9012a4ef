#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/Analytics/EventLogFormat.h"
#include "Platform/Services/Analytics/EventRecord.h"

#include "TempFolder.h"

namespace AnalyticsTest {

using TempFolder = ::TempFolder;

// Keeps the test output readable: the lines are still captured by LogCapture.
struct QuietLog {
    QuietLog() { Platform::Log::SetStandardErrorEnabled(false); }
    ~QuietLog() { Platform::Log::SetStandardErrorEnabled(true); }
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every line of an event log file as a record; a line that is not one fails the test's comparison
// as nullopt.
inline std::vector<std::optional<Platform::Analytics::EventRecord>> ReadRecords(
    const std::filesystem::path& file) {
    std::vector<std::optional<Platform::Analytics::EventRecord>> records;
    for (const std::string& line : ReadLines(file))
        records.push_back(Platform::Analytics::EventLogFormat::FromLine(line));
    return records;
}

// One run of the app on a device whose files are in `device`: a headless host with that data
// folder and the given settings asset (none when null).
struct AppRun {
    explicit AppRun(const std::filesystem::path& device, const char* settings = "{}") {
        host.Runtime().UseDataFolder(device);
        if (settings != nullptr) host.Runtime().Resources().RegisterText("EventAnalyticSettings", settings);
    }
    std::filesystem::path EventFile() const {
        return host.Runtime().DataFolder() / "analytics" / "events.jsonl";
    }
    mutable Platform::HeadlessHost host;
};

}  // namespace AnalyticsTest
