#include "Platform/Graphics/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Graphics/SoftwareRasterizerRows.h"
#include "Platform/Graphics/TexturePainter.h"

namespace Platform {

namespace {

// x * y / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

struct Tint {
    uint32_t r, g, b, a;
    bool white;
};

Tint TintOf(const Color& c) {
    Tint t{Color32::ToByte(c.r), Color32::ToByte(c.g), Color32::ToByte(c.b), Color32::ToByte(c.a), false};
    t.white = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
    return t;
}

// Source-over onto an opaque pixel: the result stays opaque.
inline void BlendOntoOpaque(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) {
        return;
    }
    if (a == 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    uint32_t inv = 255 - a;
    d[0] = static_cast<uint8_t>(Mul255(r, a) + Mul255(d[0], inv));
    d[1] = static_cast<uint8_t>(Mul255(g, a) + Mul255(d[1], inv));
    d[2] = static_cast<uint8_t>(Mul255(b, a) + Mul255(d[2], inv));
    d[3] = 255;
}

// Any destination alpha (drawing into a texture that is itself transparent).
inline void BlendGeneral(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) {
        return;
    }
    if (d[3] == 255) {
        BlendOntoOpaque(d, r, g, b, a);
        return;
    }
    TexturePainter::BlendPixel(d,
                               Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                                static_cast<uint8_t>(b), static_cast<uint8_t>(a)),
                               1.0f);
}

struct Span {
    int x0, y0, x1, y1;
};

bool Clip(const DrawCommand& c, const Texture& target, Span& s) {
    s.x0 = std::max(0, static_cast<int>(std::lround(c.x)));
    s.y0 = std::max(0, static_cast<int>(std::lround(c.y)));
    s.x1 = std::min(target.Width(), static_cast<int>(std::lround(c.x + c.width)));
    s.y1 = std::min(target.Height(), static_cast<int>(std::lround(c.y + c.height)));
    return s.x0 < s.x1 && s.y0 < s.y1;
}

// The texel index for each destination column or row: nearest sampling at pixel centres.
void SampleIndices(int from, int to, float start, float extent, float srcStart, float srcExtent, bool flip,
                   int limit, std::vector<int>& out) {
    out.resize(static_cast<size_t>(to - from));
    for (int i = from; i < to; ++i) {
        float u = (i + 0.5f - start) / extent;
        if (flip) {
            u = 1.0f - u;
        }
        int texel = static_cast<int>(std::floor(srcStart + u * srcExtent));
        out[static_cast<size_t>(i - from)] = std::clamp(texel, 0, limit - 1);
    }
}

std::vector<uint8_t>& ScratchRow(int pixels) {
    static thread_local std::vector<uint8_t> row;
    row.resize(static_cast<size_t>(pixels) * 4);
    return row;
}

void DrawSolidOntoOpaque(const DrawCommand& c, const Span& s, Texture& target) {
    const Color32 colour = Color32::From(c.color);
    const uint8_t straight[4] = {colour.r, colour.g, colour.b, colour.a};
    uint8_t premultiplied[4];
    SoftwareRasterizerRows::Premultiply(straight, premultiplied);
    uint8_t* data = target.MutableData();
    const size_t stride = static_cast<size_t>(target.Width()) * 4;
    for (int y = s.y0; y < s.y1; ++y) {
        SoftwareRasterizerRows::BlendSolid(data + y * stride + static_cast<size_t>(s.x0) * 4, s.x1 - s.x0,
                                           premultiplied);
    }
}

void DrawSolidGeneral(const DrawCommand& c, const Span& s, Texture& target) {
    Tint t = TintOf(c.color);
    uint8_t* data = target.MutableData();
    const size_t stride = static_cast<size_t>(target.Width()) * 4;
    for (int y = s.y0; y < s.y1; ++y) {
        uint8_t* d = data + y * stride + static_cast<size_t>(s.x0) * 4;
        for (int x = s.x0; x < s.x1; ++x, d += 4) {
            BlendGeneral(d, t.r, t.g, t.b, t.a);
        }
    }
}

