#pragma once
// The answers of the game backend to game commands, and those the social features read. The
// emulated server builds the same records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/ISession.hpp"
#include "game/common/FriendSummaryData.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor {

class GameSessionManager::GameSessionCommon::ChestResponse : public Profile::Chest,
                                                             public Quorvale::Networking::ISessionMessageResponse {
public:
    ChestResponse() = default;
    ChestResponse(std::shared_ptr<Profile::CardCounts> cards, std::string pack, int seconds)
        : Chest(std::move(cards), std::move(pack), seconds) {}
    // The chest's cards, pack and duration; not its opening time.
    explicit ChestResponse(const Profile::Chest& chest) : Chest(chest.cardMap, chest.packId, chest.duration) {}
    static void Describe(sys::TypeBuilder<ChestResponse>& t);
};

class GameSessionManager::GameSessionCommon::EventChestResponse : public Profile::EventCardMap,
                                                                  public Quorvale::Networking::ISessionMessageResponse {
public:
    std::shared_ptr<Profile::EventPremiumPrize> eventPrizes;
    std::string serverEventId;
    static void Describe(sys::TypeBuilder<EventChestResponse>& t);
};

class GameSessionManager::GameSessionCommon::GiftResponse : public Profile::FriendChest,
                                                            public Quorvale::Networking::ISessionMessageResponse {
public:
    static void Describe(sys::TypeBuilder<GiftResponse>& t);
};

class GameSessionManager::GameSessionCommon::JunctionStartGameResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    int gameId = 0;
    bool cashVan = false;
    static void Describe(sys::TypeBuilder<JunctionStartGameResponse>& t);
};

class GameSessionManager::GameSessionCommon::RefreshDailyCardsResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    std::shared_ptr<Profile::DailyCardPack> dailyCards;
    static void Describe(sys::TypeBuilder<RefreshDailyCardsResponse>& t);
};

class GameSessionManager::GameSessionCommon::MultipleCountersResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    struct Item {
        std::string name;
        int count = 0;
        static void Describe(sys::TypeBuilder<Item>& t);
    };
    using CounterMap = Quorvale::Collections::Generic::Dictionary<std::string, int>;

    // Counter name to count in the order of the items; a repeated name is the map's
    // duplicate-key error.
    CounterMap Counters() const;
    // An item at the end (answers made on the device).
    void Add(std::string name, int count) {
        auto item = std::make_shared<Item>();
        item->name = std::move(name);
        item->count = count;
        items.push_back(std::move(item));
    }

    static void Describe(sys::TypeBuilder<MultipleCountersResponse>& t);

private:
    std::vector<std::shared_ptr<Item>> items;
};

class GameSessionManager::GameSessionCommon::ValidateResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    static void Describe(sys::TypeBuilder<ValidateResponse>& t);
};

class LeaguePlayerSummaryResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    RecordList<Profile::LeaguePlayer> leagueSummary;
    static void Describe(sys::TypeBuilder<LeaguePlayerSummaryResponse>& t);
};

class GlobalLeaguePlayerSummaryResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    RecordList<Profile::LeaguePlayer> leagueSummary;
    static void Describe(sys::TypeBuilder<GlobalLeaguePlayerSummaryResponse>& t);
};

class FriendResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    struct Friend {
        std::int64_t id = 0;
        Friend() = default;
        explicit Friend(std::int64_t playerId) : id(playerId) {}
        static void Describe(sys::TypeBuilder<Friend>& t);
    };
    RecordList<Friend> FriendList;
    static void Describe(sys::TypeBuilder<FriendResponse>& t);
};

class FriendSummaryResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    using Data = FriendSummaryData;
    RecordList<Data> FriendSummaries;
    std::optional<std::string> paginator;  // paging cursors
    std::optional<std::string> since;
    static void Describe(sys::TypeBuilder<FriendSummaryResponse>& t);
};

// The bootstrap answer: the base's "manifest" and "metadata", nothing of its own.
class BootstrapResponse : public Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse {
public:
    static void Describe(sys::TypeBuilder<BootstrapResponse>& t);
};

class RefreshChallengeResponse : public Quorvale::Networking::ISessionMessageResponse {
public:
    std::shared_ptr<Profile::Challenge> Challenges;
    static void Describe(sys::TypeBuilder<RefreshChallengeResponse>& t);
};

}  // namespace Fennmoor
