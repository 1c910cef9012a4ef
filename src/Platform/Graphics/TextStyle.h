#pragma once

namespace Platform {

// How a run of text is drawn beyond its size: what a rasterizer can vary per run.
struct TextStyle {
    bool bold = false;
    constexpr bool operator==(const TextStyle&) const = default;
};

}  // namespace Platform
