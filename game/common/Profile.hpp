#pragma once
// The player's whole saved state: the start answer, the visit answer and the local profile file.
// Lists and nested records are references so that the caches, the rules and the listeners share
// the objects; a null member is absent from the profile (the JSON writes null).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/io/json/CollectionConverters.hpp"
#include "framework/session/models/BaseStartSessionResponseModel.hpp"

namespace Fennmoor {

class DataStorageGlobal;
class DataStorageCustomProfile;

template <class T>
using RecordList = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

template <class T>
RecordList<T> NewRecordList() {
    return std::make_shared<std::vector<std::shared_ptr<T>>>();
}

class Profile : public Quorvale::Game::Session::BaseStartSessionResponseModel {
public:
    // Card id (a building id) to count.
    using CardCounts = Quorvale::Collections::Generic::Dictionary<std::string, int>;

    static inline const std::string SoftCurrency = "soft";
    static inline const std::string HardCurrency = "hard";
    static inline const std::string XpCurrency = "xp";
    static inline const std::string CityLevelCurrency = "citylevel";
    static inline const std::string DefaultCityName = "Fenn Moor";
    static constexpr int CurrentVersion = 10002;

    struct Junction {
        int id = 0;
        Junction() = default;
        explicit Junction(int junctionId) : id(junctionId) {}
        static void Describe(sys::TypeBuilder<Junction>& t);
    };

    // A decoration grid cell as commands name it.
    struct Coordinate {
        int x = 0;
        int z = 0;
        bool valid = false;
        Coordinate() = default;
        Coordinate(int cx, int cz, bool isValid) : x(cx), z(cz), valid(isValid) {}
        static void Describe(sys::TypeBuilder<Coordinate>& t);
    };

    struct Decoration {
        int x = 0;
        int y = 0;  // the grid's z coordinate
        int r = 0;  // rotation
        std::string decorationId;
        Decoration() = default;
        Decoration(const Coordinate& coordinate, std::string id) : x(coordinate.x), y(coordinate.z), decorationId(std::move(id)) {}
        static void Describe(sys::TypeBuilder<Decoration>& t);
    };

    struct InventoryBuilding {
        std::string type;  // building id
        int level = 0;
        int previousLevel = -1;  // level before the last upgrade; -1 for a building never completed

        InventoryBuilding() = default;
        explicit InventoryBuilding(std::string buildingType) : type(std::move(buildingType)) {}
        InventoryBuilding(const InventoryBuilding& other) = default;
        InventoryBuilding& operator=(const InventoryBuilding&) = default;
        virtual ~InventoryBuilding() = default;

        int PreviousLevelProperty() const { return previousLevel; }
        void SetPreviousLevelProperty(int value) { previousLevel = value; }
        // A placed building reads "previousLevel" when present but never writes it.
        virtual bool ShouldSerializePreviousLevelProperty() const { return true; }

        static void Describe(sys::TypeBuilder<InventoryBuilding>& t);
    };

    struct Building : InventoryBuilding {
        struct ProductionSlot {
            std::string id;
            int endTime = 0;
            ProductionSlot() = default;
            ProductionSlot(std::string productionId, int end) : id(std::move(productionId)), endTime(end) {}
            static void Describe(sys::TypeBuilder<ProductionSlot>& t);
        };
        using ProductionList = std::vector<std::shared_ptr<ProductionSlot>>;

        int junctionId = 0;
        int location = 0;  // plot of the junction
        int reserve = 0;   // coins held
        int reserveCollectTime = 0;
        int constructionStartTime = 0;

        Building() = default;
        Building(std::string buildingType, int junction, int plot, int time);
        Building(const InventoryBuilding& stored, int junction, int plot, int time);

        bool ShouldSerializePreviousLevelProperty() const override { return false; }

        // Created empty on first read.
        const std::shared_ptr<ProductionList>& Productions() const;
        void SetProductions(std::shared_ptr<ProductionList> list) { productions_ = std::move(list); }

        static void Describe(sys::TypeBuilder<Building>& t);

    private:
        friend class Profile;  // its undo record copies the slots as they are, absent included
        mutable std::shared_ptr<ProductionList> productions_;
    };

    struct Chest {
        std::shared_ptr<CardCounts> cardMap;
        std::string packId;  // id of its card pack
        int duration = 0;    // seconds to open
        int openTime = 0;    // 0: not opening
        Chest() = default;
        explicit Chest(std::string pack) : packId(std::move(pack)) {}
        Chest(std::shared_ptr<CardCounts> cards, std::string pack, int seconds)
            : cardMap(std::move(cards)), packId(std::move(pack)), duration(seconds) {}
        virtual ~Chest() = default;
        bool IsOpening() const { return openTime > 0; }
        bool GetIsReady(int now) const { return openTime > 0 && now >= openTime; }
        static void Describe(sys::TypeBuilder<Chest>& t);
    };

