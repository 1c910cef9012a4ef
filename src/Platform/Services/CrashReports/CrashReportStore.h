#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::CrashReports {

// The reports of one install: <root>/pending holds those written since the last start, <root>/sent
// those handed on (the stand-in for an upload), the newest written kept, the oldest removed beyond a
// limit. Report files are named crash-<UTC time>-<process>.txt, so name order is time order among
// our own reports.
class CrashReportStore {
  public:
    static constexpr size_t DEFAULT_SENT_LIMIT = 20;

    explicit CrashReportStore(std::filesystem::path root, size_t sentLimit = DEFAULT_SENT_LIMIT);

    std::filesystem::path PendingFolder() const { return root / "pending"; }
    std::filesystem::path SentFolder() const { return root / "sent"; }

    // Creates both folders and checks that a file can be written there; false with the reason.
    bool Prepare(std::string& error) const;

    // Removes the temporary files of reports that a process ended before finishing (*.tmp in the
    // pending folder); returns how many. Run at start, before this run writes any.
    size_t RemoveUnfinished() const;

    // Pending reports, oldest first (unfinished temporary files are not reports).
    std::vector<std::filesystem::path> PendingReports() const;
    std::vector<std::filesystem::path> SentReports() const;

    // Logs one line per pending report (its file, cause and time) and moves it to the sent folder,
    // then trims that folder to the limit. Returns how many were moved.
    size_t DeliverPending() const;

    // The value of a "key: value" header line of a report ("cause", "time"), or empty.
    static std::string HeaderValue(const std::filesystem::path& report, const std::string& key);

  private:
    void TrimSent() const;

    std::filesystem::path root;
    size_t sentLimit;
};

}  // namespace Platform::CrashReports
