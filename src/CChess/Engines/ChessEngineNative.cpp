#include "CChess/Engines/ChessEngineNative.h"

#include <string>

#include "CChess/Core/Utils/UCCICommands.h"
#include "ChuheEntryPoints.h"
#include "Platform/Log/Log.h"

namespace CChess::Engine {

void ChessEngineNative::RegisterCallback(IEngineNativeCallback* engineNativeCallback) {
    _engineNativeCallback.store(engineNativeCallback);
    const HostCallback callback = &ChessEngineNative::HostCallbackInvoker;
    registerHostCallback(callback);
}

void ChessEngineNative::UnregisterCallback(IEngineNativeCallback* engineNativeCallback) {
    IEngineNativeCallback* expected = engineNativeCallback;
    _engineNativeCallback.compare_exchange_strong(expected, nullptr);
}

void ChessEngineNative::StartEngine() {
    if (engineStarted.load()) {
        return;
    }
    Platform::Log::Info(std::string(LOG_TAG) + " - StartEngine");
    startEngine();
}

void ChessEngineNative::StopEngine() {
    if (!engineStarted.load()) {
        return;
    }
    Platform::Log::Info(std::string(LOG_TAG) + " - StopEngine");
    stopEngine();
}

void ChessEngineNative::EngineInfo() {
    engineInfo();
}

void ChessEngineNative::NewGame(const std::string& startFen, bool useRandomMask, bool useBook) {
    newGame(startFen.c_str(), useRandomMask, useBook);
}

void ChessEngineNative::SendUcciCommand(const std::string& command) {
    Platform::Log::Info("UCCI command: " + command);
    ucciCommand(command.c_str());
}

void ChessEngineNative::HostCallbackInvoker(const char* message) {
    const std::string text = message != nullptr ? message : "";
    UpdateStartedFlag(text);
    IEngineNativeCallback* receiver = _engineNativeCallback.load();
    if (receiver == nullptr) {
        return;
    }
    receiver->OnEngineMessage(text);
}

// The flag follows the engine's own confirmations, so that a second start keeps the engine's hash table
// and a stop reaches an engine that is running. Both confirmations are still forwarded: the driver's
// polling task ends on "stopok".
void ChessEngineNative::UpdateStartedFlag(std::string_view message) {
    if (message == Core::UCCICommands::FEEDBACK_STARTOK) {
        engineStarted.store(true);
    }
    if (message == Core::UCCICommands::FEEDBACK_STOPOK) {
        engineStarted.store(false);
    }
}

}  // namespace CChess::Engine
