#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// Stable integer identities of state and trigger names (FNV-1a), computed once and shared.
class AnimatorHash {
  public:
    static constexpr int Of(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }
};

}  // namespace Platform
