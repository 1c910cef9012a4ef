#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Sprite.h"

// The gallery's few pictures, drawn at start-up.
namespace GalleryArt {

std::shared_ptr<Platform::Sprite> RoundedBox(Platform::Color fill, int width, int height, float radius);
// A switch knob: a disc at the left (off) or right (on) of a rounded track.
std::shared_ptr<Platform::Sprite> Switch(bool on);

inline constexpr Platform::Color Background = Platform::Color::FromBytes(32, 40, 56);
inline constexpr Platform::Color Card = Platform::Color::FromBytes(236, 226, 204);
inline constexpr Platform::Color Ink = Platform::Color::FromBytes(40, 30, 20);
inline constexpr Platform::Color Accent = Platform::Color::FromBytes(178, 34, 34);
inline constexpr Platform::Color Green = Platform::Color::FromBytes(60, 150, 90);
inline constexpr Platform::Color Bar = Platform::Color::FromBytes(70, 110, 170);

}  // namespace GalleryArt
