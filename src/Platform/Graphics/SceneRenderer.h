#pragma once

#include "Platform/Core/Vector2.h"
#include "Platform/Graphics/DrawList.h"

namespace Platform {

class Scene;

// Turns the scene into one frame's draw list: the main camera's background, the sprites in
// sortingOrder, then the UI canvases (after their layout runs) in their drawing order.
class SceneRenderer {
  public:
    // `layOut` false: the canvases' layout is known to be current (the frame that just ended laid
    // it out), so it is not run again.
    static void Build(const Scene& scene, DrawList& list, bool layOut = true);

  private:
    static void AddSprites(const Scene& scene, Vector2 screen, DrawList& list);
    static void AddCanvases(const Scene& scene, Vector2 screen, DrawList& list, bool layOut = true);
};

}  // namespace Platform
