#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Platform::Analytics {

// What an event log holds, for a maker who wants to look: how many events of each name, and how
// often each parameter took each value. Lines that are not events (a torn last line, a foreign
// file) are counted and skipped.
class EventLogSummary {
  public:
    struct EventCounts {
        uint64_t count = 0;
        // parameter name -> value -> how often
        std::map<std::string, std::map<std::string, uint64_t>> values;
    };

    // Every line of `text` (a whole file or a part that ends at a line break).
    void AddText(std::string_view text);
    void AddLine(std::string_view line);

    uint64_t EventCount() const { return eventCount; }
    uint64_t UnreadableLines() const { return unreadableLines; }
    size_t SessionCount() const { return sessions.size(); }
    const std::string& FirstTime() const { return firstTime; }
    const std::string& LastTime() const { return lastTime; }
    const std::map<std::string, EventCounts>& Events() const { return events; }

    // A plain-text report: the totals, then each event by count with its parameters' values, the
    // `topValues` most frequent of each (0: all).
    std::string Format(size_t topValues = 10) const;

  private:
    std::map<std::string, EventCounts> events;
    std::set<std::string> sessions;
    std::string firstTime;
    std::string lastTime;
    uint64_t eventCount = 0;
    uint64_t unreadableLines = 0;
};

}  // namespace Platform::Analytics
