#include "Platform/Backends/Web/WebFileSystem.h"

#include <emscripten.h>
#include <emscripten/threading.h>

namespace Platform {
namespace {

// clang-format off
EM_JS(void, cchess_persist_files, (), {
    if (Module.cchessPersistFiles) Module.cchessPersistFiles();
});

EM_JS(int, cchess_has_persistent_store, (), {
    return Module.cchessPersistFiles ? 1 : 0;
});
// clang-format on

}  // namespace

void WebFileSystem::Persist() {
    // A worker thread (an SDK's) must not touch the page's file system objects.
    if (!emscripten_is_main_browser_thread()) {
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, cchess_persist_files);
        return;
    }
    cchess_persist_files();
}

bool WebFileSystem::HasPersistentStore() {
    return cchess_has_persistent_store() != 0;
}

}  // namespace Platform
