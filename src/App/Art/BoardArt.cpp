#include "App/Art/BoardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Art/ArtPalette.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace App::Art {

namespace {

using Platform::Color;

// Smooth value noise from an integer hash, for the wood's slow colour changes.
float Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float ValueNoise(float x, float y) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float top = Hash(ix, iy) + (Hash(ix + 1, iy) - Hash(ix, iy)) * sx;
    const float bottom = Hash(ix, iy + 1) + (Hash(ix + 1, iy + 1) - Hash(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// The slowly varying part of the grain (its bend and the broad tone) sampled every few pixels and
// interpolated: it changes over tenths of a world unit, and a high-density board has a million pixels.
class SlowField {
  public:
    static constexpr int STEP = 8;

    SlowField(int width, int height, float scale) : columns(width / STEP + 2), rows(height / STEP + 2) {
        bend.resize(static_cast<std::size_t>(columns * rows));
        tone.resize(bend.size());
        for (int gy = 0; gy < rows; ++gy) {
            for (int gx = 0; gx < columns; ++gx) {
                const float wx = static_cast<float>(gx * STEP) * scale;
                const float wy = static_cast<float>(gy * STEP) * scale;
                const std::size_t i = static_cast<std::size_t>(gy * columns + gx);
                bend[i] = ValueNoise(wx * 0.9f, wy * 1.4f) * 4.0f + ValueNoise(wx * 2.5f, wy * 4.0f) * 0.8f;
                tone[i] = ValueNoise(wx * 0.7f + 11.0f, wy * 0.5f);
            }
        }
    }

    // Bend and tone at pixel (x, y).
    std::pair<float, float> At(int x, int y) const {
        const int gx = x / STEP;
        const int gy = y / STEP;
        const float fx = static_cast<float>(x % STEP) / STEP;
        const float fy = static_cast<float>(y % STEP) / STEP;
        const auto lerp = [&](const std::vector<float>& field) {
            const std::size_t i = static_cast<std::size_t>(gy * columns + gx);
            const float top = field[i] + (field[i + 1] - field[i]) * fx;
            const std::size_t j = i + static_cast<std::size_t>(columns);
            const float bottom = field[j] + (field[j + 1] - field[j]) * fx;
            return top + (bottom - top) * fy;
        };
        return {lerp(bend), lerp(tone)};
    }

  private:
    int columns;
    int rows;
    std::vector<float> bend;
    std::vector<float> tone;
};

// Long grain lines along the board's width, bent by noise, with a soft vignette towards the edges.
void PaintWood(Platform::Texture& texture, float pixelsPerUnit) {
    const int width = texture.Width();
    const int height = texture.Height();
    std::uint8_t* pixels = texture.MutableData();
    const float scale = 1.0f / pixelsPerUnit;
    const SlowField slow(width, height, scale);
    // The wood's 256 shades between its light and dark colour, as bytes.
    std::array<Platform::Color32, 256> shades;
    for (std::size_t i = 0; i < shades.size(); ++i) {
        shades[i] = Platform::Color32::From(
            Mix(ArtPalette::WoodLight, ArtPalette::WoodDark, static_cast<float>(i) / 255.0f));
    }
    constexpr float RIM = 0.07f;
    constexpr float RIM_LIGHT = 0.014f;
    const Platform::Color32 rim = Platform::Color32::From(ArtPalette::WoodEdge);
    const float boardWidth = static_cast<float>(width) * scale;
    const float boardHeight = static_cast<float>(height) * scale;
    for (int y = 0; y < height; ++y) {
        const float wy = static_cast<float>(y) * scale;
        const float edgeY = std::min(wy, boardHeight - wy);
        std::uint8_t* p = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x, p += 4) {
            const float wx = static_cast<float>(x) * scale;
            const auto [bend, tone] = slow.At(x, y);
            const float rings = 0.5f + 0.5f * std::sin((wy * 7.0f + bend) * 3.14159f);
            const float rings2 = rings * rings;
            const float fine = ValueNoise(wx * 3.0f, wy * 45.0f);
            float t = 0.42f * rings2 * rings2 + 0.22f * fine + 0.25f * tone;
            const float edge = std::min(std::min(wx, boardWidth - wx), edgeY);
            t += 0.35f * std::max(0.0f, 0.35f - edge);
            Platform::Color32 c = shades[static_cast<std::size_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f)];
            // A darker rim with a light inner edge, so that the board reads as a thick plank.
            if (edge < RIM) {
                c = rim;
            } else if (edge < RIM + RIM_LIGHT) {
                c = {static_cast<std::uint8_t>((c.r + 255) / 2), static_cast<std::uint8_t>((c.g + 238) / 2),
                     static_cast<std::uint8_t>((c.b + 200) / 2), 255};
            }
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    texture.MarkChanged();
}

struct Grid {
    float left;
    float top;
    float step;
    float X(int column) const { return left + step * static_cast<float>(column); }
    // Row 0 (Red's home row) is at the bottom of the picture.
    float Y(int row) const { return top + step * static_cast<float>(9 - row); }
};

// The small corner marks around a cannon or soldier point; none on the side that lies off the grid.
void PointMark(Platform::TexturePainter& painter, const Grid& grid, int row, int column, float line) {
    const float gap = grid.step * 0.09f;
    const float arm = grid.step * 0.17f;
    const float cx = grid.X(column);
    const float cy = grid.Y(row);
    for (const int sx : {-1, 1}) {
        if ((sx < 0 && column == 0) || (sx > 0 && column == 8)) continue;
        for (const int sy : {-1, 1}) {
            const float x = cx + static_cast<float>(sx) * gap;
            const float y = cy + static_cast<float>(sy) * gap;
            painter.Line(x, y, x + static_cast<float>(sx) * arm, y, line, ArtPalette::Ink);
            painter.Line(x, y, x, y + static_cast<float>(sy) * arm, line, ArtPalette::Ink);
        }
    }
}

void PaintGrid(Platform::TexturePainter& painter, const Grid& grid, float pixelsPerUnit) {
    const float line = std::max(1.0f, pixelsPerUnit * 0.018f);
    const float frame = std::max(2.0f, pixelsPerUnit * 0.045f);
    const float frameGap = pixelsPerUnit * 0.12f;
    const Color ink = ArtPalette::Ink;
    for (int row = 0; row <= 9; ++row) {
        painter.Line(grid.X(0), grid.Y(row), grid.X(8), grid.Y(row), line, ink);
    }
    for (int column = 0; column <= 8; ++column) {
        const bool edge = column == 0 || column == 8;
        if (edge) {
            painter.Line(grid.X(column), grid.Y(0), grid.X(column), grid.Y(9), line, ink);
            continue;
        }
        painter.Line(grid.X(column), grid.Y(0), grid.X(column), grid.Y(4), line, ink);
        painter.Line(grid.X(column), grid.Y(5), grid.X(column), grid.Y(9), line, ink);
    }
    for (const int base : {0, 7}) {
        painter.Line(grid.X(3), grid.Y(base), grid.X(5), grid.Y(base + 2), line, ink);
        painter.Line(grid.X(5), grid.Y(base), grid.X(3), grid.Y(base + 2), line, ink);
    }
    const float width = grid.step * 8;
    const float height = grid.step * 9;
    // Four thin boxes rather than one stroked rectangle, whose distance test would visit every pixel.
    const float x0 = grid.left - frameGap;
    const float y0 = grid.top - frameGap;
    const float x1 = grid.left + width + frameGap;
    const float y1 = grid.top + height + frameGap;
    painter.Line(x0, y0, x1, y0, frame, ink);
    painter.Line(x0, y1, x1, y1, frame, ink);
    painter.Line(x0, y0, x0, y1, frame, ink);
    painter.Line(x1, y0, x1, y1, frame, ink);
    for (const int column : {1, 7}) {
        PointMark(painter, grid, 2, column, line);
        PointMark(painter, grid, 7, column, line);
    }
    for (int column = 0; column <= 8; column += 2) {
        PointMark(painter, grid, 3, column, line);
        PointMark(painter, grid, 6, column, line);
    }
}

void PaintRiver(Platform::TexturePainter& painter, const Grid& grid) {
    std::shared_ptr<Platform::Font> font = Platform::Font::Default();
    if (!font) return;
    const int size = static_cast<int>(grid.step * 0.62f);
    const float y = (grid.Y(4) + grid.Y(5)) * 0.5f;
    painter.DrawTextCentered("楚", *font, size, grid.X(1) + grid.step * 0.5f, y, ArtPalette::RiverInk);
    painter.DrawTextCentered("河", *font, size, grid.X(2) + grid.step * 0.5f, y, ArtPalette::RiverInk);
    painter.DrawTextCentered("漢", *font, size, grid.X(5) + grid.step * 0.5f, y, ArtPalette::RiverInk);
    painter.DrawTextCentered("界", *font, size, grid.X(6) + grid.step * 0.5f, y, ArtPalette::RiverInk);
}

}  // namespace

std::shared_ptr<Platform::Sprite> BoardArt::Build(float pixelsPerUnit) {
    const float step = ArtPalette::SQUARE * pixelsPerUnit;
    const float margin = ArtPalette::MARGIN * pixelsPerUnit;
    const int width = static_cast<int>(std::ceil(step * 8 + 2 * margin));
    const int height = static_cast<int>(std::ceil(step * 9 + 2 * margin));
    auto texture = Platform::Texture::Create(width, height);
    PaintWood(*texture, pixelsPerUnit);
    Platform::TexturePainter painter(*texture);
    const Grid grid{(static_cast<float>(width) - step * 8) * 0.5f,
                    (static_cast<float>(height) - step * 9) * 0.5f, step};
    PaintGrid(painter, grid, pixelsPerUnit);
    PaintRiver(painter, grid);
    return Platform::Sprite::Create(texture, pixelsPerUnit, "Board");
}

}  // namespace App::Art
