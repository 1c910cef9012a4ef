#pragma once

namespace Platform {

// How far something covers each edge of the screen (a notch, a home bar, rounded corners).
struct EdgeInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    constexpr EdgeInsets Scaled(float factor) const {
        return {top * factor, bottom * factor, left * factor, right * factor};
    }
    constexpr bool operator==(const EdgeInsets&) const = default;
};

}  // namespace Platform
