#include "Platform/Services/Analytics/EventLog.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "Platform/Log/Log.h"
#include "Platform/Services/Analytics/EventLogFormat.h"
#include "Platform/Services/Analytics/EventNameRules.h"

namespace Platform::Analytics {
namespace {

// Long enough for a slow disk, short enough that a hung one cannot freeze a quit for good.
constexpr std::chrono::seconds FLUSH_TIMEOUT{5};

std::string UtcText(const EventLogOptions& options) {
    const DateTime now = options.utcNow ? options.utcNow() : DateTime();
    return now.Format("yyyy-MM-ddTHH:mm:ss.fff") + "Z";
}

}  // namespace

struct EventLog::Shared {
    explicit Shared(EventLogOptions options) : options(std::move(options)) {}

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
    std::filesystem::path CurrentFile() const;
    std::filesystem::path OldFile(int index) const;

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
};

EventLog::EventLog(EventLogOptions options) : shared(std::make_shared<Shared>(std::move(options))) {
    if (!shared->options.folder.empty()) writer.Start([state = shared] { state->WriterLoop(); });
}

EventLog::~EventLog() {
    {
        const std::lock_guard lock(shared->mutex);
        shared->stopping = true;
    }
    shared->wakeWriter.notify_one();
    if (writer.JoinFor(shared->options.quitTimeout)) return;
    uint64_t unwritten = 0;
    {
        const std::lock_guard lock(shared->mutex);
        unwritten = shared->accepted - shared->handled;
    }
    Log::Error("Analytics: the event log " + shared->CurrentFile().string() + " did not answer within " +
               std::to_string(shared->options.quitTimeout.count()) + " ms; " + std::to_string(unwritten) +
               " events not yet written are given up");
}

void EventLog::LogEvent(std::string_view eventName, std::span<const Parameter> parameters) {
    if (auto problem = EventNameRules::Check(eventName, parameters))
        throw std::invalid_argument("Analytics: " + *problem);
    Shared::Pending pending{
        UtcText(shared->options), std::string(eventName), {parameters.begin(), parameters.end()}};

    bool wake = false;
    bool firstDrop = false;
    bool refused = false;
    {
        const std::lock_guard lock(shared->mutex);
        refused = !shared->MakeRoom(firstDrop);
        if (!refused) wake = shared->Accept(std::move(pending));
    }
    if (firstDrop)
        Log::Error("Analytics: " + std::to_string(shared->options.maxQueuedEvents) +
                   " events are waiting for the disk; new events are dropped until it catches up");
    if (wake) shared->wakeWriter.notify_one();
}

bool EventLog::Shared::Accept(Pending pending) {
    if (options.recentCapacity > 0) {
        if (recent.size() == options.recentCapacity) recent.pop_front();
        recent.push_back(pending);
    }
    ++accepted;
    if (options.folder.empty()) {
        ++handled;
        return false;
    }
    queue.push_back(std::move(pending));
    return queue.size() >= options.batchSize;
}

bool EventLog::Shared::MakeRoom(bool& firstDrop) {
    if (options.folder.empty() || queue.size() < options.maxQueuedEvents) return true;
    firstDrop = !queueFull;
    queueFull = true;
    ++dropped;
    ++droppedWhileFull;
    return false;
}

bool EventLog::Flush() {
    if (shared->options.folder.empty()) return true;
    std::unique_lock lock(shared->mutex);
    const uint64_t target = shared->accepted;
    const uint64_t droppedBefore = shared->dropped;
    shared->flushRequested = true;
    shared->wakeWriter.notify_one();
    const bool done =
        shared->batchWritten.wait_for(lock, FLUSH_TIMEOUT, [&] { return shared->handled >= target; });
    return done && shared->dropped == droppedBefore;
}

std::vector<EventRecord> EventLog::RecentEvents() const {
    const std::lock_guard lock(shared->mutex);
    std::vector<EventRecord> records;
    records.reserve(shared->recent.size());
    for (const Shared::Pending& pending : shared->recent)
        records.push_back(shared->ToRecord(pending));
    return records;
}

uint64_t EventLog::DroppedCount() const {
    const std::lock_guard lock(shared->mutex);
    return shared->dropped;
}

std::filesystem::path EventLog::CurrentFile() const {
    return shared->CurrentFile();
}

std::filesystem::path EventLog::OldFile(int index) const {
    return shared->OldFile(index);
}

std::filesystem::path EventLog::Shared::CurrentFile() const {
    return options.folder.empty() ? std::filesystem::path() : options.folder / FILE_NAME;
}

std::filesystem::path EventLog::Shared::OldFile(int index) const {
    return options.folder / ("events." + std::to_string(index) + ".jsonl");
}

EventRecord EventLog::Shared::ToRecord(const Pending& pending) const {
    return {pending.time,       options.session,    pending.event,
            pending.parameters, options.appVersion, options.platform};
}

void EventLog::Shared::WriterLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        wakeWriter.wait_for(lock, options.flushInterval, [this] {
            return stopping || flushRequested || queue.size() >= options.batchSize;
        });
        flushRequested = false;
        if (queue.empty()) {
            batchWritten.notify_all();
            if (stopping) return;
            continue;
        }
        std::vector<Pending> batch;
        batch.swap(queue);
        const uint64_t droppedInStall = queueFull ? droppedWhileFull : 0;
        queueFull = false;
        droppedWhileFull = 0;
        lock.unlock();
        if (droppedInStall > 0)
            Log::Info("Analytics: the event queue has room again; " + std::to_string(droppedInStall) +
                      " events were dropped while it was full");
        const bool written = WriteBatch(batch);
        lock.lock();
        handled += batch.size();
        if (!written) dropped += batch.size();
        batchWritten.notify_all();
    }
}

