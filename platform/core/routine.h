// Timer routines: C++20 coroutines owned by a component.
//   Routine Blink() { while (true) { co_await Wait(0.5f); Toggle(); } }
//   StartRoutine(Blink());
// A routine runs at once until its first wait; it ends with its component
// (destroyed or disabled) or by StopRoutine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tt {

enum class WaitKind { None, Scaled, Unscaled, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;      // clock value at which a timed wait ends
        float seconds = 0;      // asked-for wait, turned into wakeAt by the scheduler
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (stops while the time scale is 0).
inline detail::WaitAwaiter Wait(float seconds) { return {WaitKind::Scaled, seconds}; }
// Waits real seconds, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Unscaled, seconds}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// Identifies a started routine or invoke so that it can be stopped.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace tt
