#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/HorizontalWrapMode.h"
#include "Platform/UI/TextAnchor.h"

namespace Platform::UI {

// A text label (UTF-8; Latin and Chinese alike), lines split at "\n" and, with horizontalOverflow
// = Wrap, wherever a line would leave its rectangle; placed in its rectangle by its alignment. With
// supportRichText the tags <b>, <color=...> and <size=N> (RichText) style parts of it. Glyphs are
// rasterized at the on-screen pixel size and cached until what they show changes.
class Text : public Graphic {
  public:
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }

    Font& ActiveFont() const;
    void AppendDraw(const Affine2& toScreen, const Rect& rect, float alpha, float screenHeight,
                    DrawList& list) override;
    Vector2 PreferredSize() const override;

  private:
    // Plain text without wrapping takes the short way (one mask, tinted); anything else is laid out.
    bool NeedsLayout() const;
    const Texture* RenderedAt(int pixelSize);
    const Texture* LaidOutAt(int pixelSize, float pixelScale, int wrapWidth, bool& coloured);
    int WrapWidthInUnits() const;

    std::string content;
    // Layout asks for the preferred size several times a frame; measuring means shaping the text.
    mutable std::string measuredText;
    mutable int measuredSize = 0;
    mutable const Font* measuredFont = nullptr;
    mutable Vector2 measured;
    std::shared_ptr<Texture> cache;
    std::string cachedText;
    int cachedSize = 0;
    const Font* cachedFont = nullptr;
    TextAnchor cachedAlignment = TextAnchor::UpperLeft;
    int cachedWrapWidth = 0;
    bool cachedLaidOut = false;
    bool cachedColoured = false;
    Color cachedColor;
    mutable int measuredWrapWidth = 0;
};

}  // namespace Platform::UI
