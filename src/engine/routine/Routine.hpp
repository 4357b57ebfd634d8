#pragma once
// Timed routines: C++20 coroutines that wait on game time, real time, the next frame, the end of the frame or
// a condition. A routine belongs to a component and stops when the component is destroyed or its object is
// deactivated. Write routines as member functions that take their parameters by value:
//
//     Routine Fade(float seconds) { co_await WaitSeconds(seconds); Hide(); }
//     StartRoutine(Fade(0.5f));
//
// A routine may await another routine; it resumes when the inner one ends. Resuming never hands a coroutine
// to the caller to jump to (no symmetric transfer): browsers without wasm tail calls run the same routines.
#include "engine/routine/Coroutine.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace clawline::engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;              // for the two timed waits: the clock value to reach
    std::uint64_t setOnFrame = 0;    // a wait is never over in the frame it began
    std::function<bool()> condition; // for WaitUntil
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        WaitState wait;
        promise_type* root = this;      // the outermost routine of this chain
        promise_type* leaf = this;      // (on the root) the innermost routine now waiting
        promise_type* parent = nullptr; // the routine awaiting this one
        coro::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // An inner routine that ends after having waited resumes the routine awaiting it from here; one that
        // ends while it is first run returns to its awaiter's await_suspend, which carries on by itself.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle self) noexcept {
                promise_type& promise = self.promise();
                if (promise.continuation) {
                    promise.root->leaf = promise.parent;
                    promise.continuation.resume(); // may destroy this frame: touch nothing after it
                }
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const noexcept { return static_cast<bool>(_handle); }
    Handle Release() noexcept { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it at once; the awaiting routine resumes when it ends.
    struct Awaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        bool await_suspend(Handle outer) {
            promise_type& outerPromise = outer.promise();
            promise_type& innerPromise = inner.promise();
            innerPromise.parent = &outerPromise;
            innerPromise.root = outerPromise.root;
            outerPromise.wait = {};
            outerPromise.root->leaf = &innerPromise;
            inner.resume();
            if (inner.done()) {
                outerPromise.root->leaf = &outerPromise;
                return false; // ended without waiting: go on at once
            }
            innerPromise.continuation = outer;
            return true;
        }
        void await_resume() const {
            if (inner && inner.promise().error) {
                std::rethrow_exception(inner.promise().error);
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_handle}; }

private:
    void Destroy() noexcept {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// A handle to a running routine; stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Marks the waiting routine with what it waits for; the scheduler resumes it when the wait is over.
void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds,
               std::function<bool()> condition);

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        BeginWait(handle.promise(), kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits for seconds of game time (stopped while the time scale is 0).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
// Waits for seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Waits until the next frame's update.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
// Waits until the end of this frame, after rendering.
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0, {}};
}
// Waits until the condition holds; it is checked once per frame after the updates.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}

} // namespace clawline::engine
