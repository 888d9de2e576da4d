#pragma once
#include "framework/core/time/BaseTimer.hpp"

namespace Quorvale::Timing::Timer {

// Fires every duration until cancelled.
class InfiniteRepeatTimer : public BaseTimer<InfiniteRepeatTimer> {
public:
    InfiniteRepeatTimer(sys::TimeSpan duration, std::shared_ptr<Callbacks> callbacks)
        : BaseTimer<InfiniteRepeatTimer>(duration, std::move(callbacks)) {}

protected:
    TimerState HandleExpiry() override {
        callbacks().HandleExpiry(*this);
        Rearm();
        return TimerState::Updating;
    }
};

}  // namespace Quorvale::Timing::Timer
