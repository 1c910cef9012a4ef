#include "CChess/Engines/EngineMessageSlot.h"

#include <utility>

namespace CChess::Engine {

void EngineMessageSlot::Put(std::string message) {
    const std::lock_guard lock(mutex);
    engineMessage = std::move(message);
    updateEngineMsg = true;
}

std::optional<std::string> EngineMessageSlot::Take() {
    const std::lock_guard lock(mutex);
    if (!updateEngineMsg) {
        return std::nullopt;
    }
    updateEngineMsg = false;
    return std::exchange(engineMessage, {});
}

void EngineMessageSlot::Clear() {
    const std::lock_guard lock(mutex);
    engineMessage.clear();
    updateEngineMsg = false;
}

}  // namespace CChess::Engine
