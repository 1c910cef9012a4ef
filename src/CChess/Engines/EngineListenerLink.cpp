#include "CChess/Engines/EngineListenerLink.h"

#include "Platform/Core/Trackable.h"

namespace CChess::Engine {

std::optional<std::weak_ptr<const void>> WatchListener(const IChessEngineListener* listener) {
    const auto* trackable = dynamic_cast<const Platform::Trackable*>(listener);
    if (trackable == nullptr) {
        return std::nullopt;
    }
    return trackable->Watch();
}

}  // namespace CChess::Engine
