#pragma once

#include <cstdint>

namespace OrvoFramework {

enum class TargetFramerateEnum : int32_t {
    NOT_FIXED = 0,
    FPS_30 = 1,
    FPS_60 = 2,
};

}  // namespace OrvoFramework
