#pragma once

#include "Platform/Core/Vector2.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the lower left
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Platform
