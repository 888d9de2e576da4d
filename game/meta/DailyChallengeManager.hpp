#pragma once
// The three daily challenges: after each UTC midnight (of the session's time) three are chosen,
// one a difficulty, each naming another vehicle type, and sent with the set-challenge command.
// Passing vehicles count once the mission chain has ended; the counts travel with the junction
// game's complete command and the claims come back through the rules.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/lang/random.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/IDailyChallengeManager.hpp"

namespace Fennmoor {

class DataManager;
class DataStorageChallengeNode;
class IMissionManager;

class DailyChallengeManager : public engine::ComponentT<DailyChallengeManager, CommonManager>, public IDailyChallengeManager {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"DailyChallengeManager"};
    using Rows = Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageChallengeNode>>;

    DailyChallengeManager() = default;
    static void Bind() { Quorvale::ManagerBinding<IDailyChallengeManager>::Bind<DailyChallengeManager>(); }
    DailyChallengeManager(const DailyChallengeManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), IDailyChallengeManager(other) {}

    bool Active = false;
    // The picks' source; null uses the process-wide stream (tests seed their own).
    std::shared_ptr<sys::RandomGenerator> random;

    // Renews the challenges when the UTC midnight after the last set has come.
    void GenerateChallenges() override;
    // One id a difficulty 1, 2, 3 that has a candidate, in that order.
    std::vector<std::string> GenerateChallengeIds(const Rows& rows);
    void SetChallenges(const std::vector<std::string>& ids);
    static std::string GetChallengeTypeKey(const std::string& id);

    std::shared_ptr<Profile::DailyChallenge> GetProfileChallenge(const std::string& challengeId) override;
    std::shared_ptr<DataStorageChallengeNode> GetChallengeData(const std::string& challengeId) override;
    float GetChallengeCompleteFraction(const std::string& challengeId);
    bool IsCurrentChallengeComplete(const std::string& challengeId) override;
    bool IsAChallengeReadyToCollect() const override;
    void CollectChallengeReward(const std::string& challengeId) override;
    void CalculateCorrectChallenge(const std::string& vehicleId);
    void IncrementChallengeAmount(const std::string& challengeId, int amount);

protected:
    void OnInitialise() override;

private:
    Fennmoor::DataManager& Data() const;
    Profile& ShownProfile() const;
    IMissionManager* Missions() const;
    // The cache follows the profile's list: a renewal replaces the list and so the cache.
    void RefreshCache();

    Quorvale::Collections::Generic::Dictionary<std::string, std::shared_ptr<Profile::DailyChallenge>> cachedChallengeMap;
    RecordList<Profile::DailyChallenge> cachedList;
    bool cacheBuilt = false;
};

}  // namespace Fennmoor
