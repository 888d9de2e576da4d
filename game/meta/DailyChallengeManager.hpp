#pragma once
// What the game session asks of the daily-challenge manager: a challenge's row, the claim and the
// profile entry the game results count into. The manager's own behaviour comes with the meta-game.
#include <memory>
#include <string>

#include "game/data/DataStorageChallengeNode.hpp"
#include "game/session/Profile.hpp"

namespace Fennmoor {

class DailyChallengeManager {
public:
    virtual ~DailyChallengeManager() = default;

    virtual std::shared_ptr<DataStorageChallengeNode> GetChallengeData(const std::string& challengeId) = 0;
    // Marks the profile's challenge claimed.
    virtual void CollectChallengeReward(const std::string& challengeId) = 0;
    // The profile's entry of the challenge, created when missing.
    virtual std::shared_ptr<Profile::DailyChallenge> GetProfileChallenge(const std::string& challengeId) = 0;
};

}  // namespace Fennmoor
