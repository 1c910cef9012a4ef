#include "OrvoFramework/Common/Utils/LogUtils.h"

#include <string>

#include "Platform/Log/Log.h"

namespace OrvoFramework {
namespace {

std::string Tagged(std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + 2 + message.size());
    line.append(tag).append(": ").append(message);
    return line;
}

}  // namespace

void LogUtils::EnableLog(bool logEnabled) {
    Platform::Log::SetEnabled(logEnabled);
}

void LogUtils::Log(std::string_view message) {
    Platform::Log::Info(message);
}

void LogUtils::Log(std::string_view tag, std::string_view message) {
    Platform::Log::Info(Tagged(tag, message));
}

void LogUtils::Warning(std::string_view tag, std::string_view message) {
    Platform::Log::Warning(Tagged(tag, message));
}

void LogUtils::Warning(std::string_view message) {
    Platform::Log::Warning(message);
}

void LogUtils::Warning(const char* message) {
    Platform::Log::Warning(message == nullptr ? std::string_view() : std::string_view(message));
}

void LogUtils::Error(std::string_view tag, std::string_view message) {
    Platform::Log::Error(Tagged(tag, message));
}

}  // namespace OrvoFramework
