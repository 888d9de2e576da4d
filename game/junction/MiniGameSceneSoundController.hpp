#pragma once
// Only the sound types for now: the junction game's audio records are keyed by them.
#include "engine/lang/enum.hpp"

namespace Fennmoor::MiniGame {

class MiniGameSceneSoundController {
public:
    enum class MiniGameSceneSoundType {
        VehicleSkid = 0,
        VehicleImpact = 1,
        AccelerationGeneric = 2,
        AccelerationHeavy = 3,
        VehicleHorn = 4,
        ExplosionLarge = 5,
        ExplosionMedium = 6,
        ExplosionSmall = 7,
    };
};

}  // namespace Fennmoor::MiniGame

SYS_ENUM(Fennmoor::MiniGame::MiniGameSceneSoundController::MiniGameSceneSoundType,
         "Fennmoor.MiniGame.MiniGameSceneSoundController+MiniGameSceneSoundType", VehicleSkid, VehicleImpact,
         AccelerationGeneric, AccelerationHeavy, VehicleHorn, ExplosionLarge, ExplosionMedium, ExplosionSmall)
