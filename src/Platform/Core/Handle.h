#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "Platform/Core/Trackable.h"

namespace Platform {

// A weak reference to a scene object, a component or a transform, or to an interface that a
// component implements (Handle<IBoardListener> listener = board;). It reads as empty once its
// target is destroyed, so code that keeps one can ask "does it still exist" and never dangles.
// Going through an empty handle (->, *) is misuse and throws std::logic_error; making a handle of
// an interface whose object is not a component throws std::invalid_argument.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& target) : pointer(&target), alive(WatchOf(target)) {}
    Handle(T* target) {
        if (target == nullptr) return;
        pointer = target;
        alive = WatchOf(*target);
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return alive.expired() ? nullptr : pointer; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // A handle of a more derived type, empty when the target is gone or is not a U.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) throw std::logic_error("Platform::Handle: the object no longer exists");
        return *target;
    }

    T* pointer = nullptr;
    std::weak_ptr<const void> alive;
};

}  // namespace Platform
