#pragma once

#include <string_view>
#include <vector>

#include "Platform/Graphics/TextRun.h"

namespace Platform {

// The small set of rich-text tags labels understand: <b>...</b>, <color=#RRGGBB>, <color=#RRGGBBAA>
// or <color=red> (black, white, red, green, blue, yellow, orange, grey) ... </color>, and
// <size=N>...</size> (1 to 500, in font-size units). Tags nest. Anything else, a closing tag with
// nothing open or a tag with a bad value, is ordinary text; an open tag lasts to the end.
class RichText {
  public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without the tags Parse understands.
    static std::string StripTags(std::string_view text);
};

}  // namespace Platform
