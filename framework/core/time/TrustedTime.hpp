#pragma once
// Server time without trusting the device's wall clock. Every backend request is a sample: the
// steady clock is read when it starts, the server's time comes with the response, and the round
// trip says how exact the sample is. The kept sample's uncertainty is its half round trip plus
// the drift the steady clock may have gathered since (1/14400 s per second); a new sample is taken
// when its own half round trip is smaller than that. The real time is the steady clock plus the
// kept difference.
//
// Samples may be completed on any thread: every read and write of the kept sample holds the
// object's lock. Make the object with std::make_shared (an acquisition keeps it alive).
#include <limits>
#include <memory>
#include <mutex>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/time/MonotonicTimeSynchronisation.hpp"

namespace Quorvale::Timing {

class TrustedTime : public IMonotonicTimeSynchronisation, public std::enable_shared_from_this<TrustedTime> {
public:
    class IAcquisition;
    class AcquisitionHandle;

    static inline const DebugLogging::Category LogCategory{"TrustedTime"};
    // Seconds of uncertainty gained per second since the kept sample was taken.
    static constexpr double MaximumDriftRate = 6.944444444444444e-05;
    // The longest round trip accepted (seconds).
    static constexpr double MaximumAcquistionDuration = 30.0;

    TrustedTime() = default;
    TrustedTime(const TrustedTime&) = delete;
    TrustedTime& operator=(const TrustedTime&) = delete;

    // A sample starting now. A sample that is never completed costs nothing.
    std::shared_ptr<IAcquisition> StartAcquisition();
    // Applies one sample: the steady time it started at and the server's time in Unix seconds.
    void EndAcquisition(double startSteadyTime, double acquiredRemoteTime);

    // The steady clock now plus the kept difference; false (and 0) before any sample was kept.
    bool TryGetRealTime(double& realTime) const;
    // The steady clock shifted to server time; the plain steady clock before any sample.
    MonotonicTime synchronisedMonotonicNow() const override;

    double SteadyDifference() const;
    // The kept sample's half round trip (infinity before the first) and when it was taken.
    double MinimumAcquisitionOffset() const;
    double MinimumAcquisitionOffsetSteadyTime() const;

private:
    mutable std::mutex mutex_;
    double minimumAcquisitionOffset = std::numeric_limits<double>::infinity();
    double minimumAcquisitionOffsetSteadyTime = 0.0;  // 0: no sample kept yet
    MonotonicTimeSynchronisation monotonicTimeSynchronisation;
    double steadyDifference_ = 0.0;
};

class TrustedTime::IAcquisition {
public:
    virtual ~IAcquisition() = default;
    // Ends the sample with the server's time in Unix seconds.
    virtual void Complete(double endTime) = 0;
};

class TrustedTime::AcquisitionHandle final : public IAcquisition {
public:
    AcquisitionHandle(std::shared_ptr<TrustedTime> trustedTime, double startTime)
        : Owner(std::move(trustedTime)), Time(startTime) {}
    void Complete(double endTime) override;

    const std::shared_ptr<TrustedTime> Owner;
    const double Time;  // steady time when the sample started
};

}  // namespace Quorvale::Timing
