#include "Platform/Graphics/SoftwareRasterizerRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

namespace {

// x * y / 255, rounded, for bytes. Every intermediate stays below 2^16, which is what lets the
// vectorised kernels run it in 16-bit lanes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

bool IsOpaqueWhite(const uint8_t tint[4]) {
    return tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
}

void FillPixels(uint8_t* row, int pixels, const uint8_t pixel[4]) {
    for (int i = 0; i < pixels; ++i) {
        std::memcpy(row + static_cast<size_t>(i) * 4, pixel, 4);
    }
}

#if defined(__SSE2__)

inline __m128i Mul255x8(__m128i x, __m128i y) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha (lane 3 of its four 16-bit lanes) in all four of its lanes.
inline __m128i BroadcastAlpha(__m128i pixels16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i LoadPixel(const uint8_t* p) {
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

inline int32_t PixelBits(const uint8_t* p) {
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

// Four destination pixels scaled by the weights (16-bit lanes, per pixel) plus the premultiplied source.
inline __m128i Over(__m128i destination, __m128i source, __m128i weightLow, __m128i weightHigh) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = Mul255x8(_mm_unpacklo_epi8(destination, zero), weightLow);
    const __m128i high = Mul255x8(_mm_unpackhi_epi8(destination, zero), weightHigh);
    // Mul255(s, a) + Mul255(d, 255 - a) <= a + (255 - a): the byte add never carries.
    return _mm_add_epi8(_mm_packus_epi16(low, high), source);
}

int BlendSolidVector(uint8_t* row, int pixels, const uint8_t premultiplied[4]) {
    const __m128i source = _mm_set1_epi32(PixelBits(premultiplied));
    const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(255 - premultiplied[3]));
    int i = 0;
    for (; i + 4 <= pixels; i += 4) {
        auto* d = reinterpret_cast<__m128i*>(row + static_cast<size_t>(i) * 4);
        _mm_storeu_si128(d, Over(_mm_loadu_si128(d), source, weight, weight));
    }
    return i;
}

int BlendPremultipliedVector(uint8_t* row, const uint8_t* source, int pixels) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= pixels; i += 4) {
        const size_t at = static_cast<size_t>(i) * 4;
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) {
            continue;  // four transparent pixels: the frame keeps its own
        }
        auto* d = reinterpret_cast<__m128i*>(row + at);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(d, s);
            continue;
        }
        const __m128i weightLow = _mm_sub_epi16(full, BroadcastAlpha(_mm_unpacklo_epi8(s, zero)));
        const __m128i weightHigh = _mm_sub_epi16(full, BroadcastAlpha(_mm_unpackhi_epi8(s, zero)));
        _mm_storeu_si128(d, Over(_mm_loadu_si128(d), s, weightLow, weightHigh));
    }
    return i;
}

// The colour channels times alpha; the alpha lane times 255, which keeps it.
inline __m128i PremultiplyLanes(__m128i pixels16) {
    const __m128i keepAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    return Mul255x8(pixels16, _mm_or_si128(BroadcastAlpha(pixels16), keepAlpha));
}

// Four texels, tinted and premultiplied. Four transparent texels stay transparent whatever the tint,
// and under a white tint four opaque ones are their own premultiplied form: those skip the arithmetic.
inline __m128i PrepareFour(__m128i texel, bool white, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    const __m128i alpha = _mm_and_si128(texel, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) {
        return zero;
    }
    if (white && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
        return texel;
    }
    __m128i low = _mm_unpacklo_epi8(texel, zero);
    __m128i high = _mm_unpackhi_epi8(texel, zero);
    if (!white) {
        low = Mul255x8(low, tint16);
        high = Mul255x8(high, tint16);
    }
    return _mm_packus_epi16(PremultiplyLanes(low), PremultiplyLanes(high));
}

inline __m128i Tint16(const uint8_t tint[4]) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(LoadPixel(tint), LoadPixel(tint)), _mm_setzero_si128());
}

int PrepareSampledVector(uint8_t* out, const uint8_t* texels, const int* columns, int pixels,
                         const uint8_t tint[4]) {
    const bool white = IsOpaqueWhite(tint);
    const __m128i tint16 = Tint16(tint);
    int i = 0;
    for (; i + 4 <= pixels; i += 4) {
        const __m128i texel = _mm_set_epi32(PixelBits(texels + static_cast<size_t>(columns[i + 3]) * 4),
                                            PixelBits(texels + static_cast<size_t>(columns[i + 2]) * 4),
                                            PixelBits(texels + static_cast<size_t>(columns[i + 1]) * 4),
                                            PixelBits(texels + static_cast<size_t>(columns[i]) * 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<size_t>(i) * 4),
                         PrepareFour(texel, white, tint16));
    }
    return i;
}

int PrepareRunVector(uint8_t* out, const uint8_t* texels, int pixels, const uint8_t tint[4]) {
    const bool white = IsOpaqueWhite(tint);
    const __m128i tint16 = Tint16(tint);
    int i = 0;
    for (; i + 4 <= pixels; i += 4) {
        const size_t at = static_cast<size_t>(i) * 4;
        const __m128i texel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), PrepareFour(texel, white, tint16));
    }
    return i;
}

