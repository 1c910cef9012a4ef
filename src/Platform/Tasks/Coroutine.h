#pragma once

// The one place that knows where the coroutine library lives: libstdc++ and newer libc++ ship
// <coroutine>, libc++ 13 (the web build's) only <experimental/coroutine>. Everything else writes
// Platform::Coro::coroutine_handle and friends.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::Coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace Platform::Coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::Coro
#else
#error "No coroutine support in this standard library"
#endif
