#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Rect.h"
#include "Platform/Core/Vector2.h"
#include "Platform/UI/Affine2.h"

namespace Platform::UI {

// A screen-space UI root. Its own layout rectangle covers the screen; with ScaleWithScreenSize
// the UI is authored for `referenceResolution` and scaled to the screen, blending between fitting
// the width (match 0) and the height (match 1) logarithmically, so a portrait layout keeps its
// proportions on phones of other shapes. Canvases draw over the world, in sortingOrder.
class Canvas : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    float scaleFactor() const;
    Vector2 ScreenSize() const;
    // The canvas's rectangle in UI units, pivot at its centre.
    Rect RootRect() const;
    Affine2 RootToScreen() const;

    // True when no ancestor of `object` carries a canvas (nested canvases lay out as plain nodes).
    static bool IsRoot(const GameObject& object);
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);

  protected:
    void Awake() override;
};

}  // namespace Platform::UI
