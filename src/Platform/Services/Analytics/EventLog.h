#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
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
// waits on the disk. Everything accepted before the log is destroyed is written by then.
//
// A failing disk (full, read-only, the folder taken by a file) is reported once in the log; the
// events of failed batches are dropped, the app goes on, and writing resumes when the disk does.
class EventLog final : public AnalyticsService {
  public:
    static constexpr const char* FILE_NAME = "events.jsonl";

    explicit EventLog(EventLogOptions options);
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
    struct Pending {
        std::string time;
        std::string event;
        std::vector<Parameter> parameters;
    };

    void WriterLoop();
    bool WriteBatch(const std::vector<Pending>& batch);
    bool AppendLine(const std::string& line);
    bool OpenFile();
    void EndTornLine(const std::filesystem::path& path);
    void Rotate();
    void ReportFailure(const std::string& reason);
    // Under the lock: false when the queue is full and the event must be dropped.
    bool MakeRoom(bool& firstDrop);
    // Under the lock: keeps the event; true when the writer should wake.
    bool Accept(Pending pending);
    EventRecord ToRecord(const Pending& pending) const;

    const EventLogOptions options;

    mutable std::mutex mutex;
    std::condition_variable wakeWriter;
    std::condition_variable batchWritten;
    std::vector<Pending> queue;
    std::deque<Pending> recent;
    uint64_t accepted = 0;
    uint64_t handled = 0;
    uint64_t dropped = 0;
    bool queueFull = false;  // since the last batch the writer took
    uint64_t droppedWhileFull = 0;
    bool flushRequested = false;
    bool stopping = false;

    // Writer thread only.
    std::ofstream file;
    size_t fileBytes = 0;
    bool failing = false;

    WorkerThread writer;  // last: it starts once everything above exists
};

}  // namespace Platform::Analytics
