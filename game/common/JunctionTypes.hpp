#pragma once
// The junction game's enumerations that data records name: the scripted stages onboarding tips
// belong to, and the sound kinds its audio records are keyed by. The junction game's classes name
// them as their nested types.
#include "engine/lang/enum.hpp"

namespace Fennmoor {

// MiniGameAutoController::AutoStage.
enum class MiniGameAutoStage {
    None = 0,
    GoGreen1 = 1,
    CollectMoney1 = 2,
    CollectMoney2 = 3,
    GoRed1 = 4,
    GoGreen2 = 5,
    PlayerInCharge = 6,
};

// GameManager::BonusType.
enum class BonusType { Undefined = 0, NonStop = 1, NearMiss = 2, RushHour = 3 };

// GameManager::GameState: the play's stage and outcome.
enum class GameState { Start = 0, PlayingGame = 1, CrashedVehicle = 2, TrafficJam = 3, Victory = 4 };

// GameManager::NoChestReason.
enum class NoChestReason { Undefined = 0, NoChestFromServer = 1, ChestSlotsFull = 2 };

}  // namespace Fennmoor

namespace Fennmoor::MiniGame {

// MiniGameSceneSoundController::MiniGameSceneSoundType.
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

}  // namespace Fennmoor::MiniGame

SYS_ENUM(Fennmoor::BonusType, "GameManager+BonusType", Undefined, NonStop, NearMiss, RushHour)
SYS_ENUM(Fennmoor::GameState, "GameManager+GameState", Start, PlayingGame, CrashedVehicle, TrafficJam, Victory)
SYS_ENUM(Fennmoor::NoChestReason, "GameManager+NoChestReason", Undefined, NoChestFromServer, ChestSlotsFull)
SYS_ENUM(Fennmoor::MiniGameAutoStage, "MiniGameAutoController+AutoStage", None, GoGreen1, CollectMoney1, CollectMoney2,
         GoRed1, GoGreen2, PlayerInCharge)
SYS_ENUM(Fennmoor::MiniGame::MiniGameSceneSoundType,
         "Fennmoor.MiniGame.MiniGameSceneSoundController+MiniGameSceneSoundType", VehicleSkid, VehicleImpact,
         AccelerationGeneric, AccelerationHeavy, VehicleHorn, ExplosionLarge, ExplosionMedium, ExplosionSmall)
