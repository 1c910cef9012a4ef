#pragma once

#include <functional>
#include <string_view>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"

namespace Platform {

// Procedural art: anti-aliased shapes and text drawn into a texture, so the board, the pieces and
// the buttons can be made at start-up without image files. Coordinates are texture pixels with
// the origin at the top-left corner; pixel (x, y) covers [x, x+1) x [y, y+1).
class TexturePainter {
  public:
    explicit TexturePainter(Texture& target) : target(target) {}

    void FillRect(float x, float y, float width, float height, Color color);
    void StrokeRect(float x, float y, float width, float height, float thickness, Color color);
    void FillRoundedRect(float x, float y, float width, float height, float radius, Color color);
    void StrokeRoundedRect(float x, float y, float width, float height, float radius, float thickness,
                           Color color);
    void FillCircle(float centerX, float centerY, float radius, Color color);
    void StrokeCircle(float centerX, float centerY, float radius, float thickness, Color color);
    void Line(float x0, float y0, float x1, float y1, float thickness, Color color);

    // Text with its top-left corner at (x, y).
    void DrawText(std::string_view utf8, Font& font, int pixelSize, float x, float y, Color color);
    // Text whose block is centred on (centerX, centerY), lines centred.
    void DrawTextCentered(std::string_view utf8, Font& font, int pixelSize, float centerX, float centerY,
                          Color color);

    // Source-over blend of one straight-alpha colour into a pixel with the given coverage.
    static void BlendPixel(uint8_t* pixel, Color color, float coverage);

  private:
    using Distance = std::function<float(float, float)>;
    // Shades every pixel of the box by the signed distance of its centre to the shape's edge.
    void FillDistance(float minX, float minY, float maxX, float maxY, const Distance& distance, Color color);
    void BlitMask(const AlphaMask& mask, int left, int top, Color color);

    Texture& target;
};

}  // namespace Platform