    struct CardMap {
        std::shared_ptr<CardCounts> cardMap;
        virtual ~CardMap() = default;
        static void Describe(sys::TypeBuilder<CardMap>& t);
    };

    struct EventCardMap : CardMap {
        std::string packId;
        static void Describe(sys::TypeBuilder<EventCardMap>& t);
    };

    struct CardPack {
        std::shared_ptr<CardCounts> cardMap;
        virtual ~CardPack() = 0;
        static void Describe(sys::TypeBuilder<CardPack>& t);
    };

    // Counts are the cards bought today.
    struct DailyCardPack : CardPack {
        int timeGenerated = 0;
        static void Describe(sys::TypeBuilder<DailyCardPack>& t);
    };

    struct RetentionCardPack : CardPack {
        int lastCollected = 0;
        static void Describe(sys::TypeBuilder<RetentionCardPack>& t);
    };

    struct EventCardPack {
        std::optional<std::string> serverEventId;
        std::optional<std::string> eventId;
        RecordList<EventCardMap> cardMapList;
        static void Describe(sys::TypeBuilder<EventCardPack>& t);
    };

    struct DailyChallenge {
        std::string challengeId;
        int amount = 0;
        bool claimed = false;
        std::string vehicleId;
        DailyChallenge() = default;
        DailyChallenge(std::string id, int count, bool isClaimed, std::string vehicle)
            : challengeId(std::move(id)), amount(count), claimed(isClaimed), vehicleId(std::move(vehicle)) {}
        static void Describe(sys::TypeBuilder<DailyChallenge>& t);
    };

    struct Challenge {
        int timeGenerated = 0;
        RecordList<DailyChallenge> challengeList;
        Challenge() = default;
        Challenge(int generated, RecordList<DailyChallenge> list) : timeGenerated(generated), challengeList(std::move(list)) {}
        virtual ~Challenge() = default;
        static void Describe(sys::TypeBuilder<Challenge>& t);
    };

    struct EventChallenge : Challenge {
        std::optional<std::string> eventId;
        EventChallenge() = default;
        EventChallenge(std::optional<std::string> event, int generated, RecordList<DailyChallenge> list)
            : Challenge(generated, std::move(list)), eventId(std::move(event)) {}
        static void Describe(sys::TypeBuilder<EventChallenge>& t);
    };

    struct Achievement {
        std::string achievementId;
        int amount = 0;
        int claimed = 0;  // claimed stages
        Achievement() = default;
        Achievement(std::string id, int count, int stages) : achievementId(std::move(id)), amount(count), claimed(stages) {}
        static void Describe(sys::TypeBuilder<Achievement>& t);
    };

    struct PrizeInfo {
        std::string prizeId;
        int rangeStart = 0;
        int rangeEnd = 0;
        bool physical = false;
        static void Describe(sys::TypeBuilder<PrizeInfo>& t);
    };

    struct Event {
        std::string serverId;
        std::string eventId;
        int startTime = 0;
        int endTime = 0;
        int leagueThreshold = 0;
        int gamePoints = 0;
        int gameCooldown = 0;
        RecordList<PrizeInfo> prizeInformation;
        static void Describe(sys::TypeBuilder<Event>& t);
    };

    struct EventPremiumPrize {
        std::int64_t eventId = 0;
        std::string prizeId;
        EventPremiumPrize() = default;
        EventPremiumPrize(std::int64_t event, std::string prize) : eventId(event), prizeId(std::move(prize)) {}
        static void Describe(sys::TypeBuilder<EventPremiumPrize>& t);
    };

    struct EventJunction {
        int cooldownEndTime = 0;
        static void Describe(sys::TypeBuilder<EventJunction>& t);
    };

    struct FriendTimeStamp {
        std::int64_t friendId = 0;
        int timeAvailable = 0;
        FriendTimeStamp() = default;
        FriendTimeStamp(std::int64_t id, int available) : friendId(id), timeAvailable(available) {}
        static void Describe(sys::TypeBuilder<FriendTimeStamp>& t);
    };

    struct FriendChest {
        std::shared_ptr<CardCounts> cardMap;
        RecordList<FriendTimeStamp> coolDownTimes;
        virtual ~FriendChest() = default;
        static void Describe(sys::TypeBuilder<FriendChest>& t);
    };

