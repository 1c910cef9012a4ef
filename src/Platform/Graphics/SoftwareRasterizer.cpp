#include "Platform/Graphics/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// One destination row's worth of source, prepared for source-over onto an opaque target: the
// premultiplied colour and the destination's weight per byte, so the blend is one multiply-add per
// byte that the compiler vectorises. Premultiplied alpha is the alpha itself and the alpha weight is
// 255 - a, which keeps the destination opaque: a + Mul255(255, 255 - a) == 255.
class OpaqueBlendRow {
  public:
    void Resize(int pixels) {
        premultiplied.resize(static_cast<size_t>(pixels) * 4);
        weight.resize(static_cast<size_t>(pixels) * 4);
        allTransparent = true;
        allOpaque = true;
    }

    void Set(int i, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        uint8_t* p = &premultiplied[static_cast<size_t>(i) * 4];
        p[0] = static_cast<uint8_t>(Mul255(r, a));
        p[1] = static_cast<uint8_t>(Mul255(g, a));
        p[2] = static_cast<uint8_t>(Mul255(b, a));
        p[3] = static_cast<uint8_t>(a);
        std::memset(&weight[static_cast<size_t>(i) * 4], static_cast<int>(255 - a), 4);
        allTransparent = allTransparent && a == 0;
        allOpaque = allOpaque && a == 255;
    }

    // Mul255(s, a) + Mul255(d, 255 - a) is exact for a == 0 and a == 255 too, so no pixel needs a branch.
    void BlendOnto(uint8_t* d) const {
        if (allTransparent) {
            return;
        }
        const size_t n = premultiplied.size();
        if (allOpaque) {
            std::memcpy(d, premultiplied.data(), n);
            return;
        }
        const uint8_t* p = premultiplied.data();
        const uint8_t* w = weight.data();
        for (size_t i = 0; i < n; ++i) {
            d[i] = static_cast<uint8_t>(p[i] + Mul255(d[i], w[i]));
        }
    }

  private:
    std::vector<uint8_t> premultiplied;
    std::vector<uint8_t> weight;
    bool allTransparent = true;
    bool allOpaque = true;
};

OpaqueBlendRow& ScratchRow() {
    static thread_local OpaqueBlendRow row;
    return row;
}

void DrawSolidOntoOpaque(const DrawCommand& c, const Span& s, Texture& target) {
    Tint t = TintOf(c.color);
    OpaqueBlendRow& row = ScratchRow();
    const int width = s.x1 - s.x0;
    row.Resize(width);
    for (int i = 0; i < width; ++i) {
        row.Set(i, t.r, t.g, t.b, t.a);
    }
    uint8_t* data = target.MutableData();
    const size_t stride = static_cast<size_t>(target.Width()) * 4;
    for (int y = s.y0; y < s.y1; ++y) {
        row.BlendOnto(data + y * stride + static_cast<size_t>(s.x0) * 4);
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

// The sampled, tinted texels of one source row.
template <bool White>
void PrepareTexturedRow(const uint8_t* texRow, const int* columns, int width, const Tint& t,
                        OpaqueBlendRow& row) {
    row.Resize(width);
    for (int i = 0; i < width; ++i) {
        const uint8_t* p = texRow + static_cast<size_t>(columns[i]) * 4;
        if constexpr (White) {
            row.Set(i, p[0], p[1], p[2], p[3]);
        } else {
            row.Set(i, Mul255(p[0], t.r), Mul255(p[1], t.g), Mul255(p[2], t.b), Mul255(p[3], t.a));
        }
    }
}

// Texel by texel, with the early outs for transparent and opaque texels: cheapest for a row drawn once.
template <bool OpaqueTarget, bool White>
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
        if constexpr (OpaqueTarget) {
            BlendOntoOpaque(d, r, g, b, a);
        } else {
            BlendGeneral(d, r, g, b, a);
        }
    }
}

// A stretched image has runs of destination rows sampling one source row: such a row is prepared
// once and blended with the vectorised loop; a row drawn once goes texel by texel.
template <bool White>
void DrawTexturedRowsOntoOpaque(const DrawCommand& c, const Span& s, Texture& target, const int* columns,
                                const int* rows) {
    const Texture& tex = *c.texture;
    Tint t = TintOf(c.color);
    OpaqueBlendRow& row = ScratchRow();
    uint8_t* data = target.MutableData();
    const size_t stride = static_cast<size_t>(target.Width()) * 4;
    const size_t texStride = static_cast<size_t>(tex.Width()) * 4;
    const int width = s.x1 - s.x0;
    const int height = s.y1 - s.y0;
    int prepared = -1;
    for (int j = 0; j < height; ++j) {
        uint8_t* d = data + (s.y0 + j) * stride + static_cast<size_t>(s.x0) * 4;
        const int source = rows[j];
        const uint8_t* texRow = tex.Data() + static_cast<size_t>(source) * texStride;
        if (source != prepared && (j + 1 == height || rows[j + 1] != source)) {
            BlendTexturedRow<true, White>(d, texRow, columns, width, t);
            continue;
        }
        if (source != prepared) {
            PrepareTexturedRow<White>(texRow, columns, width, t, row);
            prepared = source;
        }
        row.BlendOnto(d);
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
        BlendTexturedRow<false, White>(d, texRow, columns, s.x1 - s.x0, t);
    }
}

template <bool White>
void DrawTexturedRows(const DrawCommand& c, const Span& s, Texture& target, bool opaqueTarget,
                      const int* columns, const int* rows) {
    if (opaqueTarget) {
        DrawTexturedRowsOntoOpaque<White>(c, s, target, columns, rows);
    } else {
        DrawTexturedRowsGeneral<White>(c, s, target, columns, rows);
    }
}

void DrawTextured(const DrawCommand& c, const Span& s, Texture& target, bool opaqueTarget) {
    static thread_local std::vector<int> columns;
    static thread_local std::vector<int> rows;
    SampleIndices(s.x0, s.x1, c.x, c.width, c.srcX, c.srcWidth, c.flipX, c.texture->Width(), columns);
    SampleIndices(s.y0, s.y1, c.y, c.height, c.srcY, c.srcHeight, c.flipY, c.texture->Height(), rows);
    if (TintOf(c.color).white) {
        DrawTexturedRows<true>(c, s, target, opaqueTarget, columns.data(), rows.data());
    } else {
        DrawTexturedRows<false>(c, s, target, opaqueTarget, columns.data(), rows.data());
    }
}

void DrawInto(const DrawCommand& c, Texture& target, bool opaqueTarget) {
    if (c.width <= 0 || c.height <= 0 || c.color.a <= 0) {
        return;
    }
    if (c.texture && (c.texture->Width() == 0 || c.texture->Height() == 0)) {
        return;
    }
    Span s;
    if (!Clip(c, target, s)) {
        return;
    }
    if (c.texture) {
        DrawTextured(c, s, target, opaqueTarget);
    } else if (opaqueTarget) {
        DrawSolidOntoOpaque(c, s, target);
    } else {
        DrawSolidGeneral(c, s, target);
    }
}

}  // namespace

void SoftwareRasterizer::Execute(const DrawList& list, Texture& target) {
    Color32 clear = Color32::From(list.clearColor);
    target.Fill(clear);
    // Over an opaque background every pixel stays opaque, which allows the integer blend.
    bool opaque = clear.a == 255;
    for (const DrawCommand& command : list.Commands()) {
        DrawInto(command, target, opaque);
    }
}

void SoftwareRasterizer::Draw(const DrawCommand& command, Texture& target) {
    DrawInto(command, target, false);
}

}  // namespace Platform
