#pragma once
// The steady clock: seconds since device boot, counting on while the device sleeps, untouched by
// changes of the wall clock. Read through the engine's clock provider, so tests drive it with an
// engine::ManualClock.

namespace Quorvale {

class SteadyTime {
public:
    // Milliseconds since boot divided by 1000.
    static double GetSteadyTimeNow();
    static double Now() { return GetSteadyTimeNow(); }
};

}  // namespace Quorvale
