#pragma once
// The coroutine machinery routines are written on. The browser build's standard library still keeps it under
// std::experimental; both builds name it through this header so that they compile the same routine code.
#if __has_include(<coroutine>)
#include <coroutine>
namespace clawline::engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace clawline::engine::coro
#else
#include <experimental/coroutine>
namespace clawline::engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace clawline::engine::coro
#endif
