#pragma once
// Resumable routines as C++20 coroutines. A routine is a member function returning engine::Routine; it
// is started on a component, runs its first step at once, and is resumed by the frame loop when what it
// waits for has happened:
//     co_await engine::NextFrame();          // the next frame
//     co_await engine::Seconds(2);           // two seconds of game time (stands still at time scale 0)
//     co_await engine::RealSeconds(2);       // two seconds of real time
//     co_await engine::Until([&]{ ... });    // from the next frame on, once the condition holds
//     co_await OtherRoutine();               // runs another routine of the same component to its end
// A routine ends with its component, and when its object is deactivated or destroyed. Whatever a routine
// can await sets the routine's `wait` in its await_suspend (the frame loop reads it after the step and
// does not clear it before the next).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Pool.h"
#include "platform/Ref.h"

namespace engine {

class Component;
struct RoutineState;

struct Wait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, Routine };
    Kind kind = Kind::None;
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> inner;
    // A wait for nothing or for time, letting go of what a wait before it held (without a call when it
    // held nothing). (The time is read only for the waits for seconds.)
    void Set(Kind k) {
        kind = k;
        if (condition) condition = nullptr;
        if (inner) inner.reset();
    }
    void Set(Kind k, double t) {
        until = t;
        Set(k);
    }
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        RoutineState* state = nullptr;
        // The routine's step ended it, failed or was asked to stop: the frame loop, which looks at this
        // alone after a step, then finds out which.
        bool over = false;
        VELMORRA_POOLED_NEW(Pool::Routines())
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            over = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
            over = true;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a routine inside another runs it on the same component and waits until it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// One running routine, owned by the frame loop.
struct RoutineState {
    Routine::Handle handle;
    Ref<Component> owner;
    std::string name;
    bool running = false;
    bool done = false;
    size_t slot = 0;  // its place in the frame loop's lists
};

// What StartCoroutine returns: stops the routine, tells whether it still runs, and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    explicit operator bool() const { return running(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait.Set(Wait::Kind::NextFrame); }
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {Wait::Kind::Until, 0, std::move(condition), {}};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
