#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Graphics/RichText.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/RectTransform.h"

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

std::vector<TextRun> RunsOf(const std::string& content, bool rich) {
    if (rich) return RichText::Parse(content);
    return {TextRun{content, {}, std::nullopt, std::nullopt}};
}

bool AnyColoured(const TextLayout& layout) {
    return std::any_of(layout.Pieces().begin(), layout.Pieces().end(),
                       [](const TextLayout::Piece& piece) { return piece.color.has_value(); });
}

}  // namespace

bool Text::NeedsLayout() const {
    return horizontalOverflow == HorizontalWrapMode::Wrap ||
           (supportRichText && content.find('<') != std::string::npos);
}

int Text::WrapWidthInUnits() const {
    if (horizontalOverflow != HorizontalWrapMode::Wrap) return 0;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    return rect ? std::max(1, static_cast<int>(std::floor(rect->rect().width))) : 0;
}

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
    const int wrapWidth = WrapWidthInUnits();
    if (measuredFont == &f && measuredSize == fontSize && measuredText == content &&
        measuredWrapWidth == wrapWidth) {
        return measured;
    }
    if (NeedsLayout()) {
        const TextLayout layout = TextLayout::Build(RunsOf(content, supportRichText), f.Rasterizer(),
                                                    {fontSize, 1.0f, wrapWidth, LineAlignOf(alignment)});
        measured = {static_cast<float>(layout.Width()), static_cast<float>(layout.Height())};
    } else {
        TextMetrics m = f.Measure(content, fontSize);
        measured = {static_cast<float>(m.width), static_cast<float>(m.height)};
    }
    measuredWrapWidth = wrapWidth;
    measuredText = content;
    measuredSize = fontSize;
    measuredFont = &f;
    return measured;
}

const Texture* Text::LaidOutAt(int pixelSize, float pixelScale, int wrapWidth, bool& coloured) {
    Font& f = ActiveFont();
    // A coloured run's texture holds the label's own colour too, so a change of it draws anew.
    if (cache && cachedLaidOut && cachedText == content && cachedSize == pixelSize && cachedFont == &f &&
        cachedAlignment == alignment && cachedWrapWidth == wrapWidth &&
        (!cachedColoured || cachedColor == color)) {
        coloured = cachedColoured;
        return cache.get();
    }
    const TextLayout layout = TextLayout::Build(RunsOf(content, supportRichText), f.Rasterizer(),
                                                {pixelSize, pixelScale, wrapWidth, LineAlignOf(alignment)});
    coloured = AnyColoured(layout);
    cache =
        layout.Render(f.Rasterizer(),
                      coloured ? std::optional<Color>(Color{color.r, color.g, color.b, 1.0f}) : std::nullopt);
    cachedText = content;
    cachedSize = pixelSize;
    cachedFont = &f;
    cachedAlignment = alignment;
    cachedWrapWidth = wrapWidth;
    cachedLaidOut = true;
    cachedColoured = coloured;
    cachedColor = color;
    return cache.get();
}

const Texture* Text::RenderedAt(int pixelSize) {
    Font& f = ActiveFont();
    if (cache && !cachedLaidOut && cachedText == content && cachedSize == pixelSize && cachedFont == &f &&
        cachedAlignment == alignment) {
        return cache.get();
    }
    cachedLaidOut = false;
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
    Rect screen = toScreen.ApplyRect(rect);
    bool coloured = false;
    const Texture* texture =
        NeedsLayout() ? LaidOutAt(pixelSize, pixelScale,
                                  horizontalOverflow == HorizontalWrapMode::Wrap
                                      ? std::max(1, static_cast<int>(std::floor(std::fabs(screen.width))))
                                      : 0,
                                  coloured)
                      : RenderedAt(pixelSize);
    if (texture->Width() == 0 || texture->Height() == 0) {
        return;
    }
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
    // With coloured runs the texture carries every colour itself; the label still fades and tints.
    c.color = coloured ? Color{tint.r, tint.g, tint.b, color.a * tint.a * alpha} : DrawColor(alpha);
    list.Add(c);
}

}  // namespace Platform::UI
