#pragma once

// The six entry points of the Chuhe engine, plain C functions so that any host can bind them by
// name: the game links them from the static library, other languages load libchuhe.so.
// Every reply is one call of the registered callback, on the calling thread, before the entry
// point returns. Calls must not overlap.

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

typedef void (*ChuheHostCallback)(const char* message);

void registerHostCallback(ChuheHostCallback callback);
void engineInfo(void);
void startEngine(void);
void newGame(const char* startFen, bool useRandomMask, bool useBook);
void ucciCommand(const char* command);
void stopEngine(void);

#ifdef __cplusplus
}
#endif
