#pragma once

#include <exception>
#include <string>
#include <string_view>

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
            Report(Describe(component, method), std::current_exception());
            return false;
        }
    }

    // "<type>.<method> on '<object>'".
    static std::string Describe(const Component& component, std::string_view method);
    // Logs "Exception in <what>: <message>".
    static void Report(std::string_view what, const std::exception_ptr& error);
    static std::string Message(const std::exception_ptr& error);
};

}  // namespace Platform
