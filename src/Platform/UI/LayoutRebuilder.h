#pragma once

#include <string_view>

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Platform::UI {

class RectTransform;

// Runs the layout of a subtree now: from the top down, each content-size fitter sizes its node to
// its content (computed bottom-up), then each layout group places its children. Every frame lays
// out all canvases once, at its end (so the frame is drawn, and the next frame's input hit-tests,
// as laid out), and at its start when components were added since (a scene just built); code that
// needs the sizes within the same frame calls ForceRebuildLayoutImmediate.
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void RebuildAll(const Scene& scene);
    // The frame steps above, asked for by every canvas (once per runtime).
    static void InstallFrameSteps(Scene& scene);
    static constexpr std::string_view StepName = "UI layout";

  private:
    static void Rebuild(GameObject& object);
};

}  // namespace Platform::UI
