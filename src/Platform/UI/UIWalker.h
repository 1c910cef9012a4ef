#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Rect.h"
#include "Platform/UI/Affine2.h"

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Platform::UI {

class Canvas;
class RectTransform;

// One active UI node as the walk reaches it, with what its ancestors give it.
struct UINode {
    GameObject* object = nullptr;
    Affine2 toScreen;
    Rect rect;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// Visits the active nodes of every root canvas in drawing order: canvases by sortingOrder (then
// creation), each subtree depth first with parents before children and siblings in order, so a
// later node lies on top of an earlier one.
class UIWalker {
  public:
    using Visitor = std::function<void(const UINode&)>;
    static void Walk(const Scene& scene, const Visitor& visit);
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

  private:
    static void WalkNode(GameObject& object, const UINode& parent, const Visitor& visit);
};

}  // namespace Platform::UI
