#pragma once
// Timers fired by the TimingManager. A timer has a duration; once started it waits until its
// expiry time on the monotonic clock, then its expiry handling calls the expiry handlers and says
// whether it is finished (leaves the manager) or has re-armed itself (stays).
//
// BaseTimer<> is the untyped base the manager keeps; BaseTimer<TTimer> adds the callbacks, which
// hand the concrete timer to their handlers.
#include <memory>

#include "engine/lang/errors.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/text.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/time/MonotonicTime.hpp"

namespace Quorvale::Timing {

enum class TimerState { Updating = 0, Finished = 1 };

class ITimer : public IHandle {
public:
    virtual MonotonicTime expiryTime() const = 0;
    virtual sys::TimeSpan duration() const = 0;
    // Expiry time minus the monotonic clock's now (negative once expired).
    virtual sys::TimeSpan timeRemaining() const = 0;
};

template <class TTimer>
class ITimerCallbacks {
public:
    virtual ~ITimerCallbacks() = default;
    // Handlers are called in subscription order with the timer.
    sys::Event<TTimer&> onExpiry;
    sys::Event<TTimer&> onCancel;
};

namespace Timer {

template <class TTimer = void>
class BaseTimer;

template <>
class BaseTimer<void> : public ITimer {
public:
    class Manipulator;

    explicit BaseTimer(sys::TimeSpan duration) : duration_(duration) {}
    BaseTimer(const BaseTimer&) = delete;
    BaseTimer& operator=(const BaseTimer&) = delete;

    sys::TimeSpan duration() const override { return duration_; }
    // Earlier expiry first.
    virtual int CompareTo(const BaseTimer& other) const { return expiryTime().CompareTo(other.expiryTime()); }
    MonotonicTime expiryTime() const override { return expiryTime_; }
    virtual void setExpiryTime(MonotonicTime value) { expiryTime_ = value; }
    sys::TimeSpan timeRemaining() const override { return expiryTime() - MonotonicTime::now(); }

    // (d - r) / d in milliseconds while some time has passed, else 0; not capped at 1.
    float NormalizedTime() const {
        const double d = duration().TotalMilliseconds();
        const double r = timeRemaining().TotalMilliseconds();
        return d - r > 0.0 ? static_cast<float>((d - r) / d) : 0.0f;
    }

    MonotonicTime startTime() const noexcept { return startTime_; }

protected:
    // startTime = now, expiry = start + duration.
    virtual void Start() {
        startTime_ = MonotonicTime::now();
        setExpiryTime(startTime_ + duration());
    }
    virtual TimerState HandleExpiry() = 0;
    // Repeats keep their rhythm: the next period starts at the old expiry, not at now.
    void Rearm() {
        startTime_ = expiryTime();
        setExpiryTime(startTime_ + duration());
    }

private:
    MonotonicTime startTime_;
    MonotonicTime expiryTime_;
    sys::TimeSpan duration_;
};

// The manager's access to the protected steps.
class BaseTimer<void>::Manipulator {
public:
    void Start(BaseTimer& timer) const { timer.Start(); }
    TimerState HandleExpiry(BaseTimer& timer) const { return timer.HandleExpiry(); }
};

template <class TTimer>
class BaseTimer : public BaseTimer<void> {
public:
    class Callbacks : public ITimerCallbacks<TTimer> {
    public:
        using Action = sys::Delegate<void(TTimer&)>;
        // Either may be empty.
        explicit Callbacks(Action onExpiry = {}, Action onCancel = {}) {
            this->onExpiry.Subscribe(std::move(onExpiry));
            this->onCancel.Subscribe(std::move(onCancel));
        }
        void HandleExpiry(TTimer& timer) { this->onExpiry.Raise(timer); }
        void HandleCancel(TTimer& timer) { this->onCancel.Raise(timer); }
    };

    BaseTimer(sys::TimeSpan duration, std::shared_ptr<Callbacks> callbacks)
        : BaseTimer<void>(duration), callbacks_(std::move(callbacks)) {
        if (!callbacks_) throw sys::ArgumentNullException("callbacks");
    }

    Callbacks& callbacks() const noexcept { return *callbacks_; }

    // Calls the cancel handlers, every time; a running timer leaves its manager through the
    // handler the manager added.
    bool Cancel() override {
        callbacks_->HandleCancel(self());
        return true;
    }

protected:
    TTimer& self() { return static_cast<TTimer&>(*this); }

private:
    std::shared_ptr<Callbacks> callbacks_;
};

}  // namespace Timer
}  // namespace Quorvale::Timing
