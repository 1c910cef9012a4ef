#include "Platform/Localization/LanguageTable.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

bool ReadSection(const nlohmann::json& document, const char* name,
                 std::map<std::string, std::string, std::less<>>& out) {
    const auto section = document.find(name);
    if (section == document.end()) return true;
    if (!section->is_object()) return false;
    for (const auto& [term, value] : section->items()) {
        if (!value.is_string()) return false;
        out[term] = value.get<std::string>();
    }
    return true;
}

}  // namespace

std::optional<LanguageTable> LanguageTable::Parse(std::string_view json) {
    const nlohmann::json document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    LanguageTable table;
    if (!ReadSection(document, "texts", table.texts) || !ReadSection(document, "sprites", table.sprites)) {
        return std::nullopt;
    }
    return table;
}

}  // namespace Platform
