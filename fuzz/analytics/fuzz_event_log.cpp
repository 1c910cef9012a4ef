// The event-log reader of analytics-report: any bytes, read as an event log file, must give a
// summary without crashing, and every line it accepts must survive being written and read again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Services/Analytics/EventLogFormat.h"
#include "Platform/Services/Analytics/EventLogSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::Analytics::EventLogSummary summary;
    summary.AddText(text);
    const std::string report = summary.Format(3);
    if (report.empty()) __builtin_trap();

    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (const auto record = Platform::Analytics::EventLogFormat::FromLine(line)) {
            const auto again = Platform::Analytics::EventLogFormat::FromLine(
                Platform::Analytics::EventLogFormat::ToLine(*record));
            if (!again || !(*again == *record)) __builtin_trap();
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return 0;
}
