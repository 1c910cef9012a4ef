#pragma once

#include "Platform/Core/Vector2.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// The sizes a node asks of the layout (UI units), from its layout element, its layout group's
// children or its graphic; computed bottom-up on demand.
class LayoutUtility {
  public:
    struct Sizes {
        Vector2 min;
        Vector2 preferred;
        Vector2 flexible;
    };

    static Sizes Of(const GameObject& object);
    static float Preferred(const GameObject& object, int axis);
};

}  // namespace Platform::UI
