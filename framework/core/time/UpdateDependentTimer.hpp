#pragma once
// A one-shot timer on the engine's game time: due once game time has advanced by its duration
// since the timer was made. Its expiry on the monotonic clock is worked out at each read, so it
// moves when game time runs slower or faster than real time.
#include "framework/core/time/BaseTimer.hpp"

namespace Quorvale::Timing::Timer {

class UpdateDependentTimer : public BaseTimer<UpdateDependentTimer> {
public:
    UpdateDependentTimer(sys::TimeSpan duration, std::shared_ptr<Callbacks> callbacks);

    sys::TimeSpan timeRemaining() const override;
    MonotonicTime expiryTime() const override { return MonotonicTime::now() + timeRemaining(); }

    // Engine game time (seconds) when the timer was made.
    const double timeStarted;

protected:
    TimerState HandleExpiry() override {
        callbacks().HandleExpiry(*this);
        return TimerState::Finished;
    }
};

}  // namespace Quorvale::Timing::Timer
