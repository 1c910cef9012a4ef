#include "Platform/Localization/Localizer.h"

#include <cctype>

#include "Platform/Log/Log.h"
#include "Platform/Resources/ResourceRegistry.h"

namespace Platform {
namespace {

std::string LanguageOf(std::string_view locale) {
    std::string language(locale.substr(0, locale.find_first_of("_-.@")));
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

}  // namespace

void Localizer::AddLanguage(std::string code, LanguageTable table) {
    tables[std::move(code)] = std::move(table);
    Choose();
}

bool Localizer::LoadLanguage(std::string code, std::string_view resourcePath) {
    const std::optional<std::string_view> text = resources.FindText(resourcePath);
    if (!text) {
        Log::Error("Localization: no translation table at " + std::string(resourcePath));
        return false;
    }
    std::optional<LanguageTable> table = LanguageTable::Parse(*text);
    if (!table) {
        Log::Error("Localization: " + std::string(resourcePath) + " is not a valid translation table");
        return false;
    }
    AddLanguage(std::move(code), std::move(*table));
    return true;
}

bool Localizer::HasLanguage(std::string_view code) const {
    return tables.find(code) != tables.end();
}

void Localizer::SetDeviceLocale(std::string_view locale) {
    deviceLanguage = LanguageOf(locale);
    Choose();
}

void Localizer::SetLanguageOverride(std::optional<std::string> code) {
    languageOverride = std::move(code);
    Choose();
}

void Localizer::SetFallbackLanguage(std::string code) {
    fallback = std::move(code);
    Choose();
}

void Localizer::Choose() {
    std::string chosen = fallback;
    if (languageOverride && HasLanguage(*languageOverride)) {
        chosen = *languageOverride;
    } else if (!deviceLanguage.empty() && HasLanguage(deviceLanguage)) {
        chosen = deviceLanguage;
    }
    if (chosen == current) return;
    current = std::move(chosen);
    OnLanguageChanged.Invoke();
}

const LanguageTable* Localizer::CurrentTable() const {
    const auto found = tables.find(current);
    return found != tables.end() ? &found->second : nullptr;
}

std::string Localizer::GetText(std::string_view term) const {
    if (const LanguageTable* table = CurrentTable()) {
        if (const auto found = table->texts.find(term); found != table->texts.end()) return found->second;
    }
    Log::Warning("Localization: no text for term '" + std::string(term) + "' in language '" + current + "'");
    return std::string(term);
}

std::shared_ptr<Sprite> Localizer::GetSprite(std::string_view term) const {
    const LanguageTable* table = CurrentTable();
    const auto found = table != nullptr ? table->sprites.find(term) : decltype(table->sprites.end()){};
    if (table == nullptr || found == table->sprites.end()) {
        Log::Warning("Localization: no sprite for term '" + std::string(term) + "' in language '" + current +
                     "'");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite = resources.FindSprite(found->second);
    if (!sprite)
        Log::Warning("Localization: term '" + std::string(term) + "' names a missing sprite " +
                     found->second);
    return sprite;
}

}  // namespace Platform
