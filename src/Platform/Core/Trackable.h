#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Platform {

// Something that weak handles can point at: the object carries a token that handles watch, and
// ending the lifetime drops the token, so every handle reads empty from then on.
class Trackable {
  public:
    Trackable() : alive(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    std::weak_ptr<const void> Watch() const { return alive; }

  protected:
    ~Trackable() = default;
    void EndLifetime() { alive.reset(); }

  private:
    std::shared_ptr<const void> alive;
};

// The lifetime token of `target`: its own Watch() when it has one, else (for an interface such as
// IBoardListener) that of the Trackable object implementing it. An interface implemented by
// something that is not Trackable has no lifetime to watch: std::invalid_argument.
template <class T>
std::weak_ptr<const void> WatchOf(const T& target) {
    if constexpr (requires { target.Watch(); }) {
        return target.Watch();
    } else {
        static_assert(std::is_polymorphic_v<T>,
                      "Platform::WatchOf: T has neither Watch() nor virtual functions");
        const auto* trackable = dynamic_cast<const Trackable*>(&target);
        if (trackable == nullptr)
            throw std::invalid_argument("Platform::WatchOf: the object is not a component or scene object");
        return trackable->Watch();
    }
}

// `callback`, called only while `owner` lives: a completion or a timeline callback that reaches into
// a component does nothing once the component is gone.
template <class Owner>
std::function<void()> BoundTo(const Owner& owner, std::function<void()> callback) {
    return [alive = WatchOf(owner), callback = std::move(callback)] {
        if (!alive.expired() && callback) callback();
    };
}

}  // namespace Platform
