#pragma once

#include <cstdint>

namespace Platform {

// The software rasterizer's inner loops: source-over of one row of pixels onto an opaque row of the
// frame, as RGBA8 bytes. Every variant computes, per colour channel,
//     Mul255(source, a) + Mul255(destination, 255 - a)      (Mul255: x * y / 255, rounded)
// and leaves the destination opaque, so the SSE2 kernels (x86-64) and the portable ones (the web
// build, other CPUs) give the same bytes. Both sets are public so tests can hold one against the
// other on any machine that has both.
class SoftwareRasterizerRows {
  public:
    // The premultiplied form of a straight-alpha pixel over an opaque destination:
    // (Mul255(r, a), Mul255(g, a), Mul255(b, a), a).
    static void Premultiply(const uint8_t* straight, uint8_t* premultiplied);

    // One colour, given premultiplied, over `pixels` pixels.
    static void BlendSolid(uint8_t* row, int pixels, const uint8_t premultiplied[4]);
    // A prepared row of premultiplied pixels over as many destination pixels.
    static void BlendPremultiplied(uint8_t* row, const uint8_t* source, int pixels);
    // Prepares a premultiplied row from a texture row: texel `columns[i]` for pixel i, each channel
    // multiplied by `tint` (straight RGBA bytes) unless the tint is opaque white.
    static void PrepareSampled(uint8_t* out, const uint8_t* texels, const int* columns, int pixels,
                               const uint8_t tint[4]);
    // The same for texels in order, one per pixel (an image drawn at its own width, unmirrored).
    static void PrepareRun(uint8_t* out, const uint8_t* texels, int pixels, const uint8_t tint[4]);

    static void BlendSolidPortable(uint8_t* row, int pixels, const uint8_t premultiplied[4]);
    static void BlendPremultipliedPortable(uint8_t* row, const uint8_t* source, int pixels);
    static void PrepareSampledPortable(uint8_t* out, const uint8_t* texels, const int* columns, int pixels,
                                       const uint8_t tint[4]);
    static void PrepareRunPortable(uint8_t* out, const uint8_t* texels, int pixels, const uint8_t tint[4]);

    // Whether the vectorised kernels are compiled in; when not, the calls above run the portable ones.
    static bool Vectorised();
};

}  // namespace Platform
