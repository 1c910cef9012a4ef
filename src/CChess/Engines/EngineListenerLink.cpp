#include "CChess/Engines/EngineListenerLink.h"

#include "Platform/Core/Trackable.h"

namespace CChess::Engine {

EngineListenerLink::EngineListenerLink(IChessEngineListener* listener) : listener(listener) {
    const auto* trackable = dynamic_cast<const Platform::Trackable*>(listener);
    if (trackable == nullptr) {
        return;
    }
    alive = trackable->Watch();
    watched = true;
}

IChessEngineListener* EngineListenerLink::Get() const {
    if (watched && alive.expired()) {
        return nullptr;
    }
    return listener;
}

}  // namespace CChess::Engine
