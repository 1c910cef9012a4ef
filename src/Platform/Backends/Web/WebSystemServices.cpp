#include "Platform/Backends/Web/WebSystemServices.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <array>

namespace Platform {
namespace {

// clang-format off
// Top, bottom, left, right in CSS pixels; 0 when the page has not measured them.
EM_JS(int, cchess_safe_area_insets, (float* out), {
    var area = Module.cchessSafeArea;
    if (!area) return 0;
    var values = [area.top, area.bottom, area.left, area.right];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = Math.max(0, values[i] || 0);
    return 1;
});
// clang-format on

}  // namespace

std::optional<EdgeInsets> WebSystemServices::SafeAreaInsets() const {
    // The page's objects belong to its main thread, where the frame loop asks.
    if (!emscripten_is_main_browser_thread()) return std::nullopt;
    std::array<float, 4> values{};
    if (cchess_safe_area_insets(values.data()) == 0) return std::nullopt;
    return EdgeInsets{values[0], values[1], values[2], values[3]};
}

}  // namespace Platform
