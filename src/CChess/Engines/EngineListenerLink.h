#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "CChess/Engines/BestMoveListener.h"
#include "CChess/Engines/IChessEngineListener.h"

namespace CChess::Engine {

// The lifetime token of a listener that is a scene component; none for any other listener.
std::optional<std::weak_ptr<const void>> WatchListener(const IChessEngineListener* listener);

// The driver's non-owning link to a listener. A listener that is a scene component is watched, so the
// link reads as empty once that component has been destroyed instead of dangling. Assigning a plain
// pointer (`engine.EngineListener = this;`) sets it; assigning nullptr clears it.
template <class Listener>
class ListenerLink {
    static_assert(std::is_base_of_v<IChessEngineListener, Listener>);

  public:
    ListenerLink() = default;
    ListenerLink(Listener* listener) : listener(listener) {  // NOLINT(google-explicit-constructor)
        if (auto watch = WatchListener(listener)) {
            alive = std::move(*watch);
            watched = true;
        }
    }
    // A link to a more derived listener, read as its base.
    template <class Derived>
    requires(std::is_convertible_v<Derived*, Listener*> && !std::is_same_v<Derived, Listener>)
        ListenerLink(const ListenerLink<Derived>& other)  // NOLINT(google-explicit-constructor)
        : listener(other.listener), alive(other.alive), watched(other.watched) {}

    Listener* Get() const {
        if (watched && alive.expired()) {
            return nullptr;
        }
        return listener;
    }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const ListenerLink& link, const IChessEngineListener* other) {
        return link.Get() == other;
    }

  private:
    template <class Other>
    friend class ListenerLink;

    Listener* listener = nullptr;
    std::weak_ptr<const void> alive;
    bool watched = false;
};

using EngineListenerLink = ListenerLink<IChessEngineListener>;
// The receiver of a search asked for someone other than the game.
using BestMoveListenerLink = ListenerLink<BestMoveListener>;

}  // namespace CChess::Engine
