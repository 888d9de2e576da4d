#pragma once
// The count of one junction game: the score of the vehicles that pass the junction in the
// player's lanes, the bonus percentages, the progress towards the target, the money the game
// yields, the cash van's passing and the crashed vehicles. Fractions are single precision and
// rounded to the nearest whole number, halves to even.
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "game/junction/game/GameManager.hpp"

namespace Fennmoor {

class IMiniGameVehicle;
class NotificationVehiclePassedJunction;

class MiniGameSessionStatisticsManager
    : public engine::ComponentT<MiniGameSessionStatisticsManager, CommonManager>,
      public GameManager::ISessionStatistics {
public:
    static constexpr int rushHourTarget = 3;
    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.MiniGameSessionStatisticsManager"};

    // The rush-hour count of one green wave: vehicles per player lane (lanes 0 to totalLanes - 1).
    class VehiclesPassedInWave {
    public:
        explicit VehiclesPassedInWave(int totalLanes);
        // A lane outside the record is not counted.
        void VehiclePassed(int laneId);
        // The smallest count over the lanes; the largest int for a record without lanes.
        int LeastPassedThroughLaneTotal() const;
        bool MarkedAsComplete() const noexcept { return markedAsComplete; }
        void MarkAsComplete() noexcept { markedAsComplete = true; }
        std::map<int, int> totalPassedThroughEachLane;

    private:
        bool markedAsComplete = false;
    };

    MiniGameSessionStatisticsManager() = default;
    MiniGameSessionStatisticsManager(const MiniGameSessionStatisticsManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), GameManager::ISessionStatistics() {}

    void SetInitialValues(int initialJunctionCapacity, int initialJunctionProductionPercentage) override;

    int Score() const override { return score; }
    int TargetScore() const;
    int MiniGameProgressPercentage() const override;
    float MiniGameProgressPercentageAsFraction() const override;
    int PercentageOfFullCapacityJunctionCleared() const;
    int CashCollectedIgnoringBonuses() const override;
    int BonusCashCollected() const override;
    // The bonus money and, once the cash van has passed, the money it carries (the cash van's value).
    int BonusCashCollectedWithCashVan() const;
    int TotalCashCollected() const override;
    int CashCollectedShyOfFullJunctionCash() const override;
    int JunctionCapacityAtStartOfGameplay() const override { return fullJunctionCapacity; }
    bool HasPassedCashVan() const override { return hasPassedCashVan; }
    const std::vector<std::string>& CrashedVehicleIds() const override { return crashedVehicleIds; }
    int TotalBonusPercentageComplete() const noexcept { return totalBonusPercentageComplete; }

    // The handlers of the passing and collision notifications.
    void OnVehiclePassedJunction(const IMiniGameVehicle& vehicle);
    void OnVehicleCollision(const IMiniGameVehicle& vehicle) override;

protected:
    void OnInitialise() override;
    // The game's tuning, the current difficulty's target and a vehicle type's score value (the
    // data manager's; tests give their own).
    virtual const DataStorageMiniGameNode* MiniGameData() const;
    virtual int TargetScoreOfLevel() const;
    virtual int VehicleValue(const std::string& vehicleTypeId) const;

private:
    void AddBonus(BonusType type, int amount);

    int score = 0;
    int totalBonusPercentageComplete = 0;
    int fullJunctionCapacity = 0;
    int junctionProductionPercentage = 0;
    bool hasPassedCashVan = false;
    std::vector<std::string> crashedVehicleIds;
    std::map<int, VehiclesPassedInWave> vehiclesPassedInWaveInfo;
};

}  // namespace Fennmoor
