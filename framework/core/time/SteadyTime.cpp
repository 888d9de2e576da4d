/*
 * Converts the engine's elapsed milliseconds to seconds as a double, so 1500 gives 1.5.
 */
#include "framework/core/time/SteadyTime.hpp"

#include "engine/core/time/clock.hpp"

namespace Quorvale {

double SteadyTime::GetSteadyTimeNow() {
    return static_cast<double>(engine::Clocks::ElapsedRealtimeMilliseconds()) / 1000.0;
}

}  // namespace Quorvale
