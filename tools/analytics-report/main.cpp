// analytics-report: prints a summary of an event log (events per name, values per parameter).
//
//   analytics-report [--top N] [FILE...]
//
// Without FILE it reads the event log of this user's CChess data folder, oldest file first.

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Services/Analytics/Analytics.h"
#include "Platform/Services/Analytics/EventLog.h"
#include "Platform/Services/Analytics/EventLogSummary.h"

namespace {

constexpr const char* USAGE = "usage: analytics-report [--top N] [FILE...]\n";

void PrintHelp() {
    std::cout << USAGE
              << "Prints how often each analytics event was logged and how often each of its parameters\n"
                 "took each value.\n\n"
                 "  --top N   show the N most frequent values of each parameter (default 10, 0 for all)\n"
                 "  FILE      event log files (one JSON object a line); without any, the files in\n"
                 "            $XDG_DATA_HOME/CChess/analytics (or ~/.local/share/CChess/analytics)\n";
}

// The default files: the old ones from the oldest (highest number) down, then the current one.
std::vector<std::filesystem::path> DefaultFiles() {
    const auto folder = Platform::PosixSystemServices().UserDataFolder("CChess") /
                        Platform::Analytics::Analytics::FOLDER_NAME;
    std::vector<std::filesystem::path> files;
    for (int index = 32; index >= 1; --index) {
        const auto old = folder / ("events." + std::to_string(index) + ".jsonl");
        if (std::filesystem::exists(old)) files.push_back(old);
    }
    files.push_back(folder / Platform::Analytics::EventLog::FILE_NAME);
    return files;
}

bool ReadInto(const std::filesystem::path& file, Platform::Analytics::EventLogSummary& summary) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        std::cerr << "analytics-report: cannot read " << file.string() << "\n";
        return false;
    }
    for (std::string line; std::getline(in, line);)
        summary.AddLine(line);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    size_t top = 10;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            PrintHelp();
            return 0;
        }
        if (argument == "--top" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), top);
            if (error == std::errc() && end == value.data() + value.size()) continue;
            std::cerr << "analytics-report: --top needs a number, not " << value << "\n" << USAGE;
            return 2;
        }
        if (argument.starts_with("-")) {
            std::cerr << "analytics-report: unknown option " << argument << "\n" << USAGE;
            return 2;
        }
        files.emplace_back(argument);
    }
    for (const auto& file : files) {
        std::error_code unknown;
        if (std::filesystem::is_directory(file, unknown)) {
            // Read as a file, a folder gives no line and would pass for an empty log.
            std::cerr << "analytics-report: " << file.string() << " is a folder, not an event log file\n"
                      << USAGE;
            return 2;
        }
    }
    if (files.empty()) files = DefaultFiles();

    Platform::Analytics::EventLogSummary summary;
    bool allRead = true;
    for (const auto& file : files)
        allRead = ReadInto(file, summary) && allRead;
    std::cout << summary.Format(top);
    return allRead ? 0 : 1;
}
