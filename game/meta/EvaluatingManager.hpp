#pragma once
// Only the condition variables for now: mission and rate-prompt trigger rows name them.
#include <cstdint>

#include "engine/lang/enum.hpp"

namespace Fennmoor {

class EvaluatingManager {
public:
    enum class Variable : std::int32_t {
        Constant = 0,
        Mode = 1,
        ChestCount = 2,
        OpeningChests = 3,
        Xp = 4,
        CityLevel = 5,
        MapHudInteractable = 6,
        BuildingRadialInteractable = 7,
        TimeSinceDragCamera = 8,
        UpgradableBuildings = 9,
        TimedChestsAvailable = 10,
        BuildBuildings = 11,
        PlayMinigames = 12,
        OpenChests = 13,
        UpgradeBuildingToLevel = 14,
        UpgradeAllBuildingsToLevel = 15,
        EarnCurrency = 16,
        UpgradeFiveBuildingsToLevel = 17,
        CompletedJunction = 18,
        BuildingUpgraded = 19,
    };
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::EvaluatingManager::Variable, "EvaluatingManager+Variable", Constant, Mode, ChestCount, OpeningChests,
         Xp, CityLevel, MapHudInteractable, BuildingRadialInteractable, TimeSinceDragCamera, UpgradableBuildings,
         TimedChestsAvailable, BuildBuildings, PlayMinigames, OpenChests, UpgradeBuildingToLevel,
         UpgradeAllBuildingsToLevel, EarnCurrency, UpgradeFiveBuildingsToLevel, CompletedJunction, BuildingUpgraded)
