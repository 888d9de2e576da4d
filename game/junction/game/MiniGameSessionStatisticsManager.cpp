/*
 * Turns passing vehicles into a score, a bonus percentage and an amount of cash for one junction
 * game. Two notifications feed it: a passing vehicle can raise the score and the bonus total,
 * while a collision records the vehicle's type. The cash is not stored but worked out again on
 * each query, in a chain from score to progress, cleared percentage and cash, with a rounding at
 * each later step. SetInitialValues has to run before the cash is read, because the capacity and
 * the production percentage start at 0 and would give 0.
 */
#include "game/junction/game/MiniGameSessionStatisticsManager.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/junction/JunctionNotifications.hpp"

namespace Fennmoor {

namespace {

// Halves to the even neighbour (the default rounding mode).
int Round(float value) { return static_cast<int>(std::nearbyint(value)); }

// The player's road has the lanes 0, 1 and 2.
constexpr int kPlayerLanes = 3;

}  // namespace

MiniGameSessionStatisticsManager::VehiclesPassedInWave::VehiclesPassedInWave(int totalLanes) {
    // Lanes start with an entry of 0, so a lane that no vehicle has used holds the minimum at 0.
    // Without these entries the minimum would cover only the lanes already used.
    for (int lane = 0; lane < totalLanes; ++lane) totalPassedThroughEachLane[lane] = 0;
}

void MiniGameSessionStatisticsManager::VehiclesPassedInWave::VehiclePassed(int laneId) {
    // A lookup with find rather than the index operator, which would add an entry for an unknown
    // lane and so change the minimum.
    auto it = totalPassedThroughEachLane.find(laneId);
    if (it != totalPassedThroughEachLane.end()) ++it->second;
}

int MiniGameSessionStatisticsManager::VehiclesPassedInWave::LeastPassedThroughLaneTotal() const {
    int least = INT_MAX;
    for (const auto& [lane, count] : totalPassedThroughEachLane) least = std::min(least, count);
    return least;
}

void MiniGameSessionStatisticsManager::OnInitialise() {
    CommonManager::OnInitialise();
    Listen<NotificationVehiclePassedJunction>(this, [this](const NotificationVehiclePassedJunction& passed) {
        // The notification may carry no vehicle; it is then ignored.
        if (passed.Vehicle) OnVehiclePassedJunction(*passed.Vehicle);
    });
    Listen<NotificationVehicleCollision>(this, [this](const NotificationVehicleCollision& collision) {
        if (collision.Vehicle) OnVehicleCollision(*collision.Vehicle);
    });
}

void MiniGameSessionStatisticsManager::SetInitialValues(int initialJunctionCapacity, int initialJunctionProductionPercentage) {
    fullJunctionCapacity = initialJunctionCapacity;
    junctionProductionPercentage = initialJunctionProductionPercentage;
}

const DataStorageMiniGameNode* MiniGameSessionStatisticsManager::MiniGameData() const {
    auto* data = AcquiredManager<Fennmoor::DataManager>();
    return data ? data->MiniGameData().get() : nullptr;
}

int MiniGameSessionStatisticsManager::TargetScoreOfLevel() const {
    auto* game = AcquiredManager<GameManager>();
    const auto* level = game ? game->CurrentDifficulty() : nullptr;
    return level ? level->targetScore : 0;
}

int MiniGameSessionStatisticsManager::VehicleValue(const std::string& vehicleTypeId) const {
    auto* data = AcquiredManager<Fennmoor::DataManager>();
    std::shared_ptr<DataStorageVehicle> row;
    // A missing data manager, an unknown type and an empty row all end in the logged fallback.
    if (data && data->VehicleMap().TryGetValue(vehicleTypeId, row) && row) return row->value;
    // Bad data: the pass counts nothing rather than ending the game.
    Quorvale::DebugLogging::LogError(LogCategory, "No vehicle row for the passing vehicle type: " + vehicleTypeId);
    return 0;
}

int MiniGameSessionStatisticsManager::TargetScore() const { return TargetScoreOfLevel(); }

float MiniGameSessionStatisticsManager::MiniGameProgressPercentageAsFraction() const {
    const int target = TargetScore();
    // No target: nothing to progress towards (and no division by zero).
    return target > 0 ? static_cast<float>(score) / static_cast<float>(target) : 0.0f;
}

int MiniGameSessionStatisticsManager::MiniGameProgressPercentage() const {
    // The clamp keeps the result in 0 to 100 even while the score is above the target. A score of
    // 30 with a target of 80 gives 37.5, which rounds to 38.
    return Round(std::clamp(MiniGameProgressPercentageAsFraction() * 100.0f, 0.0f, 100.0f));
}

int MiniGameSessionStatisticsManager::PercentageOfFullCapacityJunctionCleared() const {
    // Starts from the already rounded progress: at 50 percent progress and a production percentage
    // of 75, 37.5 becomes 38.
    const float progress = static_cast<float>(MiniGameProgressPercentage()) / 100.0f;
    return Round(std::clamp(static_cast<float>(junctionProductionPercentage) * progress, 0.0f, 100.0f));
}

int MiniGameSessionStatisticsManager::CashCollectedIgnoringBonuses() const {
    const float cleared = static_cast<float>(PercentageOfFullCapacityJunctionCleared()) / 100.0f;
    // With a capacity of 1000 and 38 percent cleared this is 380.
    return Round(static_cast<float>(fullJunctionCapacity) * cleared);
}

int MiniGameSessionStatisticsManager::BonusCashCollected() const {
    const auto* tuning = MiniGameData();
    const float maxBonus = static_cast<float>(tuning ? tuning->maxBonusPercentage : 0) / 100.0f;
    const float collected = static_cast<float>(totalBonusPercentageComplete) / 100.0f;
    // The tuning's maximum is a share of the cash collected, and the bonus total is the part of it
    // earned: 380 cash, a maximum of 20 percent and a total of 50 give 38. Without tuning the
    // bonus is 0.
    return Round(collected * (static_cast<float>(CashCollectedIgnoringBonuses()) * maxBonus));
}

int MiniGameSessionStatisticsManager::BonusCashCollectedWithCashVan() const {
    return BonusCashCollected() + (hasPassedCashVan ? GameManager::CashVanValueOf(*this) : 0);
}

int MiniGameSessionStatisticsManager::TotalCashCollected() const { return CashCollectedIgnoringBonuses() + BonusCashCollected(); }

int MiniGameSessionStatisticsManager::CashCollectedShyOfFullJunctionCash() const {
    return fullJunctionCapacity - CashCollectedIgnoringBonuses();
}

void MiniGameSessionStatisticsManager::AddBonus(BonusType type, int amount) {
    // The total is updated before listeners hear of the bonus, and they are told even when the
    // total is already at 100.
    totalBonusPercentageComplete = std::clamp(totalBonusPercentageComplete + amount, 0, 100);
    Trigger(NotificationMiniGameBonus(type));
}

void MiniGameSessionStatisticsManager::OnVehiclePassedJunction(const IMiniGameVehicle& vehicle) {
    const int target = TargetScore();
    // Once the target is reached, later passes change nothing. A target of 0, as when there is no
    // level, stops every pass here, the cash van's included.
    if (score >= target) return;
    // Noted before the lane check, so the van counts from any lane.
    if (vehicle.VehicleTypeId() == GameManager::cashVanId) hasPassedCashVan = true;
    if (!vehicle.InPlayerLane()) return;
    const int value = VehicleValue(vehicle.VehicleTypeId());
    const auto* tuning = MiniGameData();
    // An exact comparison: any time spent standing still loses this bonus.
    if (vehicle.TotalStationaryTime() == 0.0f) AddBonus(BonusType::NonStop, tuning ? tuning->nonStopBonusPercentage : 0);
    if (vehicle.NearMiss()) AddBonus(BonusType::NearMiss, tuning ? tuning->nearMissBonusPercentage : 0);
    // Creates the record at the wave's first vehicle and returns the existing one afterwards.
    auto wave = vehiclesPassedInWaveInfo.try_emplace(vehicle.TrafficLightGoWave(), kPlayerLanes).first;
    wave->second.VehiclePassed(vehicle.LaneId());
    // Counts of 3, 3 and 2 do not qualify; one more vehicle in the third lane lifts the minimum to
    // 3. The mark limits the bonus to one per wave.
    if (!wave->second.MarkedAsComplete() && wave->second.LeastPassedThroughLaneTotal() >= rushHourTarget) {
        wave->second.MarkAsComplete();
        AddBonus(BonusType::RushHour, tuning ? tuning->rushHourBonusPercnetage : 0);
    }
    score += value;
    Trigger(NotificationInGameScoreUpdated(score, MiniGameProgressPercentage()));
    if (score >= target) {
        // Cuts off the overshoot, so that the cash queries see a progress of exactly 1.
        score = target;
        Trigger(NotificationTargetScoreReached(true));
    }
}

void MiniGameSessionStatisticsManager::OnVehicleCollision(const IMiniGameVehicle& vehicle) {
    const std::string& id = vehicle.VehicleTypeId();
    // Keeps one entry per type, in the order of their first crashes.
    if (std::find(crashedVehicleIds.begin(), crashedVehicleIds.end(), id) == crashedVehicleIds.end()) crashedVehicleIds.push_back(id);
}

}  // namespace Fennmoor
