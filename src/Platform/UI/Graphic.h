#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Rect.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/DrawList.h"
#include "Platform/UI/Affine2.h"

namespace Platform::UI {

// Something a UI node draws: an image or a text. `tint` is the control state's colour (pressed,
// disabled) that a selectable sets on its target graphic, on top of the authored colour.
class Graphic : public Component {
  public:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;

    // Appends the graphic's quads for a node at `toScreen` with rectangle `rect`, faded by `alpha`.
    virtual void AppendDraw(const Affine2& toScreen, const Rect& rect, float alpha, float screenHeight,
                            DrawList& list) = 0;
    // The size the graphic wants in UI units (for layout groups and fitters).
    virtual Vector2 PreferredSize() const { return {0, 0}; }

    Color DrawColor(float alpha) const;
    // A quad covering `rect` (mapped through toScreen) in draw-list coordinates (top-left origin).
    static DrawCommand QuadFor(const Affine2& toScreen, const Rect& rect, float screenHeight);

  protected:
    void Awake() override;
};

}  // namespace Platform::UI