#endif

}  // namespace

void SoftwareRasterizerRows::Premultiply(const uint8_t* straight, uint8_t* premultiplied) {
    const uint32_t a = straight[3];
    premultiplied[0] = static_cast<uint8_t>(Mul255(straight[0], a));
    premultiplied[1] = static_cast<uint8_t>(Mul255(straight[1], a));
    premultiplied[2] = static_cast<uint8_t>(Mul255(straight[2], a));
    premultiplied[3] = static_cast<uint8_t>(a);
}

void SoftwareRasterizerRows::BlendSolidPortable(uint8_t* row, int pixels, const uint8_t premultiplied[4]) {
    const uint32_t weight = 255u - premultiplied[3];
    for (int i = 0; i < pixels; ++i) {
        uint8_t* d = row + static_cast<size_t>(i) * 4;
        for (int c = 0; c < 3; ++c) {
            d[c] = static_cast<uint8_t>(premultiplied[c] + Mul255(d[c], weight));
        }
        d[3] = 255;
    }
}

void SoftwareRasterizerRows::BlendPremultipliedPortable(uint8_t* row, const uint8_t* source, int pixels) {
    for (int i = 0; i < pixels; ++i) {
        const uint8_t* s = source + static_cast<size_t>(i) * 4;
        uint8_t* d = row + static_cast<size_t>(i) * 4;
        if (s[3] == 0) {
            continue;
        }
        const uint32_t weight = 255u - s[3];
        for (int c = 0; c < 3; ++c) {
            d[c] = static_cast<uint8_t>(s[c] + Mul255(d[c], weight));
        }
        d[3] = 255;
    }
}

void SoftwareRasterizerRows::PrepareSampledPortable(uint8_t* out, const uint8_t* texels, const int* columns,
                                                    int pixels, const uint8_t tint[4]) {
    const bool white = IsOpaqueWhite(tint);
    for (int i = 0; i < pixels; ++i) {
        const uint8_t* p = texels + static_cast<size_t>(columns[i]) * 4;
        uint8_t straight[4] = {p[0], p[1], p[2], p[3]};
        if (!white) {
            for (int c = 0; c < 4; ++c) {
                straight[c] = static_cast<uint8_t>(Mul255(straight[c], tint[c]));
            }
        }
        Premultiply(straight, out + static_cast<size_t>(i) * 4);
    }
}

void SoftwareRasterizerRows::PrepareRunPortable(uint8_t* out, const uint8_t* texels, int pixels,
                                                const uint8_t tint[4]) {
    const bool white = IsOpaqueWhite(tint);
    for (int i = 0; i < pixels; ++i) {
        const size_t at = static_cast<size_t>(i) * 4;
        uint8_t straight[4] = {texels[at], texels[at + 1], texels[at + 2], texels[at + 3]};
        if (!white) {
            for (int c = 0; c < 4; ++c) {
                straight[c] = static_cast<uint8_t>(Mul255(straight[c], tint[c]));
            }
        }
        Premultiply(straight, out + at);
    }
}

void SoftwareRasterizerRows::BlendSolid(uint8_t* row, int pixels, const uint8_t premultiplied[4]) {
    if (premultiplied[3] == 0) {
        return;
    }
    if (premultiplied[3] == 255) {
        FillPixels(row, pixels, premultiplied);
        return;
    }
    int done = 0;
#if defined(__SSE2__)
    done = BlendSolidVector(row, pixels, premultiplied);
#endif
    BlendSolidPortable(row + static_cast<size_t>(done) * 4, pixels - done, premultiplied);
}

void SoftwareRasterizerRows::BlendPremultiplied(uint8_t* row, const uint8_t* source, int pixels) {
    int done = 0;
#if defined(__SSE2__)
    done = BlendPremultipliedVector(row, source, pixels);
#endif
    const size_t at = static_cast<size_t>(done) * 4;
    BlendPremultipliedPortable(row + at, source + at, pixels - done);
}

void SoftwareRasterizerRows::PrepareSampled(uint8_t* out, const uint8_t* texels, const int* columns,
                                            int pixels, const uint8_t tint[4]) {
    int done = 0;
#if defined(__SSE2__)
    done = PrepareSampledVector(out, texels, columns, pixels, tint);
#endif
    PrepareSampledPortable(out + static_cast<size_t>(done) * 4, texels, columns + done, pixels - done, tint);
}

void SoftwareRasterizerRows::PrepareRun(uint8_t* out, const uint8_t* texels, int pixels,
                                        const uint8_t tint[4]) {
    int done = 0;
#if defined(__SSE2__)
    done = PrepareRunVector(out, texels, pixels, tint);
#endif
    const size_t at = static_cast<size_t>(done) * 4;
    PrepareRunPortable(out + at, texels + at, pixels - done, tint);
}

bool SoftwareRasterizerRows::Vectorised() {
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

}  // namespace Platform
