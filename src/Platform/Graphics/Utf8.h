#pragma once

#include <string_view>
#include <vector>

namespace Platform {

// Decodes UTF-8; malformed bytes become U+FFFD so outside text never stops a render.
class Utf8 {
  public:
    static std::vector<char32_t> Decode(std::string_view text);
};

}  // namespace Platform
