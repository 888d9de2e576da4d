#pragma once
// Plain notifications the rules and the command answers raise for the meta-game and the
// application shell to hear (not actions: they are announced once, after the fact).
#include <string>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "game/data/records/Rarity.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"

namespace Fennmoor {

using CardPackRank = DataStorageCardPack::Rank;

// A game-complete command (normal, extended or event) failed: no answer will come. Raised before
// the failure goes on to the error dialog.
class NotificationGameCompleteFailed : public Quorvale::BaseNotification {};

// Counter name to count, for the missions manager.
class NotificationMultipleCountersRecieved : public Quorvale::BaseNotification {
public:
    explicit NotificationMultipleCountersRecieved(Quorvale::Collections::Generic::Dictionary<std::string, int> counterMap)
        : counters(std::move(counterMap)) {}
    const Quorvale::Collections::Generic::Dictionary<std::string, int> counters;
};

// The counters request failed: no answer will come.
class NotificationMultipleCountersFailed : public Quorvale::BaseNotification {};

// The store's and the offers' waits: the chest purchase, the offer reservation (other than 412) or
// the daily cards' refresh failed, so no answer will come. Raised before the failure goes on to
// the error dialog, so that the busy screen is given back.
class NotificationPurchaseChestFailed : public Quorvale::BaseNotification {};
class NotificationReserveOfferFailed : public Quorvale::BaseNotification {};
class NotificationRefreshDailyCardsFailed : public Quorvale::BaseNotification {};

// A chest unlocked by waiting, or the daily chest or a friend chest collected.
class NotificationChestUnlockWaited : public Quorvale::BaseNotification {
public:
    explicit NotificationChestUnlockWaited(CardPackRank rank) : chestRank(rank) {}
    const CardPackRank chestRank;
};

class NotificationChestUnlockBought : public Quorvale::BaseNotification {
public:
    NotificationChestUnlockBought(CardPackRank rank, int cost) : chestRank(rank), hardCost(cost) {}
    const CardPackRank chestRank;
    const int hardCost;
};

class NotificationCardBought : public Quorvale::BaseNotification {
public:
    explicit NotificationCardBought(Rarity cardRarity) : rarity(cardRarity) {}
    const Rarity rarity;
};

class NotificationChallengeComplete : public Quorvale::BaseNotification {
public:
    NotificationChallengeComplete(std::string challengeDifficulty, std::string challengeId)
        : difficulty(std::move(challengeDifficulty)), challengId(std::move(challengeId)) {}
    const std::string difficulty;
    const std::string challengId;
};

class NotificationAchievementComplete : public Quorvale::BaseNotification {
public:
    explicit NotificationAchievementComplete(std::string achievementId) : id(std::move(achievementId)) {}
    const std::string id;
};

// The purchase-chest answer: rank holds the bought chest's purchase id.
// The card-pack rank of a chest won in a junction game (the game-complete answer).
class NotificationChestRewarded : public Quorvale::BaseNotification {
public:
    explicit NotificationChestRewarded(CardPackRank rank) : packRank(rank) {}
    const CardPackRank packRank;
};

class NotificationChestBought : public Quorvale::BaseNotification {
public:
    explicit NotificationChestBought(std::string id) : rank(std::move(id)) {}
    const std::string rank;
};

class NotificationBuildingMoved : public Quorvale::BaseNotification {
public:
    NotificationBuildingMoved(std::string source, std::string target)
        : sourceBuildingType(std::move(source)), tragetBuildingType(std::move(target)) {}
    const std::string sourceBuildingType;
    const std::string tragetBuildingType;
};

class NotificationEventJunctionRepaired : public Quorvale::BaseNotification {
public:
    explicit NotificationEventJunctionRepaired(int repairCost) : cost(repairCost) {}
    const int cost;
};

}  // namespace Fennmoor