bool EventLog::Shared::WriteBatch(const std::vector<Pending>& batch) {
    if (options.beforeWritingABatch) options.beforeWritingABatch();
    bool written = true;
    for (const Pending& pending : batch) {
        if (!AppendLine(EventLogFormat::ToLine(ToRecord(pending)) + '\n')) {
            written = false;
            break;
        }
    }
    if (written) {
        file.flush();
        if (!file.good()) {
            ReportFailure(std::string("cannot write to ") + CurrentFile().string() + ": " +
                          std::strerror(errno));
            written = false;
        }
    }
    if (!written) {
        file.close();
        file.clear();
        return false;
    }
    if (failing) {
        Log::Info("Analytics: the event log " + CurrentFile().string() + " is written again");
        failing = false;
    }
    return true;
}

bool EventLog::Shared::AppendLine(const std::string& line) {
    if (!file.is_open() && !OpenFile()) return false;
    if (fileBytes > 0 && fileBytes + line.size() > options.maxFileBytes) {
        Rotate();
        if (!file.is_open()) return false;
    }
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (!file.good()) {
        ReportFailure(std::string("cannot write to ") + CurrentFile().string() + ": " + std::strerror(errno));
        return false;
    }
    fileBytes += line.size();
    return true;
}

bool EventLog::Shared::OpenFile() {
    std::error_code error;
    std::filesystem::create_directories(options.folder, error);
    if (error) {
        ReportFailure("cannot create the folder " + options.folder.string() + ": " + error.message());
        return false;
    }
    const std::filesystem::path path = CurrentFile();
    // Opening a pipe or a device could block the writer for good (a pipe waits for a reader).
    std::error_code statusError;
    const auto type = std::filesystem::status(path, statusError).type();
    if (!statusError && type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found) {
        ReportFailure(path.string() + " is not a regular file; it is left alone");
        return false;
    }
    EndTornLine(path);
    file.clear();
    file.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!file.is_open()) {
        ReportFailure("cannot open " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const auto size = std::filesystem::file_size(path, error);
    fileBytes = error ? 0 : static_cast<size_t>(size);
    return true;
}

// A run that died in the middle of a line (power cut) left it without its line break; the next
// event must not be glued to it, so that the reader loses only the torn line.
void EventLog::Shared::EndTornLine(const std::filesystem::path& path) {
    std::ifstream existing(path, std::ios::binary | std::ios::ate);
    if (!existing.is_open() || existing.tellg() <= 0) return;
    existing.seekg(-1, std::ios::end);
    char last = '\n';
    existing.get(last);
    existing.close();
    if (last == '\n') return;
    std::ofstream repair(path, std::ios::out | std::ios::app | std::ios::binary);
    repair << '\n';
}

void EventLog::Shared::Rotate() {
    file.close();
    std::error_code ignored;
    const std::filesystem::path current = CurrentFile();
    if (options.maxOldFiles <= 0) {
        std::filesystem::remove(current, ignored);
    } else {
        std::filesystem::remove(OldFile(options.maxOldFiles), ignored);
        for (int index = options.maxOldFiles - 1; index >= 1; --index)
            if (std::filesystem::exists(OldFile(index), ignored))
                std::filesystem::rename(OldFile(index), OldFile(index + 1), ignored);
        std::filesystem::rename(current, OldFile(1), ignored);
    }
    OpenFile();
}

void EventLog::Shared::ReportFailure(const std::string& reason) {
    if (failing) return;
    failing = true;
    Log::Error("Analytics: " + reason + "; events are dropped until the event log can be written");
}

}  // namespace Platform::Analytics
