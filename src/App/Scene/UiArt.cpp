#include "App/Scene/UiArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "App/Scene/UiPalette.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace App::Scenes {

using Platform::Color;
using Platform::Vector2;

namespace {

// Shadow below a raised control, as a fraction of its height.
constexpr float SHADOW = 0.07f;

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

struct Colours {
    Color face;
    Color rim;
    Color text;
};

Colours ColoursOf(UiArt::ButtonStyle style) {
    switch (style) {
        case UiArt::ButtonStyle::Primary:
            return {UiPalette::Lacquer, UiPalette::LacquerDark, UiPalette::Cream};
        case UiArt::ButtonStyle::Secondary:
            return {UiPalette::Gold, UiPalette::GoldDark, UiPalette::Ink};
        case UiArt::ButtonStyle::Dark:
            break;
    }
    return {UiPalette::BackdropLight, UiPalette::Backdrop, UiPalette::Cream};
}

}  // namespace

struct UiArt::Canvas {
    std::shared_ptr<Platform::Texture> texture;
    Platform::TexturePainter painter;
    Vector2 size;
    float d;
    float px(float units) const { return units * d; }
};

UiArt::UiArt(float pixelsPerUnit) : density(std::max(pixelsPerUnit, 0.05f)) {}

UiArt::Canvas UiArt::Begin(Vector2 size) const {
    const int width = std::max(1, static_cast<int>(std::lround(size.x * density)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y * density)));
    auto texture = Platform::Texture::Create(width, height);
    return Canvas{texture, Platform::TexturePainter(*texture), size, density};
}

std::shared_ptr<Platform::Sprite> UiArt::Finish(Canvas& canvas, const std::string& name) const {
    // Pixels per world unit chosen so that the native size is exactly the size in canvas units.
    const float ppu = 100.0f * static_cast<float>(canvas.texture->Width()) / canvas.size.x;
    return Platform::Sprite::Create(canvas.texture, ppu, name);
}

int UiArt::FitTextSize(const std::string& text, int wantedSize, float maxWidth) const {
    auto font = Platform::Font::Default();
    int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(wantedSize) * density)));
    const float limit = maxWidth * density;
    while (size > 4 && static_cast<float>(font->Measure(text, size).width) > limit) {
        size = size * 9 / 10;
    }
    return size;
}

std::shared_ptr<Platform::Sprite> UiArt::Button(Vector2 size, ButtonStyle style, bool pressed,
                                                const std::string& label, int labelSize) const {
    Canvas c = Begin(size);
    const Colours colours = ColoursOf(style);
    const float w = c.px(size.x);
    const float h = c.px(size.y);
    const float drop = h * SHADOW;
    const float faceH = h - drop;
    const float radius = faceH * 0.32f;
    const float top = pressed ? drop : 0.0f;
    if (!pressed) {
        c.painter.FillRoundedRect(0, drop, w, faceH, radius, Color{0, 0, 0, 0.35f});
    }
    const Color face = pressed ? Darker(colours.face, 0.82f) : colours.face;
    c.painter.FillRoundedRect(0, top, w, faceH, radius, colours.rim);
    const float rim = std::max(1.0f, faceH * 0.05f);
    c.painter.FillRoundedRect(rim, top + rim, w - 2 * rim, faceH - 2 * rim, radius - rim, face);
    if (!pressed) {
        // A soft highlight on the upper half, as lacquer catches the light.
        c.painter.FillRoundedRect(rim * 2, top + rim * 1.5f, w - 4 * rim, faceH * 0.45f, radius * 0.8f,
                                  Color{1, 1, 1, 0.16f});
    }
    c.painter.StrokeRoundedRect(rim * 0.5f, top + rim * 0.5f, w - rim, faceH - rim, radius - rim * 0.5f,
                                std::max(1.0f, rim * 0.4f), Color{1, 1, 1, 0.22f});
    if (!label.empty()) {
        const int pixelSize =
            FitTextSize(label, labelSize > 0 ? labelSize : UiPalette::ButtonSize, size.x * 0.84f);
        c.painter.DrawTextCentered(label, *Platform::Font::Default(), pixelSize, w / 2, top + faceH / 2,
                                   colours.text);
    }
    return Finish(c, pressed ? "button_pressed" : "button");
}

