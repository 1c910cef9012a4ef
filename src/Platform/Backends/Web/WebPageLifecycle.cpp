#include "Platform/Backends/Web/WebPageLifecycle.h"

#include <emscripten.h>

#include "Platform/Runtime/Runtime.h"

namespace Platform {
namespace {

Runtime* watched = nullptr;

// clang-format off
EM_JS(void, cchess_watch_visibility, (), {
    document.addEventListener("visibilitychange", function() {
        Module["_cchess_page_hidden"](document.visibilityState === "hidden" ? 1 : 0);
    });
});
// clang-format on

}  // namespace

void WebPageLifecycle::Watch(Runtime& runtime) {
    const bool first = watched == nullptr;
    watched = &runtime;
    if (first) cchess_watch_visibility();
}

}  // namespace Platform

extern "C" EMSCRIPTEN_KEEPALIVE void cchess_page_hidden(int hidden) {
    if (Platform::watched != nullptr) Platform::watched->SetApplicationPaused(hidden != 0);
}
