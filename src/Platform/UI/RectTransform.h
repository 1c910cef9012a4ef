#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Rect.h"
#include "Platform/Core/Vector2.h"
#include "Platform/UI/Affine2.h"

namespace Platform::UI {

// The layout rectangle of a UI node. Its anchors are fractions of the parent's rectangle; the
// anchored position is the pivot's offset from the anchor reference point; sizeDelta is what the
// size adds to the distance between the anchors. The object's transform contributes its local
// scale (around the pivot); its local position is not used by UI nodes.
class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(Vector2 v) { minAnchor = v; }
    Vector2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(Vector2 v) { maxAnchor = v; }
    Vector2 pivot() const { return pivotPoint; }
    void SetPivot(Vector2 v) { pivotPoint = v; }
    Vector2 anchoredPosition() const { return position; }
    void SetAnchoredPosition(Vector2 v) { position = v; }
    Vector2 sizeDelta() const { return delta; }
    void SetSizeDelta(Vector2 v) { delta = v; }

    // Lower-left and upper-right corners relative to the anchors; setting one keeps the other.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // Anchors, pivot and size in one call, the usual way to place a node in code.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);
    // Stretches over the whole parent with the given insets (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});

    // The rectangle in the node's own space: the pivot is the origin.
    Rect rect() const;
    Vector2 size() const { return Vector2{rect().width, rect().height}; }

    // Where this node is on the screen (pixels, origin bottom-left), after every parent's layout
    // and scale and the canvas's scale factor.
    Affine2 LocalToScreen() const;
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The parent's layout rectangle, or null at a canvas root.
    RectTransform* ParentRect() const;

    // The node's own map given its parent's map and rectangle (used by walkers of the UI tree).
    Affine2 ChildAffine(const Affine2& parentToScreen, const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;

  private:
    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 position{};
    Vector2 delta{100.0f, 100.0f};
};

}  // namespace Platform::UI
