// The forms the co_await check must tell apart: each line it must report ends in "// flagged".
// Compiled (never run) so that the check reads it with the project's own flags.
#include <coroutine>
#include <memory>
#include <string>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WaitForFrames.h"
#include "Platform/Tasks/WaitForSeconds.h"
#include "Platform/Tasks/WaitUntil.h"

namespace LintCases {

struct Traced {
    ~Traced();  // non-trivial: this is what a double destruction breaks
};

// An awaiter that is also an aggregate: its temporary is made by brace initialisation.
struct ReadyAwaiter {
    Traced traced;
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

Platform::Task Child(int);
Platform::Task Named(const std::string& name);
Platform::Task Shared(std::shared_ptr<int> value);
Platform::WaitUntil UntilTouched();

Platform::Task Cases(std::shared_ptr<int> value, Platform::TaskHandle other) {
    // Trivial waits, tasks and waits returned by functions, named objects: allowed.
    co_await Platform::WaitForFrames(2);
    co_await Platform::WaitForSeconds{0.5f};
    co_await Child(3);
    co_await UntilTouched();
    co_await other;
    Platform::WaitUntil untilSet([value] { return *value != 0; });
    co_await untilSet;
    Platform::Task named = Named("named");
    co_await std::move(named);

    // A temporary with a non-trivial destructor inside the expression.
    co_await Platform::WaitUntil([value] { return *value != 0; });  // flagged
    co_await Platform::WaitUntil([] { return true; });              // flagged
    auto isSet = [value] { return *value != 0; };
    co_await Platform::WaitUntil(isSet);        // flagged
    co_await Named("literal");                  // flagged
    co_await Named(std::string(40, 'x'));       // flagged
    co_await Shared(std::make_shared<int>(1));  // flagged
    co_await Shared(value);                     // flagged
    co_await Platform::TaskHandle(other);       // flagged
    co_await ReadyAwaiter{};                    // flagged
    co_await Platform::WaitUntil(               // flagged
        [&value] { return value != nullptr; });
}

}  // namespace LintCases
