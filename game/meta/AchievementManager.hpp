#pragma once
// Only the shell for now: a manager every game scene acquires (so order and carry-over hold), and
// the type that names the achievement types. The progress, stages and claims come with the
// meta-game; until then the rules get their achievements through CommonInitialiser's
// SetAchievementManager and this shell answers no stage.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/IAchievementManager.hpp"

namespace Fennmoor {

class AchievementManager : public engine::ComponentT<AchievementManager, CommonManager>, public IAchievementManager {
public:
    using AchievementType = Fennmoor::AchievementType;

    AchievementManager() = default;
    AchievementManager(const AchievementManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), IAchievementManager(other) {}

    std::shared_ptr<DataStorageAchievementNode> GetCurrentAchievementData(AchievementType) override { return nullptr; }
    void CollectAchievementReward(AchievementType) override {}
};

}  // namespace Fennmoor
