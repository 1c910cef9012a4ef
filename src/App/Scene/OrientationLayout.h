#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Vector2.h"
#include "Platform/UI/RectTransform.h"

namespace App::Scenes {

// One node's layout rectangle as an authoring tool's inspector shows it.
struct Placement {
    Platform::Vector2 anchorMin{0.5f, 0.5f};
    Platform::Vector2 anchorMax{0.5f, 0.5f};
    Platform::Vector2 pivot{0.5f, 0.5f};
    Platform::Vector2 anchoredPosition;
    Platform::Vector2 sizeDelta;

    static Placement Of(const Platform::UI::RectTransform& rect);
    void ApplyTo(Platform::UI::RectTransform& rect) const;
};

// A screen's second layout for a phone held sideways: each node added here has its placement as
// authored (upright) and one for landscape, and the one that fits the screen's shape is applied
// whenever the screen turns (a rotated phone, a resized window). Changes beyond placements (a
// panel's sprite for its new shape) go to OnOrientation.
class OrientationLayout : public Platform::Component {
  public:
    // Keeps the node's current placement as the upright one.
    void Add(Platform::UI::RectTransform& rect, const Placement& landscape);
    // Called with true when the screen turns landscape, false when it turns upright (and once at
    // the first frame).
    std::vector<std::function<void(bool landscape)>> OnOrientation;

    static bool IsLandscape();
    bool Landscape() const { return applied == 1; }

    // Applies the layout for the screen now (tests, and a scene built while the screen is turned).
    void Refresh();

  protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    struct Entry {
        Platform::Handle<Platform::UI::RectTransform> rect;
        Placement upright;
        Placement landscape;
    };
    std::vector<Entry> entries;
    int applied = -1;  // -1: not yet, 0: upright, 1: landscape
};

}  // namespace App::Scenes
