#include "Platform/Backends/Web/WebTestHook.h"

#include <emscripten.h>

#include <utility>

namespace Platform {
namespace {

std::function<std::string()>& Source() {
    static std::function<std::string()> source;
    return source;
}

std::string& LastSnapshot() {
    static std::string text = "{}";
    return text;
}

// clang-format off
EM_JS(void, cchess_install_snapshot, (), {
    Module.cchessSnapshot = function() {
        return JSON.parse(UTF8ToString(Module._cchess_test_snapshot()));
    };
});
// clang-format on

}  // namespace

void WebTestHook::Publish(std::function<std::string()> snapshot) {
    Source() = std::move(snapshot);
    cchess_install_snapshot();
}

const std::string& WebTestHook::Take() {
    if (Source()) {
        LastSnapshot() = Source()();
    }
    return LastSnapshot();
}

}  // namespace Platform

// The test's way in; the pointer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cchess_test_snapshot() {
    return Platform::WebTestHook::Take().c_str();
}