std::shared_ptr<Platform::Sprite> UiArt::IconButton(float size, Icon icon, bool pressed) const {
    Canvas c = Begin({size, size});
    const float s = c.px(size);
    const float drop = s * SHADOW;
    const float r = (s - drop) / 2;
    const float cy = (pressed ? drop : 0.0f) + r;
    if (!pressed) c.painter.FillCircle(s / 2, r + drop, r, Color{0, 0, 0, 0.35f});
    c.painter.FillCircle(s / 2, cy, r, UiPalette::GoldDark);
    c.painter.FillCircle(s / 2, cy, r * 0.92f, pressed ? Darker(UiPalette::Gold, 0.82f) : UiPalette::Gold);
    if (!pressed) c.painter.FillCircle(s / 2, cy - r * 0.25f, r * 0.62f, Color{1, 1, 1, 0.12f});
    const Color ink = UiPalette::Ink;
    const float stroke = r * 0.16f;
    if (icon == Icon::Pause) {
        const float barW = r * 0.24f;
        const float barH = r * 0.9f;
        c.painter.FillRoundedRect(s / 2 - r * 0.34f - barW / 2, cy - barH / 2, barW, barH, barW * 0.3f, ink);
        c.painter.FillRoundedRect(s / 2 + r * 0.34f - barW / 2, cy - barH / 2, barW, barH, barW * 0.3f, ink);
    } else {
        // A counter-clockwise arrow: an open arc with its head at the upper left.
        const float ar = r * 0.46f;
        const float pi = std::numbers::pi_v<float>;
        const float from = pi * 1.05f;
        const float to = pi * 2.55f;
        const int steps = 28;
        for (int i = 0; i < steps; ++i) {
            const float a0 = from + (to - from) * static_cast<float>(i) / steps;
            const float a1 = from + (to - from) * static_cast<float>(i + 1) / steps;
            c.painter.Line(s / 2 + ar * std::cos(a0), cy + ar * std::sin(a0), s / 2 + ar * std::cos(a1),
                           cy + ar * std::sin(a1), stroke, ink);
        }
        const float hx = s / 2 + ar * std::cos(from);
        const float hy = cy + ar * std::sin(from);
        c.painter.Line(hx, hy, hx - r * 0.05f, hy - r * 0.36f, stroke, ink);
        c.painter.Line(hx, hy, hx + r * 0.34f, hy - r * 0.12f, stroke, ink);
    }
    return Finish(c, icon == Icon::Pause ? "icon_pause" : "icon_undo");
}

std::shared_ptr<Platform::Sprite> UiArt::Panel(Vector2 size) const {
    Canvas c = Begin(size);
    const float w = c.px(size.x);
    const float h = c.px(size.y);
    const float radius = c.px(48);
    c.painter.FillRoundedRect(0, 0, w, h, radius, UiPalette::GoldDark);
    const float frame = c.px(10);
    c.painter.FillRoundedRect(frame, frame, w - 2 * frame, h - 2 * frame, radius - frame, UiPalette::Cream);
    const float inner = c.px(26);
    c.painter.StrokeRoundedRect(inner, inner, w - 2 * inner, h - 2 * inner, radius - inner * 0.7f,
                                std::max(1.0f, c.px(3)), UiPalette::Gold);
    return Finish(c, "panel");
}

std::shared_ptr<Platform::Sprite> UiArt::DropdownField(Vector2 size) const {
    Canvas c = Begin(size);
    const float w = c.px(size.x);
    const float h = c.px(size.y);
    const float radius = h * 0.24f;
    c.painter.FillRoundedRect(0, 0, w, h, radius, UiPalette::WoodDark);
    const float rim = std::max(1.0f, c.px(5));
    c.painter.FillRoundedRect(rim, rim, w - 2 * rim, h - 2 * rim, radius - rim,
                              Color::FromBytes(255, 248, 232));
    // The arrow, in a gold well at the right end.
    const float well = h - 2 * rim;
    c.painter.FillRoundedRect(w - rim - well, rim, well, well, radius - rim, UiPalette::Gold);
    const float ax = w - rim - well / 2;
    const float ay = h / 2 + h * 0.06f;
    const float aw = well * 0.2f;
    const float stroke = std::max(1.5f, h * 0.07f);
    c.painter.Line(ax - aw, ay - aw * 0.7f, ax, ay + aw * 0.5f, stroke, UiPalette::Ink);
    c.painter.Line(ax, ay + aw * 0.5f, ax + aw, ay - aw * 0.7f, stroke, UiPalette::Ink);
    return Finish(c, "dropdown");
}

std::shared_ptr<Platform::Sprite> UiArt::Pill(Vector2 size, float radius) const {
    Canvas c = Begin(size);
    c.painter.FillRoundedRect(0, 0, c.px(size.x), c.px(size.y), c.px(radius), Color::White());
    return Finish(c, "pill");
}

