#pragma once

#include <optional>
#include <string_view>

#include "Platform/Graphics/Color.h"

namespace OrvoFramework {

class ColorUtils {
  public:
    // HTML-style hexadecimal colour: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (any case); the "#"
    // is added when the text has none. Text that is not such a colour gives transparent black
    // (0, 0, 0, 0), so a bad setting shows nothing rather than a wrong colour.
    static Platform::Color ColorFromString(std::string_view colorString);
    // The same, but says when the text is not a colour.
    static std::optional<Platform::Color> TryColorFromString(std::string_view colorString);
};

}  // namespace OrvoFramework
