/*
 * Registers the junction game's tuning in two layers: values shared by the whole game, and a list
 * of difficulty levels with their own speeds, spawn times and target score. Each difficulty is an
 * element of miniGameDifficultyLevels and has no row factory of its own. The game-wide record has
 * one.
 */
#include "game/data/records/town/DataStorageMiniGameNode.hpp"

namespace Fennmoor {

void DataStorageMiniGameNode::MiniGameDifficulty::Describe(sys::TypeBuilder<MiniGameDifficulty>& t) {
    using D = MiniGameDifficulty;
    t.Named("Fennmoor.DataStorageMiniGameNode+MiniGameDifficulty", "Fennmoor");
    t.Field("vehicleTopSpeed", &D::vehicleTopSpeed);
    // The four player entries are mirrored by four enemy entries below, so a key paired with the
    // wrong member would still compile, as they are all floats.
    t.Field("playerMinSpawnTime", &D::playerMinSpawnTime);
    t.Field("playerMaxSpawnTime", &D::playerMaxSpawnTime);
    t.Field("playerTimeToMaxDifficulty", &D::playerTimeToMaxDifficulty);
    t.Field("playerAdditionalSpawnTimeMultiplier", &D::playerAdditionalSpawnTimeMultiplier);
    t.Field("enemyMinSpawnTime", &D::enemyMinSpawnTime);
    t.Field("enemyMaxSpawnTime", &D::enemyMaxSpawnTime);
    t.Field("enemyTimeToMaxDifficulty", &D::enemyTimeToMaxDifficulty);
    t.Field("enemyAdditionalSpawnTimeMultiplier", &D::enemyAdditionalSpawnTimeMultiplier);
    t.Field("targetScore", &D::targetScore);
}

void DataStorageMiniGameNode::Describe(sys::TypeBuilder<DataStorageMiniGameNode>& t) {
    using N = DataStorageMiniGameNode;
    t.Named("Fennmoor.DataStorageMiniGameNode", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageMiniGameNode>);
    // This time and the braking time below refer to a top speed, which is stored per difficulty as
    // vehicleTopSpeed.
    t.Field("vehicleAccelerationTimeToReachTopSpeed", &N::vehicleAccelerationTimeToReachTopSpeed);
    t.Field("vehicleBrakeTimeToComeToHaltFromTopSpeed", &N::vehicleBrakeTimeToComeToHaltFromTopSpeed);
    t.Field("vehicleMinDistanceFromVehicleInFront", &N::vehicleMinDistanceFromVehicleInFront);
    t.Field("spawnVehicleRequiredWorldSpace", &N::spawnVehicleRequiredWorldSpace);
    t.Field("nearMissProximity", &N::nearMissProximity);
    t.Field("nearMissBonusPercentage", &N::nearMissBonusPercentage);
    t.Field("nonStopBonusPercentage", &N::nonStopBonusPercentage);
    // The key string repeats the member's spelling letter for letter, and data has to use the same
    // spelling.
    t.Field("rushHourBonusPercnetage", &N::rushHourBonusPercnetage);
    t.Field("rushHourTrafficRowsRequired", &N::rushHourTrafficRowsRequired);
    t.Field("maxBonusPercentage", &N::maxBonusPercentage);
    t.Field("miniGameDifficultyLevels", &N::miniGameDifficultyLevels);
}

}  // namespace Fennmoor
