#pragma once
// Only the scripted stages for now (game/common/JunctionTypes.hpp, as onboarding tips name them).
#include "game/common/JunctionTypes.hpp"

namespace Fennmoor {

class MiniGameAutoController {
public:
    using AutoStage = MiniGameAutoStage;
    static constexpr int TotalAutoStages = 7;
};

}  // namespace Fennmoor