// Texel by texel, onto a target that may itself be transparent.
template <bool White>
void BlendTexturedRow(uint8_t* d, const uint8_t* texRow, const int* columns, int width, const Tint& t) {
    for (int i = 0; i < width; ++i, d += 4) {
        const uint8_t* p = texRow + static_cast<size_t>(columns[i]) * 4;
        uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
        if constexpr (!White) {
            r = Mul255(r, t.r);
            g = Mul255(g, t.g);
            b = Mul255(b, t.b);
            a = Mul255(a, t.a);
        }
        BlendGeneral(d, r, g, b, a);
    }
}

// Whether each column samples the texel after the previous one's (an image at its own width).
bool InOrder(const int* columns, int width) {
    for (int i = 1; i < width; ++i) {
        if (columns[i] != columns[i - 1] + 1) {
            return false;
        }
    }
    return true;
}

// Each source row is sampled, tinted and premultiplied once, then blended onto every destination row
// that samples it (a stretched image repeats rows).
void DrawTexturedOntoOpaque(const DrawCommand& c, const Span& s, Texture& target, const int* columns,
                            const int* rows) {
    const Texture& tex = *c.texture;
    const Color32 tint = Color32::From(c.color);
    const uint8_t tintBytes[4] = {tint.r, tint.g, tint.b, tint.a};
    const int width = s.x1 - s.x0;
    std::vector<uint8_t>& row = ScratchRow(width);
    uint8_t* data = target.MutableData();
    const size_t stride = static_cast<size_t>(target.Width()) * 4;
    const size_t texStride = static_cast<size_t>(tex.Width()) * 4;
    const bool inOrder = InOrder(columns, width);
    int prepared = -1;
    for (int y = s.y0; y < s.y1; ++y) {
        const int source = rows[y - s.y0];
        if (source != prepared) {
            const uint8_t* texels = tex.Data() + static_cast<size_t>(source) * texStride;
            if (inOrder) {
                SoftwareRasterizerRows::PrepareRun(row.data(), texels + static_cast<size_t>(columns[0]) * 4,
                                                   width, tintBytes);
            } else {
                SoftwareRasterizerRows::PrepareSampled(row.data(), texels, columns, width, tintBytes);
            }
            prepared = source;
        }
        SoftwareRasterizerRows::BlendPremultiplied(data + y * stride + static_cast<size_t>(s.x0) * 4,
                                                   row.data(), width);
    }
}

template <bool White>
void DrawTexturedRowsGeneral(const DrawCommand& c, const Span& s, Texture& target, const int* columns,
                             const int* rows) {
    const Texture& tex = *c.texture;
    Tint t = TintOf(c.color);
    uint8_t* data = target.MutableData();
    const size_t stride = static_cast<size_t>(target.Width()) * 4;
    const size_t texStride = static_cast<size_t>(tex.Width()) * 4;
    for (int y = s.y0; y < s.y1; ++y) {
        uint8_t* d = data + y * stride + static_cast<size_t>(s.x0) * 4;
        const uint8_t* texRow = tex.Data() + static_cast<size_t>(rows[y - s.y0]) * texStride;
        BlendTexturedRow<White>(d, texRow, columns, s.x1 - s.x0, t);
    }
}

void DrawTextured(const DrawCommand& c, const Span& s, Texture& target, bool opaqueTarget) {
    static thread_local std::vector<int> columns;
    static thread_local std::vector<int> rows;
    SampleIndices(s.x0, s.x1, c.x, c.width, c.srcX, c.srcWidth, c.flipX, c.texture->Width(), columns);
    SampleIndices(s.y0, s.y1, c.y, c.height, c.srcY, c.srcHeight, c.flipY, c.texture->Height(), rows);
    if (opaqueTarget) {
        DrawTexturedOntoOpaque(c, s, target, columns.data(), rows.data());
    } else if (TintOf(c.color).white) {
        DrawTexturedRowsGeneral<true>(c, s, target, columns.data(), rows.data());
    } else {
        DrawTexturedRowsGeneral<false>(c, s, target, columns.data(), rows.data());
    }
}

