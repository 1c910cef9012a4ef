#include "Platform/UI/Text.h"

#include <cmath>

namespace Platform::UI {

namespace {

TextLineAlign LineAlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextLineAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextLineAlign::Right;
        default:
            return TextLineAlign::Left;
    }
}

// 0 = left/bottom, 0.5 = centre, 1 = right/top.
float HorizontalFraction(TextAnchor a) {
    TextLineAlign line = LineAlignOf(a);
    return line == TextLineAlign::Left ? 0.0f : (line == TextLineAlign::Center ? 0.5f : 1.0f);
}

float VerticalFraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 0.0f;
    }
}

}  // namespace

Font& Text::ActiveFont() const {
    if (font) {
        return *font;
    }
    return *Font::Default();
}

Vector2 Text::PreferredSize() const {
    if (content.empty()) {
        return {0, 0};
    }
    Font& f = ActiveFont();
    if (measuredFont == &f && measuredSize == fontSize && measuredText == content) {
        return measured;
    }
    TextMetrics m = f.Measure(content, fontSize);
    measured = {static_cast<float>(m.width), static_cast<float>(m.height)};
    measuredText = content;
    measuredSize = fontSize;
    measuredFont = &f;
    return measured;
}

const Texture* Text::RenderedAt(int pixelSize) {
    Font& f = ActiveFont();
    if (cache && cachedText == content && cachedSize == pixelSize && cachedFont == &f &&
        cachedAlignment == alignment) {
        return cache.get();
    }
    AlphaMask mask = f.Render(content, pixelSize, LineAlignOf(alignment));
    cache = Texture::Create(mask.width, mask.height);
    uint8_t* data = cache->MutableData();
    for (size_t i = 0; i < mask.alpha.size(); ++i) {
        data[i * 4] = data[i * 4 + 1] = data[i * 4 + 2] = 255;
        data[i * 4 + 3] = mask.alpha[i];
    }
    cachedText = content;
    cachedSize = pixelSize;
    cachedFont = &f;
    cachedAlignment = alignment;
    return cache.get();
}

void Text::AppendDraw(const Affine2& toScreen, const Rect& rect, float alpha, float screenHeight,
                      DrawList& list) {
    if (content.empty()) {
        return;
    }
    float pixelScale = std::fabs(toScreen.scaleY);
    int pixelSize = static_cast<int>(std::lround(fontSize * pixelScale));
    if (pixelSize <= 0) {
        return;
    }
    const Texture* texture = RenderedAt(pixelSize);
    if (texture->Width() == 0 || texture->Height() == 0) {
        return;
    }
    Rect screen = toScreen.ApplyRect(rect);
    float w = static_cast<float>(texture->Width());
    float h = static_cast<float>(texture->Height());
    float left = screen.x + (screen.width - w) * HorizontalFraction(alignment);
    float bottom = screen.y + (screen.height - h) * VerticalFraction(alignment);
    DrawCommand c;
    c.texture = texture;
    c.srcWidth = w;
    c.srcHeight = h;
    c.x = std::round(left);
    c.y = std::round(screenHeight - (bottom + h));
    c.width = w;
    c.height = h;
    c.flipX = toScreen.scaleX < 0;
    c.flipY = toScreen.scaleY < 0;
    c.color = DrawColor(alpha);
    list.Add(c);
}

}  // namespace Platform::UI
