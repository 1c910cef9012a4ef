#include "CChess/Core/Utils/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace CChess::Core {
namespace {

void WriteToStandardError(LogLevel /*level*/, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<const LogSink> sink = std::make_shared<const LogSink>(WriteToStandardError);
};

SinkSlot& Slot() {
    static SinkSlot slot;
    return slot;
}

void Install(LogSink sink) {
    auto shared = std::make_shared<const LogSink>(std::move(sink));
    std::lock_guard lock(Slot().mutex);
    Slot().sink = std::move(shared);
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
    std::shared_ptr<const LogSink> sink;
    {
        // The sink is called outside the lock so that a sink may itself log or swap the sink.
        std::lock_guard lock(Slot().mutex);
        sink = Slot().sink;
    }
    if (*sink) {
        (*sink)(level, line);
    }
}

void SetLogSink(LogSink sink) {
    Install(std::move(sink));
}

void ResetLogSink() {
    Install(WriteToStandardError);
}

}  // namespace CChess::Core
