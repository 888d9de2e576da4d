/*
 * Turns request round trips into an estimate of server time. StartAcquisition hands out a handle
 * holding the steady start time, the handle's Complete feeds EndAcquisition, and that decides
 * whether the sample replaces the kept one before it resynchronises the monotonic clock.
 * TryGetRealTime then adds the kept difference to the steady clock, under the same mutex.
 */
#include "framework/core/time/TrustedTime.hpp"

#include "framework/core/time/SteadyTime.hpp"

namespace Quorvale::Timing {

std::shared_ptr<TrustedTime::IAcquisition> TrustedTime::StartAcquisition() {
    return std::make_shared<AcquisitionHandle>(shared_from_this(), SteadyTime::GetSteadyTimeNow());
}

void TrustedTime::AcquisitionHandle::Complete(double endTime) { Owner->EndAcquisition(Time, endTime); }

void TrustedTime::EndAcquisition(double startSteadyTime, double acquiredRemoteTime) {
    std::lock_guard lock(mutex_);
    const double now = SteadyTime::GetSteadyTimeNow();
    const double rtt = now - startSteadyTime;
    if (rtt <= MaximumAcquistionDuration) {
        const double half = rtt * 0.5;
        // The kept sample grows less certain as the steady clock may drift away from the server's,
        // so the bar for a new sample rises with its age (infinity before the first sample).
        const double bound =
            minimumAcquisitionOffset + (now - minimumAcquisitionOffsetSteadyTime) * MaximumDriftRate;
        // An offset of 0.1 kept 3600 s ago gives a bound of 0.1 + 0.25 = 0.35, so a half trip of
        // 0.2 replaces it.
        if (half < bound) {
            // Takes the server's time as read midway through the trip: start 100, now 100.4 and
            // remote 5000 give 4899.8, so the real time now is 5000.2.
            steadyDifference_ = half + acquiredRemoteTime - now;
            minimumAcquisitionOffset = half;
            minimumAcquisitionOffsetSteadyTime = now;
        }
    }
    // Also runs after a rejected sample, provided an earlier one was kept.
    if (minimumAcquisitionOffsetSteadyTime > 0.0) {
        const double steadyNow = SteadyTime::GetSteadyTimeNow();
        monotonicTimeSynchronisation.ResynchroniseMonotonicNow(
            MonotonicTime::FromUnix(UnixTime(steadyNow + steadyDifference_)));
    }
}

bool TrustedTime::TryGetRealTime(double& realTime) const {
    std::lock_guard lock(mutex_);
    if (minimumAcquisitionOffsetSteadyTime > 0.0) {
        realTime = SteadyTime::GetSteadyTimeNow() + steadyDifference_;
        return true;
    }
    realTime = 0.0;
    return false;
}

MonotonicTime TrustedTime::synchronisedMonotonicNow() const {
    std::lock_guard lock(mutex_);
    return monotonicTimeSynchronisation.now();
}

double TrustedTime::SteadyDifference() const {
    std::lock_guard lock(mutex_);
    return steadyDifference_;
}

double TrustedTime::MinimumAcquisitionOffset() const {
    std::lock_guard lock(mutex_);
    return minimumAcquisitionOffset;
}

double TrustedTime::MinimumAcquisitionOffsetSteadyTime() const {
    std::lock_guard lock(mutex_);
    return minimumAcquisitionOffsetSteadyTime;
}

}  // namespace Quorvale::Timing
