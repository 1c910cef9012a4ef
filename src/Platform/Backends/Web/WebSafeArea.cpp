#include "Platform/Backends/Web/WebSafeArea.h"

#include <emscripten.h>

#include <array>

#include "Platform/Runtime/Runtime.h"

namespace Platform {
namespace {

// clang-format off
// Top, bottom, left, right in canvas pixels: the CSS insets times the canvas' pixels per CSS
// pixel (the device pixel ratio SDL sized it with).
EM_JS(void, cchess_safe_area_insets, (float* out), {
    var area = Module.cchessSafeArea;
    var canvas = Module.canvas;
    var cssWidth = canvas ? canvas.getBoundingClientRect().width : 0;
    var scale = cssWidth > 0 ? canvas.width / cssWidth : 1;
    var values = area ? [area.top, area.bottom, area.left, area.right] : [0, 0, 0, 0];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = Math.max(0, values[i] || 0) * scale;
});
// clang-format on

}  // namespace

EdgeInsets WebSafeArea::Insets() {
    std::array<float, 4> values{};
    cchess_safe_area_insets(values.data());
    return {values[0], values[1], values[2], values[3]};
}

void WebSafeArea::Apply(Runtime& runtime) {
    ScreenState& screen = runtime.ScreenInfo();
    const EdgeInsets insets = Insets();
    if (!(screen.insets == insets)) screen.SetInsets(insets);
}

}  // namespace Platform
