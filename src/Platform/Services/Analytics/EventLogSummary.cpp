#include "Platform/Services/Analytics/EventLogSummary.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Platform/Services/Analytics/EventLogFormat.h"

namespace Platform::Analytics {
namespace {

// Most frequent first; equal counts in name order, so the report reads the same on every run.
template <class Map>
std::vector<std::pair<std::string, uint64_t>> ByCount(const Map& counts) {
    std::vector<std::pair<std::string, uint64_t>> sorted;
    for (const auto& [name, value] : counts) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, uint64_t>)
            sorted.emplace_back(name, value);
        else
            sorted.emplace_back(name, value.count);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

}  // namespace

void EventLogSummary::AddText(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        AddLine(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

void EventLogSummary::AddLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;
    std::optional<EventRecord> record = EventLogFormat::FromLine(line);
    if (!record) {
        ++unreadableLines;
        return;
    }
    ++eventCount;
    sessions.insert(record->session);
    if (firstTime.empty() || record->time < firstTime) firstTime = record->time;
    if (lastTime.empty() || record->time > lastTime) lastTime = record->time;
    EventCounts& counts = events[record->event];
    ++counts.count;
    for (Parameter& parameter : record->parameters)
        ++counts.values[std::move(parameter.name)][std::move(parameter.value)];
}

std::string EventLogSummary::Format(size_t topValues) const {
    std::string text = fmt::format("{} events in {} sessions", eventCount, sessions.size());
    if (eventCount > 0) text += fmt::format(", {} to {}", firstTime, lastTime);
    if (unreadableLines > 0) text += fmt::format("; {} unreadable lines skipped", unreadableLines);
    text += "\n";
    for (const auto& [name, count] : ByCount(events)) {
        text += fmt::format("\n{}  {}\n", name, count);
        for (const auto& [parameter, values] : events.at(name).values) {
            const auto sorted = ByCount(values);
            const size_t shown = topValues == 0 ? sorted.size() : std::min(topValues, sorted.size());
            text += "  " + parameter + ":";
            for (size_t i = 0; i < shown; ++i)
                text += fmt::format(" {} {}{}", sorted[i].first.empty() ? "\"\"" : sorted[i].first,
                                    sorted[i].second, i + 1 < shown ? "," : "");
            if (shown < sorted.size()) text += fmt::format(" (and {} more values)", sorted.size() - shown);
            text += "\n";
        }
    }
    return text;
}

}  // namespace Platform::Analytics
