#pragma once
// The rate prompt: every two seconds while the player is idle on the own map it evaluates the
// rate triggers of the data; when one holds and six hours of session time have passed since the
// last invitation it raises NotificationRateGameConditionMet, which the HUD answers with the
// rate popup. It also keeps the two counters the evaluating manager's flags consume: won junction
// games and building upgrades seen since the flag was last read.
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/generic/List.hpp"

#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class DataStorageRateGameTriggers;

class RateGameManager : public engine::ComponentT<RateGameManager, CommonManager> {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"RateGameManager"};
    static constexpr float completeCheckUpdateInterval = 2.0f;
    static constexpr std::int64_t reaskInterval = 21600;
    static inline const std::string timeAskedPreviously = "timeAskedPreviously";
    static inline const std::string askedValue = "asked";

    RateGameManager() = default;
    RateGameManager(const RateGameManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // The has-rated flag's key; the popup writes 1 under it.
    const std::string hasPreviouslyPressedRateGameString = HasPreviouslyPressedRateGameKey;

    bool enableCheck = false;
    bool interactingWithMissions = false;
    float completeCheckUpdateTimer = 0;
    int completedJunctionCount = 0;
    int buildingUpgradedCount = 0;

    // Subscribes and starts the per-frame check; once.
    void Setup();
    // A trigger holds. One-shot triggers that held are remembered for MarkTriggersUsed.
    bool CheckIfConditionsAreMet();
    bool CheckIfConditionsAreMet(const Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageRateGameTriggers>>& triggers);
    // Six hours of session time since the last invitation (none stored reads 0).
    bool CheckTimeHasPassed();

    // True once for any number of counted events, which the read clears.
    bool ConsumeCompletedJunction() noexcept { return Consume(completedJunctionCount); }
    bool ConsumeBuildingUpgraded() noexcept { return Consume(buildingUpgradedCount); }

    Quorvale::Execution::UpdateState OnUpdate() override;

private:
    static bool Consume(int& counter) noexcept {
        if (counter <= 0) return false;
        counter = 0;
        return true;
    }
    std::int64_t Now() const;
    bool listening = false;
    // The one-shot triggers that held in the last check: stored as used only with an invitation.
    std::vector<std::string> heldOneShots;
};

}  // namespace Fennmoor
