#include "framework/core/time/MonotonicTime.hpp"

#include "framework/core/time/SteadyTime.hpp"

namespace Quorvale::Timing {

MonotonicTime MonotonicTime::now() { return MonotonicTime(sys::TimeSpan::FromSeconds(SteadyTime::GetSteadyTimeNow())); }

MonotonicTime MonotonicTime::FromUnix(UnixTime unixTime) {
    return MonotonicTime(sys::TimeSpan::FromSeconds(unixTime.secondsSinceStartTime));
}

}  // namespace Quorvale::Timing
