#include "Platform/UI/Image.h"

#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

Vector2 Image::PreferredSize() const {
    const auto& s = activeSprite();
    if (!s) {
        return {0, 0};
    }
    float unitsPerPixel = 100.0f / s->PixelsPerUnit();
    return {s->Rect().width * unitsPerPixel, s->Rect().height * unitsPerPixel};
}

void Image::SetNativeSize() {
    if (!activeSprite()) {
        return;
    }
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(PreferredSize());
    }
}

void Image::AppendDraw(const Affine2& toScreen, const Rect& rect, float alpha, float screenHeight,
                       DrawList& list) {
    DrawCommand c = QuadFor(toScreen, rect, screenHeight);
    c.color = DrawColor(alpha);
    if (const auto& s = activeSprite()) {
        c.texture = s->GetTexture().get();
        c.srcX = s->Rect().x;
        c.srcY = s->Rect().y;
        c.srcWidth = s->Rect().width;
        c.srcHeight = s->Rect().height;
    }
    list.Add(c);
}

}  // namespace Platform::UI
