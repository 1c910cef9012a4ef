#pragma once

// The network's kernels in WebAssembly SIMD, for the page. A module cannot test for a feature at
// run time (one that uses an instruction the browser lacks does not load at all), so the build
// chooses: the web build's CCHESS_WEB_SIMD compiles NetworkSimd128.cpp, and only it, with
// -msimd128, and defines CHUHE_WASM_SIMD, which makes these the network's kernels. The rest of
// the engine, the portable loop included, is compiled as before, so the portable loop in the same
// module runs at the page's old speed.

#include <cstdint>

namespace chuhe::simd128 {

// out = in + add - sub1 - sub2, lane by lane, wrapping at 16 bits.
void update(const std::int16_t* in, std::int16_t* out, const std::int16_t* add, const std::int16_t* sub1,
            const std::int16_t* sub2);
// The sum over the hidden sums of clip(a) * weight * clip(a), the product wrapped at 16 bits and
// the sum at 32, as the portable loop computes it.
std::int32_t dot(const std::int16_t* accumulator, const std::int16_t* weights);

}  // namespace chuhe::simd128