    struct LeaguePlayer {
        std::string playerName;
        int amount = 0;
        double playerId = 0;
        LeaguePlayer() = default;
        LeaguePlayer(std::string name, int count, double id) : playerName(std::move(name)), amount(count), playerId(id) {}
        static void Describe(sys::TypeBuilder<LeaguePlayer>& t);
    };

    struct Offer {
        std::string offerId;
        int offerDate = 0;
        static void Describe(sys::TypeBuilder<Offer>& t);
    };

    // ---- saved members --------------------------------------------------------------------------
    int Version = 0;
    RecordList<Junction> JunctionList;
    RecordList<Decoration> DecorationList;
    RecordList<Building> BuildingList;
    RecordList<InventoryBuilding> InventoryBuildingList;
    RecordList<Chest> ChestList;
    RecordList<Achievement> AchievementList;
    std::shared_ptr<DailyCardPack> DailyCards;
    std::shared_ptr<RetentionCardPack> RetentionChestCards;
    RecordList<FriendTimeStamp> friendChestTimeStamps;
    std::shared_ptr<Challenge> DailyChallenges;
    std::shared_ptr<EventChallenge> EventDailyChallenges;
    std::optional<std::string> Region;
    std::shared_ptr<EventCardPack> EventCards;
    RecordList<EventPremiumPrize> PremiumPrizeList;
    std::shared_ptr<EventJunction> EventsJunction;
    std::shared_ptr<Event> EventData;
    RecordList<Offer> OfferList;
    std::string cityName = DefaultCityName;
    std::optional<std::string> currentMissionId;

    Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    ~Profile() override;

    bool ShouldSerializeWallet() const override { return false; }

    // A copy sharing nothing with this profile (the rules keep one to restore a failed change).
    std::shared_ptr<Profile> Clone() const;
    // Takes every saved member of the other profile and drops all caches.
    void RestoreFrom(const Profile& other);

    // ---- the undo record of an all-or-nothing change ------------------------------------------------
    // From BeginUndo on, the profile notes what it is about to change: the small members are copied
    // at once, the records of the town (buildings, stored buildings, decorations, junctions,
    // balances) when an accessor or change method hands them out or changes a list, so the cost
    // follows what the change touches, not the town. RollBack puts every saved member back exactly
    // as it was at BeginUndo (the town's records in place) and drops the caches; EndUndo keeps the
    // changes. A record changed in place must be reached through an accessor: GetBuilding,
    // GetJunctionBuildingMap / List, GetDecoration(ById), GetInventoryBuilding, or a change method.
    void BeginUndo();
    void EndUndo();
    void RollBack();
    bool Recording() const { return static_cast<bool>(undo_); }

    // ---- reads ----------------------------------------------------------------------------------
    int GetCurrency(const std::string& id) const;
    int Xp() const { return GetCurrency(XpCurrency); }
    int CityLevel() const { return GetCurrency(CityLevelCurrency); }
    std::shared_ptr<Offer> CurrentOffer() const;

    using JunctionCache = Quorvale::Collections::Generic::Dictionary<int, std::shared_ptr<Junction>>;
    using PlotMap = Quorvale::Collections::Generic::Dictionary<int, std::shared_ptr<Building>>;
    // Read-only: a change to a building goes through the accessors that note it for the undo record.
    using BuildingCache =
        Quorvale::Collections::Generic::Dictionary<std::string, std::shared_ptr<std::vector<std::shared_ptr<const Building>>>>;
    using AchievementCache = Quorvale::Collections::Generic::Dictionary<std::string, std::shared_ptr<Achievement>>;
    using CurrencySet = Quorvale::Collections::Generic::HashSet<std::string>;

    const JunctionCache& JunctionMap();
    const PlotMap& GetJunctionBuildingMap(int junctionId);
    std::vector<std::shared_ptr<Building>> GetJunctionBuildingList(int junctionId);
    std::shared_ptr<Building> GetBuilding(int junctionId, int location);
    const BuildingCache& BuildingMap();
    const CurrencySet& AvailableCurrencies();
    const AchievementCache& AchievementMap();
    std::shared_ptr<Decoration> GetDecoration(int x, int z) const;
    std::shared_ptr<Decoration> GetDecorationById(const std::string& id) const;
    std::shared_ptr<InventoryBuilding> GetInventoryBuilding(const std::string& type) const;
    static bool IsCurrency(const std::string& id);

    // Which caches exist (tests and diagnostics).
    bool HasJunctionCache() const { return static_cast<bool>(cachedJunctionMap); }
    bool HasPlotCache(int junctionId) const { return cachedJunctionBuildingMap.ContainsKey(junctionId); }
    bool HasBuildingCache() const { return static_cast<bool>(cachedBuildingMap); }

