#pragma once
// Only the shell for now: a manager every game scene acquires (so order and carry-over hold). The
// daily challenges themselves come with the meta-game; until then the rules get theirs through
// CommonInitialiser's SetChallengeManager and this shell answers no challenge. The amounts a
// junction game gathers (challengeAmounts) and IsAChallengeReadyToCollect are the interface's.
#include <memory>
#include <string>

#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/IDailyChallengeManager.hpp"

namespace Fennmoor {

class DailyChallengeManager : public engine::ComponentT<DailyChallengeManager, CommonManager>, public IDailyChallengeManager {
public:
    DailyChallengeManager() = default;
    DailyChallengeManager(const DailyChallengeManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), IDailyChallengeManager(other) {}

    std::shared_ptr<DataStorageChallengeNode> GetChallengeData(const std::string&) override { return nullptr; }
    void CollectChallengeReward(const std::string&) override {}
    std::shared_ptr<Profile::DailyChallenge> GetProfileChallenge(const std::string&) override { return nullptr; }
};

}  // namespace Fennmoor