std::shared_ptr<Platform::Sprite> UiArt::Knob(float diameter) const {
    Canvas c = Begin({diameter, diameter});
    const float s = c.px(diameter);
    c.painter.FillCircle(s / 2, s / 2 + s * 0.03f, s * 0.47f, Color{0, 0, 0, 0.3f});
    c.painter.FillCircle(s / 2, s / 2, s * 0.45f, Color::FromBytes(255, 250, 240));
    c.painter.StrokeCircle(s / 2, s / 2, s * 0.43f, std::max(1.0f, s * 0.03f), UiPalette::Gold);
    return Finish(c, "knob");
}

std::shared_ptr<Platform::Sprite> UiArt::Title(const std::string& title, const std::string& subtitle) const {
    const Vector2 size{960, 440};
    Canvas c = Begin(size);
    const float w = c.px(size.x);
    auto font = Platform::Font::Default();
    // Two generals' discs on either side of an ornament line, as on the board.
    // Drawn in the upper part, so that on the menu the subtitle too stays above the board's frame.
    const float lineY = c.px(52);
    const float discR = c.px(56);
    c.painter.Line(c.px(140), lineY, w - c.px(140), lineY, std::max(1.0f, c.px(4)), UiPalette::Gold);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? c.px(86) : w - c.px(86);
        const Color ink = side == 0 ? UiPalette::Lacquer : Color::FromBytes(34, 30, 28);
        c.painter.FillCircle(x, lineY + c.px(4), discR, Color{0, 0, 0, 0.35f});
        c.painter.FillCircle(x, lineY, discR, Color::FromBytes(244, 226, 190));
        c.painter.StrokeCircle(x, lineY, discR * 0.82f, std::max(1.0f, c.px(4)), ink);
        c.painter.DrawTextCentered(side == 0 ? "帥" : "將", *font, static_cast<int>(discR * 1.05f), x, lineY,
                                   ink);
    }
    const int titleSize = FitTextSize(title, 150, size.x * 0.94f);
    const float titleY = c.px(172);
    c.painter.DrawTextCentered(title, *font, titleSize, w / 2 + c.px(5), titleY + c.px(6),
                               Color{0, 0, 0, 0.5f});
    c.painter.DrawTextCentered(title, *font, titleSize, w / 2, titleY, UiPalette::Gold);
    const int subSize = FitTextSize(subtitle, UiPalette::BodySize, size.x * 0.9f);
    c.painter.DrawTextCentered(subtitle, *font, subSize, w / 2, c.px(TITLE_SUBTITLE_Y), UiPalette::Cream);
    return Finish(c, "title");
}

std::shared_ptr<Platform::Sprite> UiArt::ResultImage(Result result, const std::string& text) const {
    const Vector2 size{860, 340};
    Canvas c = Begin(size);
    const float w = c.px(size.x);
    const float h = c.px(size.y);
    Color face = UiPalette::Lacquer;
    Color rim = UiPalette::Gold;
    Color ink = UiPalette::Gold;
    if (result == Result::Lose) {
        face = UiPalette::Slate;
        rim = Color::FromBytes(190, 198, 210);
        ink = Color::FromBytes(236, 240, 246);
    } else if (result == Result::Draw) {
        face = UiPalette::WoodDark;
        rim = UiPalette::Wood;
        ink = UiPalette::Cream;
    }
    const float radius = c.px(60);
    c.painter.FillRoundedRect(c.px(8), c.px(16), w - c.px(8), h - c.px(16), radius, Color{0, 0, 0, 0.4f});
    c.painter.FillRoundedRect(0, 0, w - c.px(8), h - c.px(16), radius, rim);
    const float frame = c.px(12);
    c.painter.FillRoundedRect(frame, frame, w - c.px(8) - 2 * frame, h - c.px(16) - 2 * frame, radius - frame,
                              face);
    c.painter.StrokeRoundedRect(frame * 2.4f, frame * 2.4f, w - c.px(8) - frame * 4.8f,
                                h - c.px(16) - frame * 4.8f, radius - frame * 2, std::max(1.0f, c.px(3)),
                                rim.WithAlpha(0.8f));
    auto font = Platform::Font::Default();
    const int textSize = FitTextSize(text, 132, size.x * 0.8f);
    const float cx = (w - c.px(8)) / 2;
    const float cy = (h - c.px(16)) / 2;
    c.painter.DrawTextCentered(text, *font, textSize, cx + c.px(4), cy + c.px(5), Color{0, 0, 0, 0.45f});
    c.painter.DrawTextCentered(text, *font, textSize, cx, cy, ink);
    return Finish(c, "result");
}

}  // namespace App::Scenes
