// The six C entry points over the one engine state of the process.

#include "ChuheEntryPoints.h"
#include "UcciEngine.h"

namespace {

// Static storage rather than the stack or the heap: the state holds two positions with their
// histories and the parser's line copies, and must exist from load to exit.
chuhe::ucci::UcciEngine& engine() {
    static chuhe::ucci::UcciEngine instance;
    return instance;
}

}  // namespace

extern "C" {

void registerHostCallback(ChuheHostCallback callback) {
    engine().setCallback(callback);
}

void engineInfo(void) {
    engine().engineInfo();
}

void startEngine(void) {
    engine().start();
}

void newGame(const char* startFen, bool useRandomMask, bool useBook) {
    engine().newGame(startFen, useRandomMask, useBook);
}

void ucciCommand(const char* command) {
    engine().command(command);
}

void stopEngine(void) {
    engine().stop();
}

}  // extern "C"
