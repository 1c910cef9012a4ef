#pragma once

#include <memory>

#include "CChess/Engines/IChessEngineListener.h"

namespace CChess::Engine {

// The driver's non-owning link to its listener. A listener that is a scene component is watched, so the
// link reads as empty once that component has been destroyed instead of dangling. Assigning a plain
// pointer (`engine.EngineListener = this;`) sets it; assigning nullptr clears it.
class EngineListenerLink {
  public:
    EngineListenerLink() = default;
    EngineListenerLink(IChessEngineListener* listener);  // NOLINT(google-explicit-constructor)

    IChessEngineListener* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const EngineListenerLink& link, const IChessEngineListener* listener) {
        return link.Get() == listener;
    }

  private:
    IChessEngineListener* listener = nullptr;
    std::weak_ptr<const void> alive;
    bool watched = false;
};

}  // namespace CChess::Engine
