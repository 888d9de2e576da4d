#pragma once
// The achievement types a profile tracks, and what the game session asks of the achievements
// manager (game/meta): the stage being claimed and the claim itself; and what the HUD's
// achievements panel reads. The manager names the enumeration AchievementManager::AchievementType
// and binds itself with ManagerBinding<IAchievementManager>.
#include <cctype>
#include <memory>
#include <string>

#include "engine/lang/enum.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor {

class DataStorageAchievementNode;

enum class AchievementType {
    Collector = 0,
    Builder = 1,
    Fennmoor = 2,
    PowerPlayer = 3,
    Flawless = 4,
    Festivals = 5,
    TicketBooth = 6,
    PerfectHost = 7,
    PrizeWinner = 8,
    Social = 9,
    Challenger = 10,
    BigMoney = 11,
    LockSmith = 12,
    Wholesale = 13,
    BulkBuy = 14,
    BigSpender = 15,
};

class IAchievementManager {
public:
    virtual ~IAchievementManager() = default;

    // The profile key of a type and the text sent with a claim: its name in lower case.
    static std::string GetAchievementTypeKey(AchievementType type);

    // The stage row being claimed.
    virtual std::shared_ptr<DataStorageAchievementNode> GetCurrentAchievementData(AchievementType type) = 0;
    // Advances the type's claimed stage in the profile and reports the claim.
    virtual void CollectAchievementReward(AchievementType type) = 0;

    // What the panel shows: the own profile's entry, every stage collected, the current stage's
    // fraction and whether it waits for its claim; RefreshInfo recounts the cards collected.
    virtual std::shared_ptr<Profile::Achievement> GetProfileAchievement(AchievementType) { return nullptr; }
    virtual bool IsAchievementTypeComplete(AchievementType) { return false; }
    virtual float GetAchievementCurrentStageCompleteFraction(AchievementType) { return 0.0f; }
    virtual bool IsCurrentAchievementStageComplete(AchievementType) { return false; }
    virtual void RefreshInfo() {}
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::AchievementType, "Fennmoor.AchievementManager+AchievementType", Collector, Builder, Fennmoor,
         PowerPlayer, Flawless, Festivals, TicketBooth, PerfectHost, PrizeWinner, Social, Challenger, BigMoney, LockSmith,
         Wholesale, BulkBuy, BigSpender)

namespace Fennmoor {

inline std::string IAchievementManager::GetAchievementTypeKey(AchievementType type) {
    std::string key(sys::EnumName(type));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace Fennmoor
