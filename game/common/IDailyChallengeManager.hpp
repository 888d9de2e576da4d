#pragma once
// What the game session asks of the daily-challenge manager (game/meta): a challenge's row, the
// claim, and the profile entry the game results count into.
#include <memory>
#include <string>

#include "game/common/Profile.hpp"

namespace Fennmoor {

class DataStorageChallengeNode;

class IDailyChallengeManager {
public:
    virtual ~IDailyChallengeManager() = default;

    virtual std::shared_ptr<DataStorageChallengeNode> GetChallengeData(const std::string& challengeId) = 0;
    // Marks the profile's challenge claimed.
    virtual void CollectChallengeReward(const std::string& challengeId) = 0;
    // The profile's entry of the challenge, created when missing.
    virtual std::shared_ptr<Profile::DailyChallenge> GetProfileChallenge(const std::string& challengeId) = 0;
};

}  // namespace Fennmoor
