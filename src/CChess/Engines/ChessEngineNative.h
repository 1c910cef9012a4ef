#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "CChess/Engines/IEngineNativeCallback.h"

namespace CChess::Engine {

// The static bridge to the native engine linked into this program. It adds log lines and the started-flag
// guard around the entry points and hands every reply, unchanged, to the one registered receiver.
//
// The bridge takes no locks: keeping calls into the engine from overlapping is the caller's duty. Its two
// fields are atomics only because replies are delivered on whichever thread called the engine.
class ChessEngineNative {
  public:
    ChessEngineNative() = delete;

    static constexpr std::string_view LOG_TAG = "ChessEngineNative";
    // The entry points are resolved in the program itself, not in a library loaded at run time.
    static constexpr std::string_view LIBRARY_NAME = "__Internal";

    // What the engine calls for each reply: a NUL-terminated ASCII text that lives only for the call.
    using HostCallback = void (*)(const char* message);

    // Must come before any other operation: the engine calls its reply callback without testing it.
    static void RegisterCallback(IEngineNativeCallback* engineNativeCallback);
    // Clears the receiver if it is still engineNativeCallback, so that a receiver about to be destroyed
    // can make sure no later reply reaches it. A newer receiver is left in place.
    static void UnregisterCallback(IEngineNativeCallback* engineNativeCallback);

    static void StartEngine();
    static void StopEngine();
    static void EngineInfo();
    static void NewGame(const std::string& startFen, bool useRandomMask, bool useBook);
    static void SendUcciCommand(const std::string& command);

    // Registered with the engine as its HostCallback; callable from any thread.
    static void HostCallbackInvoker(const char* message);

    // Whether the engine has confirmed a start that no stop has undone.
    static bool IsEngineStarted() { return engineStarted.load(); }

  private:
    static void UpdateStartedFlag(std::string_view message);

    static inline std::atomic<IEngineNativeCallback*> _engineNativeCallback{nullptr};
    static inline std::atomic<bool> engineStarted{false};
};

}  // namespace CChess::Engine
