#pragma once

#include "Platform/Core/Component.h"

namespace Platform::UI {

// An alpha group: its alpha multiplies into everything drawn in its subtree; when not
// interactable no control in the subtree reacts; when it does not block touches nothing in the
// subtree is hit by the pointer (touches fall through to what lies below).
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values of every active group from `object` up to the first that ignores its parents.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace Platform::UI
