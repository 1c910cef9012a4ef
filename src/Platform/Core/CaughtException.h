#pragma once

#include <string>

namespace Platform {

// An exception that a guarded call caught and logged, as its listener is told of it.
struct CaughtException {
    std::string where;      // "App::BoardBehavior.Update on 'Board'", "a tween's callback"
    std::string component;  // the component's type ("App::BoardBehavior"), empty when none is known
    std::string object;     // that component's game object ("Board"), empty when none is known
    std::string message;    // "std::out_of_range: vector::at"
};

}  // namespace Platform
