#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// One language's translations: term to text, and term to the resource path of a sprite. As a
// packaged resource it is JSON: {"texts": {"btn_resume": "Resume"}, "sprites": {"img_win":
// "Sprites/win_en"}}.
struct LanguageTable {
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> sprites;

    // Empty when the text is not such a table.
    static std::optional<LanguageTable> Parse(std::string_view json);
};

}  // namespace Platform
