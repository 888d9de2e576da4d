#pragma once
// A manager the game scenes acquire once the guided onboarding is over (so order and carry-over
// hold). It keeps the two counters the evaluating manager's flags consume: won junction games and
// building upgrades seen since the flag was last read. The prompt itself comes with the meta-game.
#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class RateGameManager : public engine::ComponentT<RateGameManager, CommonManager> {
public:
    RateGameManager() = default;
    RateGameManager(const RateGameManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    int completedJunctionCount = 0;
    int buildingUpgradedCount = 0;

    // True once for any number of counted events, which the read clears.
    bool ConsumeCompletedJunction() noexcept { return Consume(completedJunctionCount); }
    bool ConsumeBuildingUpgraded() noexcept { return Consume(buildingUpgradedCount); }

private:
    static bool Consume(int& counter) noexcept {
        if (counter <= 0) return false;
        counter = 0;
        return true;
    }
};

}  // namespace Fennmoor