// The pixels a command touches; false when it draws nothing.
bool Visible(const DrawCommand& c, const Texture& target, Span& s) {
    if (c.width <= 0 || c.height <= 0 || c.color.a <= 0) {
        return false;
    }
    if (c.texture && (c.texture->Width() == 0 || c.texture->Height() == 0)) {
        return false;
    }
    return Clip(c, target, s);
}

void DrawVisible(const DrawCommand& c, const Span& s, Texture& target, bool opaqueTarget) {
    if (c.texture) {
        DrawTextured(c, s, target, opaqueTarget);
    } else if (opaqueTarget) {
        DrawSolidOntoOpaque(c, s, target);
    } else {
        DrawSolidGeneral(c, s, target);
    }
}

void DrawInto(const DrawCommand& c, Texture& target, bool opaqueTarget) {
    Span s;
    if (Visible(c, target, s)) {
        DrawVisible(c, s, target, opaqueTarget);
    }
}

bool Contains(const Span& outer, const Span& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// An opaque solid quad replaces every pixel it covers, whatever was there.
bool IsOpaqueSolid(const DrawCommand& c) {
    return c.texture == nullptr && Color32::ToByte(c.color.a) == 255;
}

// One command to draw and where; skipped when a later opaque solid quad covers all of it.
struct Planned {
    const DrawCommand* command;
    Span span;
    bool hidden;
};

// The visible commands in drawing order; `background` tells whether the clear colour shows anywhere.
// Walking backwards, each command is checked against the opaque quads drawn after it (a frame has
// few: a screen's backdrop, a loading cover).
void Plan(const DrawList& list, const Texture& target, std::vector<Planned>& plan, bool& background) {
    static thread_local std::vector<Span> occluders;
    occluders.clear();
    plan.clear();
    for (const DrawCommand& command : list.Commands()) {
        Span s;
        if (Visible(command, target, s)) {
            plan.push_back({&command, s, false});
        }
    }
    const Span whole{0, 0, target.Width(), target.Height()};
    background = true;
    for (auto it = plan.rbegin(); it != plan.rend(); ++it) {
        for (const Span& occluder : occluders) {
            if (Contains(occluder, it->span)) {
                it->hidden = true;
                break;
            }
        }
        if (!it->hidden && IsOpaqueSolid(*it->command)) {
            occluders.push_back(it->span);
            background = background && !Contains(it->span, whole);
        }
    }
}

// An opaque clear: one row of the colour, then copies of it.
void ClearOpaque(Texture& target, Color32 clear) {
    const size_t rowBytes = static_cast<size_t>(target.Width()) * 4;
    if (rowBytes == 0 || target.Height() == 0) {
        return;
    }
    uint8_t* data = target.MutableData();
    const uint8_t pixel[4] = {clear.r, clear.g, clear.b, clear.a};
    for (size_t i = 0; i < rowBytes; i += 4) {
        std::memcpy(data + i, pixel, 4);
    }
    for (int y = 1; y < target.Height(); ++y) {
        std::memcpy(data + static_cast<size_t>(y) * rowBytes, data, rowBytes);
    }
}

}  // namespace

void SoftwareRasterizer::Execute(const DrawList& list, Texture& target) {
    Color32 clear = Color32::From(list.clearColor);
    if (clear.a != 255) {
        target.Fill(clear);
        for (const DrawCommand& command : list.Commands()) {
            DrawInto(command, target, false);
        }
        return;
    }
    // Over an opaque background every pixel stays opaque, which allows the integer blend; and a
    // command under a later opaque quad would be overwritten pixel for pixel, so it is left out.
    static thread_local std::vector<Planned> plan;
    bool background = true;
    Plan(list, target, plan, background);
    if (background) {
        ClearOpaque(target, clear);
    } else {
        target.MarkChanged();
    }
    for (const Planned& planned : plan) {
        if (!planned.hidden) {
            DrawVisible(*planned.command, planned.span, target, true);
        }
    }
}

void SoftwareRasterizer::Draw(const DrawCommand& command, Texture& target) {
    DrawInto(command, target, false);
}

}  // namespace Platform
