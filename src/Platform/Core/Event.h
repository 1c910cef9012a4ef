#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// A bindable event: handlers are added (and removed by the id AddListener returned, or all at
// once) and called in the order they were added. Invoking is safe when a handler adds or removes
// handlers (changes apply from the next Invoke; a removed handler that has not run yet is skipped)
// and when a handler destroys the object that owns the event.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    Event() : shared(std::make_shared<Listeners>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Handler handler) {
        const ListenerId id = ++shared->lastId;
        shared->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), false}));
        return id;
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

    size_t ListenerCount() const { return shared->entries.size(); }

    void Invoke(Args... args) const {
        if (shared->entries.empty()) return;
        // Both copies keep what this call walks over alive even if a handler ends the event.
        const auto keep = shared;
        const auto entries = keep->entries;
        for (const auto& entry : entries) {
            if (!entry->removed && entry->handler) entry->handler(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Handler handler;
        bool removed;
    };
    struct Listeners {
        std::vector<std::shared_ptr<Entry>> entries;
        ListenerId lastId = 0;
    };

    std::shared_ptr<Listeners> shared;
};

}  // namespace Platform
