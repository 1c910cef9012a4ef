#include "Platform/Tasks/Task.h"

namespace Platform {

Coro::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    promise_type& promise = finished.promise();
    if (!promise.continuation) {
        // The outermost coroutine of a task: control goes back to whoever resumed it.
        if (promise.state != nullptr) promise.state->exception = promise.exception;
        return Coro::noop_coroutine();
    }
    if (promise.state != nullptr) promise.state->leaf = promise.continuation;
    return promise.continuation;
}

Coro::coroutine_handle<> Task::NestedAwaiter::await_suspend(Handle parent) const noexcept {
    promise_type& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    if (promise.state != nullptr) promise.state->leaf = child;
    return child;
}

void Task::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Task& Task::operator=(Task&& other) noexcept {
    if (this == &other) return *this;
    if (handle) handle.destroy();
    handle = std::exchange(other.handle, {});
    return *this;
}

Task::~Task() {
    if (handle) handle.destroy();
}

}  // namespace Platform
