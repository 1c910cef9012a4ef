#include "Platform/Log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "Platform/Log/LogCapture.h"

namespace Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::vector<LogCapture*> captures;
    std::vector<std::pair<uint64_t, Log::Listener>> listeners;
    uint64_t nextListener = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> standardError{true};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (!state.enabled) return;
    std::lock_guard lock(state.mutex);
    if (state.standardError) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (state.file.is_open()) {
        state.file << Prefix(level) << line << '\n';
        state.file.flush();
    }
    for (LogCapture* capture : state.captures)
        capture->Add(level, line);
    for (const auto& [id, listener] : state.listeners)
        listener(level, line);
}

uint64_t Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const uint64_t id = state.nextListener++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(uint64_t id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    return State().enabled;
}

void Log::SetStandardErrorEnabled(bool enabled) {
    State().standardError = enabled;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    state.file.clear();
    // Opening a pipe or a device could block the start for good (a pipe waits for a reader).
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found)
        return false;
    state.file.open(path, std::ios::out | std::ios::trunc);
    return state.file.is_open();
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

bool LogCapture::ContainsPart(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(part) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace Platform
