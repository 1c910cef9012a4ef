#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenMetrics.h"

namespace Platform::UI {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
    // Layout groups and fitters are rebuilt as frame steps, so every host hit-tests and draws the
    // rectangles as laid out.
    LayoutRebuilder::InstallFrameSteps(scene());
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1.0f;
    }
    match = std::clamp(match, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    }
    return ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::ScreenSize() const {
    return ScreenMetrics::PixelSize(scene());
}

Rect Canvas::RootRect() const {
    Vector2 screen = ScreenSize();
    float s = scaleFactor();
    float w = screen.x / s;
    float h = screen.y / s;
    return {-w / 2, -h / 2, w, h};
}

Affine2 Canvas::RootToScreen() const {
    Vector2 screen = ScreenSize();
    float s = scaleFactor();
    return {s, s, screen.x / 2, screen.y / 2};
}

bool Canvas::IsRoot(const GameObject& object) {
    for (Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        if (up->gameObject().GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

}  // namespace Platform::UI
