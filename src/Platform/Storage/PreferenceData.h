#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The contents of the preferences file: integers and texts by key (a key holds one or the other).
// The file is JSON: {"version": 1, "ints": {"key": 3}, "strings": {"key": "text"}}.
struct PreferenceData {
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> strings;

    bool operator==(const PreferenceData&) const = default;

    // Empty when the text is not a complete, well-formed preferences file: the caller must not
    // guess at a half-read store.
    static std::optional<PreferenceData> Parse(std::string_view text);
    std::string Serialize() const;
};

}  // namespace Platform
