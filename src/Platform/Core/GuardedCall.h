#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "Platform/Core/CaughtException.h"

namespace Platform {

class Component;

// One call into game code that must not take the frame down with it: an exception that leaves the
// call is logged at error level, naming what was called ("App::BoardBehavior.Update on 'Board'"),
// and the frame goes on with the next call, as a game engine's console reports and carries on.
class GuardedCall {
  public:
    // False when the call threw (and was logged).
    template <class Call>
    static bool Run(std::string_view what, Call&& call) {
        try {
            call();
            return true;
        } catch (...) {
            Report(what, std::current_exception());
            return false;
        }
    }
    template <class Call>
    static bool Run(const Component& component, std::string_view method, Call&& call) {
        try {
            call();
            return true;
        } catch (...) {
            Report(Describe(component, method), std::current_exception(), &component);
            return false;
        }
    }

    // "<type>.<method> on '<object>'".
    static std::string Describe(const Component& component, std::string_view method);
    // Logs "Exception in <what>: <message>", then tells the listener; `component`, when given, is
    // the one whose call threw.
    static void Report(std::string_view what, const std::exception_ptr& error,
                       const Component* component = nullptr);
    static std::string Message(const std::exception_ptr& error);

    // One listener for every caught exception (the crash reporter turns them into non-fatal
    // reports); it runs on the thread of the call that threw, after the error line. An exception
    // from the listener itself is swallowed. Empty: none.
    using Listener = std::function<void(const CaughtException&)>;
    static void SetListener(Listener listener);
};

}  // namespace Platform
