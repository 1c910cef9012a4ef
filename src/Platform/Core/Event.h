#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/GuardedCall.h"
#include "Platform/Core/Trackable.h"

namespace Platform {

// A bindable event: handlers are added (and removed by the id AddListener returned, or all at
// once) and called in the order they were added. Invoking is safe when a handler adds or removes
// handlers (changes apply from the next Invoke; a removed handler that has not run yet is skipped)
// and when a handler destroys the object that owns the event. An exception from a handler is
// logged and the next handler runs.
//
// A component binds its own members with itself as the owner, so the listener is dropped when the
// component is destroyed and never calls into freed memory:
//
//     button.onClick.AddListener(*this, &ConfirmPopup::OnYes);
//     game.OnGameEnd.AddListener(*this, [this](int winner) { ShowResult(winner); });
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    Event() : shared(std::make_shared<Listeners>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Handler handler) { return Add(std::move(handler), {}, false); }

    // Bound to `owner` (a component, a scene object, or an interface a component implements): once
    // the owner is destroyed the listener is gone.
    template <class Owner>
    ListenerId AddListener(const Owner& owner, Handler handler) {
        return Add(std::move(handler), WatchOf(owner), true);
    }
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> ListenerId AddListener(Owner& owner, Method method) {
        Owner* bound = &owner;
        return AddListener(owner, Handler([bound, method](Args... args) { (bound->*method)(args...); }));
    }

    void RemoveListener(ListenerId id) {
        std::erase_if(shared->entries, [id](const auto& entry) {
            if (entry->id != id) return false;
            entry->removed = true;
            return true;
        });
    }

    void RemoveAllListeners() {
        for (auto& entry : shared->entries)
            entry->removed = true;
        shared->entries.clear();
    }

    // Listeners whose owner is gone no longer count.
    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(shared->entries.begin(), shared->entries.end(),
                                                 [](const auto& entry) { return entry->Live(); }));
    }

    void Invoke(Args... args) const {
        if (shared->entries.empty()) return;
        // Both copies keep what this call walks over alive even if a handler ends the event.
        const auto keep = shared;
        std::erase_if(keep->entries, [](const auto& entry) { return !entry->Live(); });
        const auto entries = keep->entries;
        for (const auto& entry : entries) {
            // Checked at each call: an earlier handler may have destroyed this one's owner.
            // A handler that throws is logged; the others still hear the event.
            if (entry->Live() && entry->handler)
                GuardedCall::Run("an event handler", [&] { entry->handler(args...); });
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Handler handler;
        bool removed;
        std::weak_ptr<const void> owner;
        bool owned;
        bool Live() const { return !removed && !(owned && owner.expired()); }
    };

    ListenerId Add(Handler handler, std::weak_ptr<const void> owner, bool owned) {
        const ListenerId id = ++shared->lastId;
        shared->entries.push_back(
            std::make_shared<Entry>(Entry{id, std::move(handler), false, std::move(owner), owned}));
        return id;
    }
    struct Listeners {
        std::vector<std::shared_ptr<Entry>> entries;
        ListenerId lastId = 0;
    };

    std::shared_ptr<Listeners> shared;
};

}  // namespace Platform
