#pragma once

#include <optional>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/TextStyle.h"

namespace Platform {

// A stretch of text with one look: its style, and a colour and a size when a tag set them (else the
// label's own).
struct TextRun {
    std::string text;
    TextStyle style;
    std::optional<Color> color;
    std::optional<int> size;  // in the label's font-size units
};

}  // namespace Platform
