#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Services/Analytics/AnalyticsService.h"
#include "Platform/Services/Analytics/EventLogOptions.h"
#include "Platform/Services/Analytics/EventRecord.h"
#include "Platform/Threads/WorkerThread.h"

namespace Platform::Analytics {

// The analytics SDK of this machine: a durable local event log, one JSON object a line
// (EventLogFormat) in <folder>/events.jsonl. LogEvent only checks the names, stamps the time and
// queues the event; a background writer appends batches and flushes them, so the frame loop never
// waits on the disk. Everything accepted before the log is destroyed is written by then, unless the
// disk does not answer within options.quitTimeout.
//
// A failing disk (full, read-only, the folder taken by a file) is reported once in the log; the
// events of failed batches are dropped, the app goes on, and writing resumes when the disk does.
// A log file that is not a regular file (a pipe, a device) is never opened: it is refused the same
// way, and the events stay in memory (RecentEvents).
class EventLog final : public AnalyticsService {
  public:
    static constexpr const char* FILE_NAME = "events.jsonl";

    explicit EventLog(EventLogOptions options);
    // Writes out what was accepted, waiting at most options.quitTimeout for the writer: a disk that
    // does not answer cannot hold up a quit; what could not be written then is given up (one error
    // line counts it).
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void LogEvent(std::string_view eventName, std::span<const Parameter> parameters) override;
    bool Flush() override;

    // The newest events of this log, oldest first (at most options.recentCapacity).
    std::vector<EventRecord> RecentEvents() const;
    // Events that a failed write dropped, and those refused while the queue was full.
    uint64_t DroppedCount() const;
    // <folder>/events.jsonl, or empty for a log in memory.
    std::filesystem::path CurrentFile() const;
    // <folder>/events.<index>.jsonl: 1 is the newest old file.
    std::filesystem::path OldFile(int index) const;

  private:
    // Everything the writer thread touches: shared with it, so that a writer stuck on a disk that
    // does not answer can be left behind at quit and still finds its state when the disk wakes.
    struct Shared;
    std::shared_ptr<Shared> shared;
    WorkerThread writer;  // last: it starts once the shared state exists
};

}  // namespace Platform::Analytics
