#pragma once
// What the game session and the junction game ask of the daily-challenge manager (game/meta): a
// challenge's row, the claim, the profile entry the game results count into, and the amounts
// gathered during a junction game; and what the HUD's challenges panel asks. The manager binds
// itself with ManagerBinding<IDailyChallengeManager>.
#include <memory>
#include <string>

#include "framework/collections/generic/Dictionary.hpp"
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
    // A challenge is done and waits for its claim.
    virtual bool IsAChallengeReadyToCollect() const { return false; }
    // The challenge's count has reached its target.
    virtual bool IsCurrentChallengeComplete(const std::string&) { return false; }
    // Renews the challenges when the UTC midnight after the last set has come.
    virtual void GenerateChallenges() {}

    // The amounts the challenges gathered in the current junction game (counted from passing
    // vehicles): read for the complete command and cleared by the game after it.
    Quorvale::Collections::Generic::Dictionary<std::string, int> challengeAmounts;
};

}  // namespace Fennmoor
