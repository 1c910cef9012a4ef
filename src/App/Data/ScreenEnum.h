#pragma once

#include <cstdint>

namespace App::Data {

// The three screens of the one scene.
enum class ScreenEnum : std::int32_t { Menu = 0, Game = 1, Settings = 2 };

}  // namespace App::Data
