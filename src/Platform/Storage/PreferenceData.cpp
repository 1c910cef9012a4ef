#include "Platform/Storage/PreferenceData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Platform {
namespace {

constexpr int formatVersion = 1;

bool ReadInts(const nlohmann::json& section, PreferenceData& data) {
    if (!section.is_object()) return false;
    for (const auto& [key, value] : section.items()) {
        if (!value.is_number_integer()) return false;
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        data.ints[key] = static_cast<int32_t>(number);
    }
    return true;
}

bool ReadStrings(const nlohmann::json& section, PreferenceData& data) {
    if (!section.is_object()) return false;
    for (const auto& [key, value] : section.items()) {
        if (!value.is_string()) return false;
        if (data.ints.count(key) != 0) return false;  // one key, one value
        data.strings[key] = value.get<std::string>();
    }
    return true;
}

}  // namespace

std::optional<PreferenceData> PreferenceData::Parse(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() ||
        version->get<int64_t>() != formatVersion) {
        return std::nullopt;
    }
    PreferenceData data;
    const auto ints = document.find("ints");
    const auto strings = document.find("strings");
    if (ints == document.end() || strings == document.end()) return std::nullopt;
    if (!ReadInts(*ints, data) || !ReadStrings(*strings, data)) return std::nullopt;
    return data;
}

std::string PreferenceData::Serialize() const {
    nlohmann::json document = {{"version", formatVersion}, {"ints", ints}, {"strings", strings}};
    // Invalid UTF-8 in a stored text is written replaced rather than refused, so a save never fails
    // on what the game handed in.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace Platform
