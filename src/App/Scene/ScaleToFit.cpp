/*
 * Recomputes a node's scale from its own and its parent's rectangle, writing it only when it
 * differs.
 */
#include "App/Scene/ScaleToFit.h"

#include <algorithm>

#include "Platform/Core/Transform.h"
#include "Platform/UI/RectTransform.h"

namespace App::Scenes {

void ScaleToFit::Refresh() {
    auto* rect = GetComponent<Platform::UI::RectTransform>();
    const Platform::UI::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) return;
    const Platform::Rect own = rect->rect();
    const Platform::Rect room = parent->rect();
    // Keeps the divisions below from dividing by zero.
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    // An 860 by 1000 panel in a 1920 by 900 parent gets min(2.18, 0.852) = 0.852.
    const float scale = std::clamp(
        std::min((room.width - 2 * margin) / own.width, (room.height - 2 * margin) / own.height), 0.1f, 1.0f);
    const Platform::Vector3 current = transform().localScale();
    if (current.x == scale && current.y == scale) return;
    transform().SetLocalScale({scale, scale, current.z});
}

}  // namespace App::Scenes
