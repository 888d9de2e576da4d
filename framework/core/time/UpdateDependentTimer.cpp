/*
 * Counts down on game time from a start read once in the constructor: made at 10 with a 5 s
 * duration, it has 2 s left at 13.
 */
#include "framework/core/time/UpdateDependentTimer.hpp"

#include "engine/core/time/runtime.hpp"

namespace Quorvale::Timing::Timer {

UpdateDependentTimer::UpdateDependentTimer(sys::TimeSpan duration, std::shared_ptr<Callbacks> callbacks)
    : BaseTimer<UpdateDependentTimer>(duration, std::move(callbacks)), timeStarted(engine::Time::time()) {}

// Turns negative once overdue, which puts expiryTime() behind the monotonic clock.
sys::TimeSpan UpdateDependentTimer::timeRemaining() const {
    return sys::TimeSpan::FromSeconds(timeStarted + duration().TotalSeconds() - engine::Time::time());
}

}  // namespace Quorvale::Timing::Timer
