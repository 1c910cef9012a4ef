#pragma once

#include <functional>
#include <string>

namespace Platform {

// What a page shows its browser tests: a JSON snapshot of its state, read by the test through
// `Module.cchessSnapshot()` (a parsed object). Pages publish it only in builds with the test hook
// (CCHESS_WEB_TEST_HOOK); the snapshot is taken on the main thread between frames.
class WebTestHook {
  public:
    static void Publish(std::function<std::string()> snapshot);
    // The current snapshot's text ("{}" when nothing is published).
    static const std::string& Take();
};

}  // namespace Platform
