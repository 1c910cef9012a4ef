#pragma once

namespace Platform {

// Files under the user's data folder (/home/web_user/.local/share in the page) live in the
// browser's IndexedDB. The page's start-up script (tools/web/pre.js) mounts that folder, loads it
// before main runs and writes it back shortly after any change to a file there, so code that
// writes files needs nothing of this. Persist writes the changes back now. Saving is
// asynchronous: a Persist while a write-back is running is done once that one ends, so the last
// change always reaches the store.
class WebFileSystem {
  public:
    static void Persist();
    // Whether Persist has anything to do (the page mounted its store); false outside a page.
    static bool HasPersistentStore();
};

}  // namespace Platform
