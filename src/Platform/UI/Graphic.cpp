#include "Platform/UI/Graphic.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color * tint;
    c.a *= alpha;
    return c;
}

DrawCommand Graphic::QuadFor(const Affine2& toScreen, const Rect& rect, float screenHeight) {
    Rect r = toScreen.ApplyRect(rect);
    DrawCommand c;
    c.x = r.x;
    c.y = screenHeight - r.yMax();
    c.width = r.width;
    c.height = r.height;
    c.flipX = toScreen.scaleX < 0;
    c.flipY = toScreen.scaleY < 0;
    return c;
}

}  // namespace Platform::UI
