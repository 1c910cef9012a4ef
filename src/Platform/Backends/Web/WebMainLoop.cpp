#include "Platform/Backends/Web/WebMainLoop.h"

#include <emscripten.h>

#include <algorithm>

#include "Platform/Backends/Web/WebPageLifecycle.h"
#include "Platform/Runtime/Host.h"

namespace Platform {
namespace {

// A frame after a long stall (a background tab, a debugger) counts as a short one, so that game
// time does not leap; the same bound as the desktop loop's.
constexpr double kLongestFrameSeconds = 0.25;

struct LoopState {
    Host* host = nullptr;
    double lastMilliseconds = 0.0;
    long long frames = 0;
};

LoopState loop;

// clang-format off
EM_JS(void, cchess_report_frame, (double count, double intervalMs, double workMs), {
    var stats = Module.cchessFrames;
    if (!stats) {
        stats = Module.cchessFrames = {count: 0, lastMs: 0, maxMs: 0, maxWorkMs: 0, over50Ms: 0};
        stats.reset = function() { stats.maxMs = 0; stats.maxWorkMs = 0; stats.over50Ms = 0; };
    }
    stats.count = count;
    stats.lastMs = intervalMs;
    if (count > 1 && intervalMs > stats.maxMs) stats.maxMs = intervalMs;
    if (count > 1 && intervalMs > 50) stats.over50Ms++;
    if (count > 1 && workMs > stats.maxWorkMs) stats.maxWorkMs = workMs;
    if (count == 1 && Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

void Frame() {
    const double now = emscripten_get_now();
    const double intervalMs = loop.frames == 0 ? 0.0 : now - loop.lastMilliseconds;
    loop.lastMilliseconds = now;
    loop.host->Frame(std::min(intervalMs / 1000.0, kLongestFrameSeconds));
    ++loop.frames;
    cchess_report_frame(static_cast<double>(loop.frames), intervalMs, emscripten_get_now() - now);
}

}  // namespace

void WebMainLoop::Run(Host& host, Runtime& runtime) {
    loop.host = &host;
    WebPageLifecycle::Watch(runtime);
    loop.frames = 0;
    // 0 frames per second: the browser's animation-frame rate. `true`: never return to main.
    emscripten_set_main_loop(Frame, 0, true);
    __builtin_unreachable();
}

}  // namespace Platform
