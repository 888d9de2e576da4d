/*
 * Declares the junction game's settings, with values common to all difficulties beside a list of
 * per-difficulty ones. Both kinds start at zero and the list starts empty, so a new record offers
 * no difficulty to pick until it is filled.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// Tuning of the junction game.
class DataStorageMiniGameNode : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    // "player" values: the lanes the player's light controls; "enemy" values: the other lanes.
    struct MiniGameDifficulty {
        float vehicleTopSpeed = 0.0f;
        float playerMinSpawnTime = 0.0f;
        float playerMaxSpawnTime = 0.0f;
        float playerTimeToMaxDifficulty = 0.0f;
        float playerAdditionalSpawnTimeMultiplier = 0.0f;
        float enemyMinSpawnTime = 0.0f;
        float enemyMaxSpawnTime = 0.0f;
        float enemyTimeToMaxDifficulty = 0.0f;
        float enemyAdditionalSpawnTimeMultiplier = 0.0f;
        int targetScore = 0;
        // Compares the floats exactly, so values that differ by rounding alone count as different.
        friend bool operator==(const MiniGameDifficulty&, const MiniGameDifficulty&) = default;
        static void Describe(sys::TypeBuilder<MiniGameDifficulty>& t);
    };

    float vehicleAccelerationTimeToReachTopSpeed = 0.0f;
    float vehicleBrakeTimeToComeToHaltFromTopSpeed = 0.0f;
    float vehicleMinDistanceFromVehicleInFront = 0.0f;
    float spawnVehicleRequiredWorldSpace = 0.0f;
    float nearMissProximity = 0.0f;
    // The percentages are whole numbers: a quarter is written 25, and 0.25 cannot be stored.
    int nearMissBonusPercentage = 0;
    int nonStopBonusPercentage = 0;
    int rushHourBonusPercnetage = 0;
    int rushHourTrafficRowsRequired = 0;
    int maxBonusPercentage = 0;
    // Check the size before indexing, since an empty list is a valid state of this type.
    std::vector<MiniGameDifficulty> miniGameDifficultyLevels;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return "Mini Game Data"; }

    static void Describe(sys::TypeBuilder<DataStorageMiniGameNode>& t);
};

}  // namespace Fennmoor
