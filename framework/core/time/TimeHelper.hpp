#pragma once
// Frame time with an upper cap, for animations and countdowns that must not jump after a hitch.

namespace Quorvale::Helper {

class TimeHelper {
public:
    static constexpr float maximumDeltaTime = 0.06666667f;  // 1/15 s

    // The smaller of the engine's unscaled frame time and maximumDeltaTime.
    static float CappedUnscaledDeltaTime();
};

}  // namespace Quorvale::Helper
