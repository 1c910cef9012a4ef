#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/TextAnchor.h"

namespace Platform::UI {

// A text label (UTF-8; Latin and Chinese alike), lines split at "\n", placed in its rectangle by
// its alignment. Glyphs are rasterized at the on-screen pixel size and cached until the text, the
// size or the font changes.
class Text : public Graphic {
  public:
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }

    Font& ActiveFont() const;
    void AppendDraw(const Affine2& toScreen, const Rect& rect, float alpha, float screenHeight,
                    DrawList& list) override;
    Vector2 PreferredSize() const override;

  private:
    const Texture* RenderedAt(int pixelSize);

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
};

}  // namespace Platform::UI
