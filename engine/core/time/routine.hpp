#pragma once
// Resumable routines: C++20 coroutines returning engine::Routine, started on a behaviour with
// StartRoutine (the first step runs inside that call) and resumed by the runtime after whatever
// they wait for. A routine may only co_await (or co_yield) the waits below:
//   co_yield nullptr / co_await NextFrame{}      resume in the next frame, after the per-frame calls
//   co_await WaitForSeconds{s}                    scaled time; WaitForSecondsRealtime{s}: real time
//   co_await WaitForEndOfFrame{}                  this frame, after the after-frame calls
//   co_await WaitForFixedUpdate{}                 after the next fixed step
//   co_await WaitUntil{pred} / WaitWhile{pred}    goes on at once when already satisfied, else
//                                                 checked once per frame after the per-frame calls
//   co_await loadOperation                        until the scene load or unload is done
//   co_await otherHandle                          until that started routine has ended
//   co_await SomeRoutine()                        runs it nested: its first step at once, the caller
//                                                 goes on right after it ends; its exception
//                                                 reaches the caller
// An exception that leaves the outermost routine ends it and is reported with its context.
#include "engine/core/scene/ref.hpp"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class LoadOperation;

struct NextFrame {};
struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

namespace detail {
struct RoutineState;
}

// A started routine. Empty until StartRoutine gives one out.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Started and neither finished nor stopped.
    bool IsRunning() const noexcept;
    // Finished, ended by an exception, or stopped.
    bool IsDone() const noexcept;
    explicit operator bool() const noexcept { return state_ != nullptr; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
        return a.state_ == b.state_;
    }
    const std::shared_ptr<detail::RoutineState>& state() const noexcept { return state_; }

private:
    friend class Runtime;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
    // Hands the frame over to the caller, who then owns it.
    handle_type Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(handle_type handle) noexcept : handle_(handle) {}
    handle_type handle_;
};

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, Load, Routine };

struct Wait {
    Wait(WaitKind k = WaitKind::None) noexcept : kind(k) {}  // NOLINT(google-explicit-constructor)
    WaitKind kind;
    std::int64_t until = 0;  // ticks, for the timed waits
    std::function<bool()> predicate;
    bool expect = true;  // WaitUntil waits for true, WaitWhile for false
    std::shared_ptr<LoadOperation> load;
    std::shared_ptr<RoutineState> routine;
};

struct RoutineState {
    Ref<Component> owner;
    std::string context;                    // for reports: "Object (Type).Routine"
    std::vector<Routine::handle_type> stack;  // outermost first; the last is the one to resume
    Wait wait;
    std::int64_t yieldFrame = 0;
    std::uint64_t yieldPass = 0;
    bool running = false;   // inside a step
    bool finished = false;  // ran to its end (or ended by an exception)
    bool stopped = false;
    bool Done() const noexcept { return finished || stopped; }
};

// Records what a suspended routine waits for (the runtime's frame and pass stamps included).
void Suspend(RoutineState* state, Wait wait);
std::int64_t TimedWaitEnd(double seconds, bool realtime);
bool IsLoadDone(const LoadOperation& op) noexcept;

template <class Promise>
struct WaitAwaiter {
    Wait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<Promise> h) { Suspend(h.promise().state, std::move(wait)); }
    void await_resume() const noexcept {}
};

template <class Promise>
struct NestedAwaiter {
    std::coroutine_handle<Promise> child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
        auto& p = child.promise();
        p.state = parent.promise().state;
        p.parent = parent;
        p.state->stack.push_back(child);
        return child;
    }
    void await_resume() {
        if (!child) return;
        std::exception_ptr error = child.promise().error;
        child.promise().state->stack.pop_back();
        child.destroy();
        child = {};
        if (error) std::rethrow_exception(error);
    }
};

}  // namespace detail

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;
    handle_type parent;
    std::exception_ptr error;

    using Awaiter = detail::WaitAwaiter<promise_type>;

    Routine get_return_object() noexcept { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept {
            auto& p = h.promise();
            if (p.parent) return p.parent;
            if (p.state) p.state->finished = true;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    Awaiter await_transform(NextFrame) { return {{detail::WaitKind::NextFrame}}; }
    Awaiter await_transform(WaitForSeconds w) {
        detail::Wait wait{detail::WaitKind::Seconds};
        wait.until = detail::TimedWaitEnd(w.seconds, false);
        return {std::move(wait)};
    }
    Awaiter await_transform(WaitForSecondsRealtime w) {
        detail::Wait wait{detail::WaitKind::Realtime};
        wait.until = detail::TimedWaitEnd(w.seconds, true);
        return {std::move(wait)};
    }
    Awaiter await_transform(WaitForEndOfFrame) { return {{detail::WaitKind::EndOfFrame}}; }
    Awaiter await_transform(WaitForFixedUpdate) { return {{detail::WaitKind::FixedUpdate}}; }
    Awaiter await_transform(WaitUntil w) { return Predicate(std::move(w.predicate), true); }
    Awaiter await_transform(WaitWhile w) { return Predicate(std::move(w.predicate), false); }
    Awaiter await_transform(const std::shared_ptr<LoadOperation>& op) {
        detail::Wait wait{detail::WaitKind::Load};
        bool ready = !op || detail::IsLoadDone(*op);
        wait.load = op;
        return {std::move(wait), ready};
    }
    Awaiter await_transform(const RoutineHandle& handle) {
        detail::Wait wait{detail::WaitKind::Routine};
        bool ready = !handle.state() || handle.state()->Done();
        wait.routine = handle.state();
        return {std::move(wait), ready};
    }
    detail::NestedAwaiter<promise_type> await_transform(Routine&& routine) noexcept {
        return {routine.Release()};
    }

    template <class W>
    auto yield_value(W&& w) {
        return await_transform(std::forward<W>(w));
    }
    Awaiter yield_value(std::nullptr_t) { return await_transform(NextFrame{}); }

private:
    static Awaiter Predicate(std::function<bool()> predicate, bool expect) {
        detail::Wait wait{detail::WaitKind::Until};
        bool ready = !predicate || predicate() == expect;
        wait.predicate = std::move(predicate);
        wait.expect = expect;
        return {std::move(wait), ready};
    }
};

inline bool RoutineHandle::IsRunning() const noexcept { return state_ && !state_->Done(); }
inline bool RoutineHandle::IsDone() const noexcept { return state_ && state_->Done(); }

}  // namespace engine
