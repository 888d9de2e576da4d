/*
 * Calls the callbacks' HandleExpiry when the timer is handled as due, then answers Finished, so
 * the timing manager drops it instead of placing it again.
 */
#pragma once
#include "framework/core/time/BaseTimer.hpp"

namespace Quorvale::Timing::Timer {

// Fires once, then is finished.
class OneShotTimer : public BaseTimer<OneShotTimer> {
public:
    OneShotTimer(sys::TimeSpan duration, std::shared_ptr<Callbacks> callbacks)
        : BaseTimer<OneShotTimer>(duration, std::move(callbacks)) {}

protected:
    TimerState HandleExpiry() override {
        callbacks().HandleExpiry(*this);
        return TimerState::Finished;
    }
};

}  // namespace Quorvale::Timing::Timer
