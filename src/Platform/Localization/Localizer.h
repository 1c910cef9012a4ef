#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Localization/LanguageTable.h"

namespace Platform {

class ResourceRegistry;
class Sprite;

// Translates localized terms for one runtime. Languages are codes such as "en" or "zh"; the current
// one is the override when it has a table, else the device's language when it has one, else the
// fallback language. A term missing from the current table gives the term itself and a warning.
class Localizer {
  public:
    explicit Localizer(const ResourceRegistry& resources) : resources(resources) {}

    void AddLanguage(std::string code, LanguageTable table);
    // Reads the table from the text resource at `resourcePath`; false (and an error line) when it
    // is missing or malformed.
    bool LoadLanguage(std::string code, std::string_view resourcePath);
    bool HasLanguage(std::string_view code) const;

    // A locale such as "zh_CN" or "en-US"; its language part chooses.
    void SetDeviceLocale(std::string_view locale);
    void SetLanguageOverride(std::optional<std::string> code);
    void SetFallbackLanguage(std::string code);
    const std::string& CurrentLanguage() const { return current; }

    std::string GetText(std::string_view term) const;
    std::shared_ptr<Sprite> GetSprite(std::string_view term) const;

    // Raised whenever the current language changes, so that shown texts can refresh.
    Event<> OnLanguageChanged;

  private:
    void Choose();
    const LanguageTable* CurrentTable() const;

    const ResourceRegistry& resources;
    std::map<std::string, LanguageTable, std::less<>> tables;
    std::string deviceLanguage;
    std::optional<std::string> languageOverride;
    std::string fallback = "en";
    std::string current;
};

}  // namespace Platform
