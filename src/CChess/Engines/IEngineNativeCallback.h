#pragma once

#include <string>

namespace CChess::Engine {

// Receiver of the native engine's replies. Called on whichever thread called into the engine, so an
// implementation must hand the text over to its own thread safely.
class IEngineNativeCallback {
  public:
    virtual ~IEngineNativeCallback() = default;

    virtual void OnEngineMessage(const std::string& message) = 0;
};

}  // namespace CChess::Engine
