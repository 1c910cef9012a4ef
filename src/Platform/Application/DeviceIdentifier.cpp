#include "Platform/Application/DeviceIdentifier.h"

#include <random>

namespace Platform {

std::string DeviceIdentifier::Generate() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        uint32_t bits = entropy();
        for (int i = 0; i < 8; ++i, bits >>= 4)
            id += digits[bits & 0xF];
    }
    return id;
}

bool DeviceIdentifier::IsWellFormed(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace Platform
