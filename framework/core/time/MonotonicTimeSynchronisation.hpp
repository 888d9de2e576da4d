#pragma once
// The steady clock shifted by a fixed difference so that it reads another clock (server time).
#include "framework/core/time/MonotonicTime.hpp"

namespace Quorvale::Timing {

class IMonotonicTimeSynchronisation {
public:
    virtual ~IMonotonicTimeSynchronisation() = default;
    virtual MonotonicTime synchronisedMonotonicNow() const = 0;
};

class MonotonicTimeSynchronisation {
public:
    // From now on now() reads syncTime at this instant.
    void ResynchroniseMonotonicNow(MonotonicTime syncTime) {
        synchronisedTimeDifference = syncTime - MonotonicTime::now();
    }
    MonotonicTime now() const { return MonotonicTime::now() + synchronisedTimeDifference; }
    sys::TimeSpan SynchronisedTimeDifference() const noexcept { return synchronisedTimeDifference; }

private:
    sys::TimeSpan synchronisedTimeDifference;
};

}  // namespace Quorvale::Timing
