#pragma once

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Platform::UI {

class RectTransform;

// Runs the layout of a subtree now: from the top down, each content-size fitter sizes its node to
// its content (computed bottom-up), then each layout group places its children. The renderer
// runs it over every canvas at the start of each frame (before input is hit-tested) and again
// before drawing; code that needs the sizes within the same frame calls
// ForceRebuildLayoutImmediate.
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void RebuildAll(const Scene& scene);

  private:
    static void Rebuild(GameObject& object);
};

}  // namespace Platform::UI
