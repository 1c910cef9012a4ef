#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextRun.h"
#include "Platform/Graphics/Texture.h"

namespace Platform {

class TextRasterizer;

// Lays out runs of text (rich text, or one plain run) in lines: at "\n", and, with a wrap width, at
// spaces and between Chinese characters so that no line is wider than it (a word longer than the
// width is broken between its characters). Runs of different sizes share a baseline per line.
class TextLayout {
  public:
    struct Options {
        int pixelSize = 14;              // of runs without a size tag
        float pixelsPerSizeUnit = 1.0f;  // what a size tag's unit is on screen
        int wrapWidth = 0;               // 0: no wrapping
        TextLineAlign align = TextLineAlign::Left;
    };

    // One measured piece on a line: a word, a space, a Chinese character.
    struct Piece {
        std::string text;
        TextStyle style;
        std::optional<Color> color;
        int pixelSize = 0;
        int x = 0;  // from the block's left edge
        int top = 0;
        int width = 0;
        int ascent = 0;
    };

    static TextLayout Build(const std::vector<TextRun>& runs, TextRasterizer& rasterizer,
                            const Options& options);

    int Width() const { return width; }
    int Height() const { return height; }
    int LineCount() const { return lines; }
    const std::vector<Piece>& Pieces() const { return pieces; }

    // RGBA: the coverage of every piece, white where a run has no colour of its own (a label tints
    // it), `plainColor` there instead when given.
    std::shared_ptr<Texture> Render(TextRasterizer& rasterizer,
                                    std::optional<Color> plainColor = std::nullopt) const;

  private:
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
    int lines = 0;
};

}  // namespace Platform