    // ---- changes --------------------------------------------------------------------------------
    // A balance below 0 is "Currency has gone negative", one beyond 32 bits an OverflowException;
    // either way the balance is unchanged.
    void AlterCurrency(const std::string& id, std::int64_t change);
    void AddCurrency(const std::string& id, int amount) { AlterCurrency(id, amount); }
    void RemoveCurrency(const std::string& id, int amount) { AlterCurrency(id, -static_cast<std::int64_t>(amount)); }
    void AddXp(int amount) { AlterCurrency(XpCurrency, amount); }
    void IncrementCityLevel(int nextLevel);

    void AddJunction(const std::shared_ptr<Junction>& junction);
    void RemoveJunction(const std::shared_ptr<Junction>& junction);

    void AddBuilding(const std::shared_ptr<Building>& building);
    void RemoveBuilding(const std::shared_ptr<Building>& building);
    void AddInventoryBuilding(const std::shared_ptr<InventoryBuilding>& stored);
    void RemoveInventoryBuilding(const std::shared_ptr<InventoryBuilding>& stored);
    void MoveBuilding(const std::shared_ptr<Building>& building, int junctionId, int location);
    void JunctionBuildingMapChanged(int junctionId);
    void BuildingMapChanged(int junctionId);

    void AddDecoration(const std::shared_ptr<Decoration>& decoration);
    void RemoveDecoration(const std::shared_ptr<Decoration>& decoration);
    void MoveDecoration(const std::shared_ptr<Decoration>& decoration, int x, int z, int rotation);

    void AddChest(const std::shared_ptr<Chest>& chest);
    std::shared_ptr<Chest> RemoveChest(int index);

    void AddEventCardMap(const std::string& eventId, const std::shared_ptr<EventCardMap>& cardMap, const std::string& serverId);
    std::shared_ptr<EventCardMap> RemoveEventCardMap(int index);
    void AddEventPrize(const std::shared_ptr<EventPremiumPrize>& prize);
    void RemovePremiumPrize(const std::string& prizeId);
    void SetEventJunctionTime(int time);
    void RepairEventJunction();

    void SetChallenges(const std::shared_ptr<Challenge>& challenge);
    void SetEventChallenges(const std::shared_ptr<EventChallenge>& challenge);
    void UpdateDailyCards(const std::shared_ptr<DailyCardPack>& pack);
    void addFriendChestTimestamp(const RecordList<FriendTimeStamp>& list);
    void RemoveOffer(const std::string& offerId);

    std::shared_ptr<Achievement> AddAchievement(const std::string& id);
    void ResetAchievementList();

    // ---- creation -------------------------------------------------------------------------------
    void MakeDefault(Quorvale::Initialiser* initialiser, Quorvale::Data::ISharedDefaultData& sharedDefaultData) override;
    void Reset(const DataStorageGlobal& globals);
    void PopulateCustom(const DataStorageCustomProfile& custom);
    void PopulateFriendProfile(const std::string& townName);
    static std::shared_ptr<Profile> GetDefault(const DataStorageGlobal& globals);
    static std::shared_ptr<Profile> GetCustom(const DataStorageCustomProfile& custom);
    static std::shared_ptr<Profile> GetFriendProfile(const std::string& townName);
    static std::shared_ptr<Profile> Upgrade(const std::shared_ptr<Profile>& profile, const DataStorageGlobal& globals);

    void GenerateDailyCards();
    void GenerateRetentionChestCards();

    static void Describe(sys::TypeBuilder<Profile>& t);

private:
    using Base = Quorvale::Game::Session::BaseStartSessionResponseModel;

    void DropBuildingCaches();
    void DropCaches();

    struct UndoRecord;
    // Notes a record's values before a change (once per record and undo record).
    void Touch(const std::shared_ptr<Building>& building) const;
    void Touch(const std::shared_ptr<InventoryBuilding>& stored) const;
    void Touch(const std::shared_ptr<Decoration>& decoration) const;
    // Notes how to take back one change of a list.
    template <class T>
    void NoteAdded(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list) const;
    template <class T>
    void NoteErased(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list, std::size_t index) const;

    std::unique_ptr<UndoRecord> undo_;

    std::shared_ptr<JunctionCache> cachedJunctionMap;
    Quorvale::Collections::Generic::Dictionary<int, std::shared_ptr<PlotMap>> cachedJunctionBuildingMap;
    std::shared_ptr<CurrencySet> cachedAvailableCurrencies;
    std::shared_ptr<BuildingCache> cachedBuildingMap;
    std::shared_ptr<AchievementCache> cachedAchievementMap;
};

// The profile's JSON settings: stored and sent with type names, never indented.
sys::json::Options ProfileJsonOptions();

}  // namespace Fennmoor
