#pragma once

#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/UI/TextAnchor.h"

namespace Platform::UI {

class RectTransform;

// Spacing between a layout group's edges and its children.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Lines its active children up along one axis (horizontal or vertical) inside its padding, with
// `spacing` between them. When it controls a child's size on an axis the child gets its preferred
// size, or, when also forced to expand, an equal share of the free space (along the axis) or the
// whole inner size (across it). Children are anchored at the group's top-left corner.
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    bool IsVertical() const { return vertical; }
    // The children that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Positions and sizes the children for the group's current rectangle.
    void Arrange();

  protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}
    void Awake() override;

  private:
    bool vertical;
};

}  // namespace Platform::UI
