#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "Platform/Clock/DateTime.h"

namespace Platform::Analytics {

// How an EventLog records: where, for which run and build, and its batching and rotation limits.
struct EventLogOptions {
    // The log's folder; created on the first write. Empty: events are kept in memory only (a run
    // without a data folder, as in most tests).
    std::filesystem::path folder;
    std::string session;
    std::string appVersion;
    std::string platform;
    // The time stamped on each event, read on the thread that logs it.
    std::function<DateTime()> utcNow;

    // The writer wakes when this many events wait, or after the interval, whichever comes first.
    size_t batchSize = 32;
    std::chrono::milliseconds flushInterval{250};
    // A file that would grow past this is renamed to events.1.jsonl (older ones move up) and a new
    // one is started; at most maxOldFiles old files are kept.
    size_t maxFileBytes = size_t{1024} * 1024;
    int maxOldFiles = 3;
    // How many events may wait for the writer. When the disk stalls and the queue is full, new
    // events are dropped (counted in DroppedCount; one error line for each stall) rather than
    // letting memory grow for as long as the stall lasts.
    size_t maxQueuedEvents = 8192;
    // How many recent events stay readable in memory (RecentEvents), whatever the folder.
    size_t recentCapacity = 256;
    // How long the log's end waits for the writer to write out what is queued; past it the rest is
    // given up, so that a disk that does not answer cannot hold up a quit.
    std::chrono::milliseconds quitTimeout{5000};
    // Run on the writer thread before it writes each batch it took; tests make it wait to stand in
    // for a disk that does not answer.
    std::function<void()> beforeWritingABatch;
};

}  // namespace Platform::Analytics
