#pragma once

#include <functional>
#include <string_view>

namespace CChess::Core {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Every diagnostic line of the rules core goes through Log, so that a higher layer can take the lines over
// (SetLogSink) and tests can capture them. The default sink writes each line to standard error; an empty
// sink drops the lines.
void Log(LogLevel level, std::string_view line);
void SetLogSink(LogSink sink);
void ResetLogSink();

}  // namespace CChess::Core
