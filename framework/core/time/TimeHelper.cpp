/*
 * Limits the frame time after a hitch: 0.5 s comes back as about 0.0667, while 0.016 passes
 * unchanged.
 */
#include "framework/core/time/TimeHelper.hpp"

#include <algorithm>

#include "engine/core/time/runtime.hpp"

namespace Quorvale::Helper {

float TimeHelper::CappedUnscaledDeltaTime() {
    return std::min(static_cast<float>(engine::Time::unscaledDeltaTime()), maximumDeltaTime);
}

}  // namespace Quorvale::Helper
