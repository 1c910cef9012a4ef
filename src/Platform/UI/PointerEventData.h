#pragma once

#include "Platform/Core/Handle.h"
#include "Platform/Core/Vector2.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// What a pointer handler is told: where the pointer is and where it went down, and on what.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Handle<GameObject> pointerPress;    // the object that took the press
    Handle<GameObject> pointerCurrent;  // the topmost UI object under the pointer now
};

}  // namespace Platform::UI
