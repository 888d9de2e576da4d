#pragma once
// Only the interpolation target for now (game/common/MapTypes.hpp, as onboarding steps hold one).
#include "game/common/MapTypes.hpp"

namespace Fennmoor {

class MapCamera {
public:
    using Target = MapCameraTarget;
};

}  // namespace Fennmoor
