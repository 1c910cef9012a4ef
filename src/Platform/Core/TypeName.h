#pragma once

#include <string>
#include <typeinfo>

namespace Platform {

// A type's readable name for log lines ("App::Components::BoardBehavior"), as a game engine's
// console names the component that failed.
class TypeName {
  public:
    static std::string Of(const std::type_info& type);
    template <class T>
    static std::string Of() {
        return Of(typeid(T));
    }
};

}  // namespace Platform
