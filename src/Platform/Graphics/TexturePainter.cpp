#include "Platform/Graphics/TexturePainter.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

float RoundedBoxDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
    radius = std::min({radius, halfW, halfH});
    float qx = std::fabs(px - cx) - (halfW - radius);
    float qy = std::fabs(py - cy) - (halfH - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0;
    float dy = y1 - y0;
    float lengthSq = dx * dx + dy * dy;
    float t = lengthSq > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

}  // namespace

void TexturePainter::BlendPixel(uint8_t* pixel, Color color, float coverage) {
    float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) {
        return;
    }
    float da = pixel[3] / 255.0f;
    float outA = sa + da * (1.0f - sa);
    auto channel = [&](float src, uint8_t dst) {
        float value = (src * sa + (dst / 255.0f) * da * (1.0f - sa)) / outA;
        return Color32::ToByte(value);
    };
    pixel[0] = channel(color.r, pixel[0]);
    pixel[1] = channel(color.g, pixel[1]);
    pixel[2] = channel(color.b, pixel[2]);
    pixel[3] = Color32::ToByte(outA);
}

void TexturePainter::FillDistance(float minX, float minY, float maxX, float maxY, const Distance& distance,
                                  Color color) {
    int x0 = std::max(0, static_cast<int>(std::floor(minX - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY - 1)));
    int x1 = std::min(target.Width(), static_cast<int>(std::ceil(maxX + 1)));
    int y1 = std::min(target.Height(), static_cast<int>(std::ceil(maxY + 1)));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    uint8_t* data = target.MutableData();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            if (coverage > 0) {
                BlendPixel(&data[(static_cast<size_t>(y) * target.Width() + x) * 4], color, coverage);
            }
        }
    }
}

void TexturePainter::FillRect(float x, float y, float width, float height, Color color) {
    FillRoundedRect(x, y, width, height, 0.0f, color);
}

void TexturePainter::StrokeRect(float x, float y, float width, float height, float thickness, Color color) {
    StrokeRoundedRect(x, y, width, height, 0.0f, thickness, color);
}

void TexturePainter::FillRoundedRect(float x, float y, float width, float height, float radius, Color color) {
    float cx = x + width / 2;
    float cy = y + height / 2;
    FillDistance(
        x, y, x + width, y + height,
        [=](float px, float py) { return RoundedBoxDistance(px, py, cx, cy, width / 2, height / 2, radius); },
        color);
}

void TexturePainter::StrokeRoundedRect(float x, float y, float width, float height, float radius,
                                       float thickness, Color color) {
    float cx = x + width / 2;
    float cy = y + height / 2;
    float half = thickness / 2;
    FillDistance(
        x - half, y - half, x + width + half, y + height + half,
        [=](float px, float py) {
            return std::fabs(RoundedBoxDistance(px, py, cx, cy, width / 2, height / 2, radius)) - half;
        },
        color);
}

void TexturePainter::FillCircle(float centerX, float centerY, float radius, Color color) {
    FillDistance(
        centerX - radius, centerY - radius, centerX + radius, centerY + radius,
        [=](float px, float py) { return std::hypot(px - centerX, py - centerY) - radius; }, color);
}

void TexturePainter::StrokeCircle(float centerX, float centerY, float radius, float thickness, Color color) {
    float half = thickness / 2;
    float outer = radius + half;
    FillDistance(
        centerX - outer, centerY - outer, centerX + outer, centerY + outer,
        [=](float px, float py) { return std::fabs(std::hypot(px - centerX, py - centerY) - radius) - half; },
        color);
}

void TexturePainter::Line(float x0, float y0, float x1, float y1, float thickness, Color color) {
    float half = thickness / 2;
    FillDistance(
        std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
        [=](float px, float py) { return SegmentDistance(px, py, x0, y0, x1, y1) - half; }, color);
}

void TexturePainter::BlitMask(const AlphaMask& mask, int left, int top, Color color) {
    uint8_t* data = target.MutableData();
    for (int y = 0; y < mask.height; ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= target.Height()) {
            continue;
        }
        for (int x = 0; x < mask.width; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= target.Width()) {
                continue;
            }
            uint8_t coverage = mask.At(x, y);
            if (coverage) {
                BlendPixel(&data[(static_cast<size_t>(ty) * target.Width() + tx) * 4], color,
                           coverage / 255.0f);
            }
        }
    }
}

void TexturePainter::DrawText(std::string_view utf8, Font& font, int pixelSize, float x, float y,
                              Color color) {
    AlphaMask mask = font.Render(utf8, pixelSize, TextLineAlign::Left);
    BlitMask(mask, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), color);
}

void TexturePainter::DrawTextCentered(std::string_view utf8, Font& font, int pixelSize, float centerX,
                                      float centerY, Color color) {
    AlphaMask mask = font.Render(utf8, pixelSize, TextLineAlign::Center);
    BlitMask(mask, static_cast<int>(std::lround(centerX - mask.width / 2.0f)),
             static_cast<int>(std::lround(centerY - mask.height / 2.0f)), color);
}

}  // namespace Platform
