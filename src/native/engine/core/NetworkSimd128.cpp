#include "NetworkSimd128.h"

// Empty everywhere but in a page built with WebAssembly SIMD (see the header).
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include "Network.h"

namespace chuhe::simd128 {

void update(const std::int16_t* in, std::int16_t* out, const std::int16_t* add, const std::int16_t* sub1,
            const std::int16_t* sub2) {
    for (int i = 0; i < Network::kHidden; i += 8) {
        v128_t v = wasm_v128_load(in + i);
        v = wasm_i16x8_add(v, wasm_v128_load(add + i));
        v = wasm_i16x8_sub(v, wasm_v128_load(sub1 + i));
        v = wasm_i16x8_sub(v, wasm_v128_load(sub2 + i));
        wasm_v128_store(out + i, v);
    }
}

// The SSE2 kernel's steps: i32x4.dot_i16x8_s is pmaddwd, the pairwise sum of 32-bit products,
// which cannot overflow here (a 16-bit product times a clipped sum of at most 255, twice).
std::int32_t dot(const std::int16_t* accumulator, const std::int16_t* weights) {
    const v128_t zero = wasm_i16x8_const_splat(0);
    const v128_t top = wasm_i16x8_const_splat(Network::kQa);
    v128_t sum = wasm_i32x4_const_splat(0);
    for (int i = 0; i < Network::kHidden; i += 8) {
        const v128_t clipped = wasm_i16x8_min(wasm_i16x8_max(wasm_v128_load(accumulator + i), zero), top);
        const v128_t product = wasm_i16x8_mul(clipped, wasm_v128_load(weights + i));
        sum = wasm_i32x4_add(sum, wasm_i32x4_dot_i16x8(product, clipped));
    }
    sum = wasm_i32x4_add(sum, wasm_i32x4_shuffle(sum, sum, 2, 3, 0, 1));
    sum = wasm_i32x4_add(sum, wasm_i32x4_shuffle(sum, sum, 1, 0, 3, 2));
    return wasm_i32x4_extract_lane(sum, 0);
}

}  // namespace chuhe::simd128
#endif
