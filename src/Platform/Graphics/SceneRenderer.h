#pragma once

#include "Platform/Core/Vector2.h"
#include "Platform/Graphics/DrawList.h"

namespace Platform {

class Scene;

// Turns the scene into one frame's draw list: the main camera's background, the sprites in
// sortingOrder, then the UI canvases (after their layout runs) in their drawing order.
class SceneRenderer {
  public:
    static void Build(const Scene& scene, DrawList& list);

  private:
    static void AddSprites(const Scene& scene, Vector2 screen, DrawList& list);
    static void AddCanvases(const Scene& scene, Vector2 screen, DrawList& list);
};

}  // namespace Platform
