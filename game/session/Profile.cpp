/*
 * Keeps a player's town as lists of shared records, with reads, changes, creation and a JSON
 * mapping for them. Lookups by junction, type or id use maps built on first use, which the change
 * methods extend or drop as they edit the lists. After BeginUndo, changes of balances and of the
 * town's lists leave steps that RollBack runs newest first, while the other members are saved
 * whole at the start. A record or list must therefore be noted before it is changed. Clone and
 * RestoreFrom go through the member tables at the end.
 */
#include "game/common/Profile.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>

#include "framework/core/application/Locale.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/session/DefaultData.hpp"

namespace Fennmoor {

namespace {

// The place of the first entry that is item, if any.
template <class T>
std::optional<std::size_t> FindFirst(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    // Entries are compared by pointer, so another object with the same contents is not found.
    // Callers must pass the record they got from the profile.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

// ---- copies for the undo record ----------------------------------------------------------------------

// A copy sharing nothing with the record; a record of a derived type goes through its JSON form.
template <class T>
std::shared_ptr<T> CopyRecord(const std::shared_ptr<T>& record);

// A null map stays null, so a copy keeps the difference between no map and an empty one.
std::shared_ptr<Profile::CardCounts> CopyCards(const std::shared_ptr<Profile::CardCounts>& cards) {
    return cards ? std::make_shared<Profile::CardCounts>(*cards) : nullptr;
}

template <class T>
RecordList<T> CopyList(const RecordList<T>& list) {
    // Null lists and null entries stay null and the order is kept, so an index into the original
    // fits the copy as well.
    if (!list) return nullptr;
    auto copy = std::make_shared<std::vector<std::shared_ptr<T>>>();
    copy->reserve(list->size());
    for (const auto& record : *list) copy->push_back(CopyRecord(record));
    return copy;
}

// The nested records of a copy made by value.
template <class T>
void CopyNested(T&) {}
// These overloads win over the empty template above for their exact type. A record type that gains
// a shared map or list needs one too, placed before CopyRecord; without it the template is chosen
// silently and the saved copy keeps sharing the nested object with the live record.
void CopyNested(Profile::Chest& chest) { chest.cardMap = CopyCards(chest.cardMap); }
void CopyNested(Profile::EventCardMap& map) { map.cardMap = CopyCards(map.cardMap); }
void CopyNested(Profile::DailyCardPack& pack) { pack.cardMap = CopyCards(pack.cardMap); }
void CopyNested(Profile::RetentionCardPack& pack) { pack.cardMap = CopyCards(pack.cardMap); }
void CopyNested(Profile::EventCardPack& pack) { pack.cardMapList = CopyList(pack.cardMapList); }
void CopyNested(Profile::Challenge& challenge) { challenge.challengeList = CopyList(challenge.challengeList); }
void CopyNested(Profile::EventChallenge& challenge) { challenge.challengeList = CopyList(challenge.challengeList); }
void CopyNested(Profile::Event& event) { event.prizeInformation = CopyList(event.prizeInformation); }

template <class T>
std::shared_ptr<T> CopyRecord(const std::shared_ptr<T>& record) {
    if (!record) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
        // Copying a derived record as a T would slice off its own members. The check needs a
        // polymorphic T, since typeid gives the static type for others, hence the if constexpr
        // around it.
        if (typeid(*record) != typeid(T)) {
            const auto options = ProfileJsonOptions();
            return sys::json::FromJson<std::shared_ptr<T>>(sys::json::ToJson(record, options), options);
        }
    }
    // The member-by-member copy still points to the original's nested maps and lists; CopyNested
    // then replaces those pointers with copies.
    auto copy = std::make_shared<T>(*record);
    CopyNested(*copy);
    return copy;
}

// Two overloads under one name let BeginUndo treat lists and single records alike: for a list this
// more specialised one is chosen, otherwise the one below.
template <class T>
RecordList<T> CopyOf(const RecordList<T>& list) {
    return CopyList(list);
}
template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& record) {
    return CopyRecord(record);
}

// Makes a new map at each call, so the daily pack and the retention pack that start from it do not
// share their counts.
std::shared_ptr<Profile::CardCounts> DefaultDailyCards() {
    auto cards = std::make_shared<Profile::CardCounts>();
    cards->Add("motel", 0);
    cards->Add("minimart", 0);
    cards->Add("bowlingalley", 0);
    return cards;
}

// Buildings of the data's starting towns: completed at their level, both times 0.
template <class TEntries>
void AddDefaultBuildings(Profile& profile, const TEntries& entries) {
    for (const auto& entry : entries) {
        auto building = std::make_shared<Profile::Building>(entry.id, entry.junction, entry.location, 0);
        building->level = entry.level;
        building->previousLevel = entry.level;
        // AddBuilding throws for a junction the profile does not hold, so the callers add the
        // junctions before they come here.
        profile.AddBuilding(building);
    }
}

}  // namespace

// ---- nested records ---------------------------------------------------------------------------

Profile::CardPack::~CardPack() = default;

// One time fills both the reserve and the construction start. Unlike the constructor below, this
// one does not make the production list itself; Productions() covers a building that has none.
Profile::Building::Building(std::string buildingType, int junction, int plot, int time)
    : InventoryBuilding(std::move(buildingType)), junctionId(junction), location(plot), reserveCollectTime(time),
      constructionStartTime(time) {}

// Puts a stored building back on a plot: type and level come from the inventory record, while the
// times and the production list start afresh.
Profile::Building::Building(const InventoryBuilding& stored, int junction, int plot, int time)
    : InventoryBuilding(stored), junctionId(junction), location(plot), reserveCollectTime(time),
      constructionStartTime(time), productions_(std::make_shared<ProductionList>()) {}

// Makes the missing list on the first read, even through a const building, so callers do not get
// null. Code that must not create it, such as Touch, reads productions_ directly.
const std::shared_ptr<Profile::Building::ProductionList>& Profile::Building::Productions() const {
    if (!productions_) productions_ = std::make_shared<ProductionList>();
    return productions_;
}

// ---- the profile --------------------------------------------------------------------------------

Profile::Profile() = default;
Profile::~Profile() = default;

// The caches and the undo record are not in the member table, so a clone starts without them,
// whatever state this profile is in.
std::shared_ptr<Profile> Profile::Clone() const {
    // Through the JSON form: every saved member, no shared records.
    return sys::json::FromJson<std::shared_ptr<Profile>>(sys::json::ToJson(*this, ProfileJsonOptions()), ProfileJsonOptions());
}

// Takes its members from a clone of other, so the two profiles share no records afterwards. The
// members are listed by hand: one added to the profile must be added here too, as well as to the
// member table and to the undo record's EachKept, or it keeps its old value.
void Profile::RestoreFrom(const Profile& other) {
    auto copy = other.Clone();
    CurrencyList() = copy->CurrencyList();
    SetWallet(copy->Wallet());
    Version = copy->Version;
    JunctionList = copy->JunctionList;
    DecorationList = copy->DecorationList;
    BuildingList = copy->BuildingList;
    InventoryBuildingList = copy->InventoryBuildingList;
    ChestList = copy->ChestList;
    AchievementList = copy->AchievementList;
    DailyCards = copy->DailyCards;
    RetentionChestCards = copy->RetentionChestCards;
    friendChestTimeStamps = copy->friendChestTimeStamps;
    DailyChallenges = copy->DailyChallenges;
    EventDailyChallenges = copy->EventDailyChallenges;
    Region = copy->Region;
    EventCards = copy->EventCards;
    PremiumPrizeList = copy->PremiumPrizeList;
    EventsJunction = copy->EventsJunction;
    EventData = copy->EventData;
    OfferList = copy->OfferList;
    cityName = copy->cityName;
    currentMissionId = copy->currentMissionId;
    // The cached maps still point to the records that were just replaced, so they must go before
    // the next read.
    DropCaches();
}

// ---- the undo record ---------------------------------------------------------------------------------

// One level per BeginUndo (a profile may be changed by a frame inside another one's): the small
// members as they were, and where its steps begin. Steps take back one change each, newest first.
struct Profile::UndoRecord {
    struct Level {
        // The number of steps noted when the level began. With 5 steps noted before it and 3 more
        // inside it, RollBack runs steps 8, 7 and 6 and stops when 5 are left for the outer level.
        std::size_t firstStep = 0;
        // Kept apart from the members of EachKept because it goes back through SetWallet instead
        // of a plain assignment.
        std::shared_ptr<Quorvale::Game::Session::Response::WalletResponseModel> wallet;
        int version = 0;
        RecordList<Junction> junctions;
        RecordList<Decoration> decorations;
        RecordList<Building> buildings;
        RecordList<InventoryBuilding> inventory;
        RecordList<Chest> chests;
        RecordList<Achievement> achievements;
        std::shared_ptr<DailyCardPack> dailyCards;
        std::shared_ptr<RetentionCardPack> retentionCards;
        RecordList<FriendTimeStamp> friendChests;
        std::shared_ptr<Challenge> dailyChallenges;
        std::shared_ptr<EventChallenge> eventChallenges;
        std::optional<std::string> region;
        std::shared_ptr<EventCardPack> eventCards;
        RecordList<EventPremiumPrize> prizes;
        std::shared_ptr<EventJunction> eventJunction;
        std::shared_ptr<Event> event;
        RecordList<Offer> offers;
        std::string cityName;
        std::optional<std::string> missionId;
    };
    // Visits each member a level keeps with its saved place: visit(saved, member, copied), where
    // copied tells a member kept as a copy from one changed in place and noted step by step (the
    // town's lists: only the list itself is kept).
    template <class F>
    static void EachKept(Level& l, Profile& p, F&& visit) {
        // BeginUndo saves and RollBack restores through this one list, so the two cannot drift
        // apart. A new member needs a field in Level and a line here.
        visit(l.version, p.Version, std::false_type{});
        // For the town's lists the saved pointer shares the live list. It brings back the old list
        // if the member was given another one, as Reset does; what was added, removed or changed
        // inside the list is taken back by the steps.
        visit(l.junctions, p.JunctionList, std::false_type{});
        visit(l.decorations, p.DecorationList, std::false_type{});
        visit(l.buildings, p.BuildingList, std::false_type{});
        visit(l.inventory, p.InventoryBuildingList, std::false_type{});
        // From here on most members are deep copies, because methods such as AddChest or
        // RemoveOffer edit them in place without noting a step. Marking one as not copied would
        // make its changes survive a rollback.
        visit(l.chests, p.ChestList, std::true_type{});
        visit(l.achievements, p.AchievementList, std::true_type{});
        visit(l.dailyCards, p.DailyCards, std::true_type{});
        visit(l.retentionCards, p.RetentionChestCards, std::true_type{});
        visit(l.friendChests, p.friendChestTimeStamps, std::true_type{});
        visit(l.dailyChallenges, p.DailyChallenges, std::true_type{});
        visit(l.eventChallenges, p.EventDailyChallenges, std::true_type{});
        visit(l.region, p.Region, std::false_type{});
        visit(l.eventCards, p.EventCards, std::true_type{});
        visit(l.prizes, p.PremiumPrizeList, std::true_type{});
        visit(l.eventJunction, p.EventsJunction, std::true_type{});
        visit(l.event, p.EventData, std::true_type{});
        visit(l.offers, p.OfferList, std::true_type{});
        visit(l.cityName, p.cityName, std::false_type{});
        visit(l.missionId, p.currentMissionId, std::false_type{});
    }

    // Levels nest, while the steps of all levels lie in one sequence that each level cuts at its
    // firstStep.
    std::vector<Level> levels;
    std::vector<std::function<void()>> steps;
    // Records and junctions already noted since the innermost level began (a second note of one
    // would only cost time: the oldest note is taken back last).
    std::unordered_set<const void*> touched;
    // Lets GetJunctionBuildingMap skip the walk over a junction's buildings when it has already
    // noted them in this level.
    std::unordered_set<int> touchedJunctions;
};

// Opens a level that must be closed by one EndUndo or one RollBack. The small records are copied
// now, while the town's buildings and decorations are copied later and only when touched, which
// keeps the start of a level cheap for a large town.
void Profile::BeginUndo() {
    if (!undo_) undo_ = std::make_unique<UndoRecord>();
    UndoRecord::Level level;
    level.firstStep = undo_->steps.size();
    level.wallet = Wallet();
    UndoRecord::EachKept(level, *this, [](auto& saved, const auto& member, auto copied) {
        if constexpr (decltype(copied)::value) {
            saved = CopyOf(member);
        } else {
            saved = member;
        }
    });
    undo_->levels.push_back(std::move(level));
    // The new level needs its own notes. Say a building went from level 1 to 2 in the outer level
    // and goes to 3 in the inner one: without a second note at 2, rolling back the inner level
    // would leave it at 3.
    undo_->touched.clear();
    undo_->touchedJunctions.clear();
}

// Keeps the changes. The level goes but its steps stay, so rolling back an outer level also takes
// back what an accepted inner level did. When the last level closes, the whole record with its
// steps is dropped.
void Profile::EndUndo() {
    if (!undo_) return;
    undo_->levels.pop_back();
    if (undo_->levels.empty()) undo_.reset();
}

// Takes back the innermost level and closes it, so EndUndo must not follow for the same level.
// Outer levels stay open with their own steps. Without an open level it does nothing.
void Profile::RollBack() {
    if (!undo_) return;
    UndoRecord::Level level = std::move(undo_->levels.back());
    undo_->levels.pop_back();
    auto& steps = undo_->steps;
    // Newest first matters: the steps hold sizes and positions that fit the lists only as they
    // were right after the change being taken back.
    while (steps.size() > level.firstStep) {
        auto step = std::move(steps.back());
        steps.pop_back();
        step();
    }
    // The currency steps work on the list CurrencyList() returns at that moment, so they run
    // before the wallet is put back.
    SetWallet(std::move(level.wallet));
    // Members kept as copies are replaced by those copies, so a chest, offer or achievement
    // pointer taken before the rollback no longer belongs to the profile and must be read again.
    // Buildings and decorations are restored inside their own objects, and pointers to them stay
    // good.
    UndoRecord::EachKept(level, *this, [](auto& saved, auto& member, auto) { member = std::move(saved); });
    // What was noted inside the level is gone with its steps.
    undo_->touched.clear();
    undo_->touchedJunctions.clear();
    if (undo_->levels.empty()) undo_.reset();
    DropCaches();
}

// Notes a building once per level, before its first change. The step holds the shared pointer, so
// the object stays alive and its address in touched cannot pass to another record. Null is
// accepted, which lets MoveBuilding pass an empty plot.
void Profile::Touch(const std::shared_ptr<Building>& building) const {
    if (!undo_ || !building || !undo_->touched.insert(building.get()).second) return;
    Building saved = *building;
    // The copy above still shares the production list; without a list of its own, slots changed
    // later would change in the saved building too. A missing list stays missing.
    if (saved.productions_) saved.productions_ = CopyList(saved.productions_);
    undo_->steps.emplace_back([building, saved = std::move(saved)] { *building = saved; });
}

void Profile::Touch(const std::shared_ptr<InventoryBuilding>& stored) const {
    if (!undo_ || !stored || !undo_->touched.insert(stored.get()).second) return;
    undo_->steps.emplace_back([stored, saved = InventoryBuilding(*stored)] { *stored = saved; });
}

void Profile::Touch(const std::shared_ptr<Decoration>& decoration) const {
    if (!undo_ || !decoration || !undo_->touched.insert(decoration.get()).second) return;
    undo_->steps.emplace_back([decoration, saved = *decoration] { *decoration = saved; });
}

// Noted before the list changes: the step takes out the newest entry that is the added one, if any.
template <class T>
void Profile::NoteAdded(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list) const {
    if (!undo_ || !list) return;
    // The size is taken before the caller's push_back. With 4 entries the step remembers 4 and
    // cuts the list from 5 back to 4; if the entry is already gone, it does nothing.
    undo_->steps.emplace_back([list, size = list->size()] {
        if (list->size() > size) list->resize(size);
    });
}

template <class T>
void Profile::NoteErased(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list, std::size_t index) const {
    if (!undo_ || !list || index >= list->size()) return;
    // Must be called before the erase, as it reads the entry at index. Taking B out of A, B, C
    // notes index 1, and the step inserts B at 1 in A, C, which restores the order. The shared
    // list is captured, so the step works even if the member was given another list meanwhile.
    undo_->steps.emplace_back([list, index, entry = (*list)[index]] {
        list->insert(list->begin() + static_cast<std::ptrdiff_t>(std::min(index, list->size())), entry);
    });
}

// ---- reads ----------------------------------------------------------------------------------------

int Profile::GetCurrency(const std::string& id) const {
    // A currency without an entry reads as 0, the same as one whose balance is 0.
    for (const auto& currency : CurrencyList()) {
        if (currency.id == id) return currency.amount;
    }
    return 0;
}

std::shared_ptr<Profile::Offer> Profile::CurrentOffer() const {
    // The first offer in the list is the current one, so the list's order decides; null when there
    // is none.
    if (!OfferList || OfferList->empty()) return nullptr;
    return OfferList->front();
}

// Built from JunctionList on first use, then kept in step by AddJunction and RemoveJunction. The
// reference is good until the caches are dropped, for instance by RollBack, so it should not be
// held across changes.
const Profile::JunctionCache& Profile::JunctionMap() {
    if (!cachedJunctionMap) {
        auto map = std::make_shared<JunctionCache>();
        if (!JunctionList) throw sys::NullReferenceException();
        for (const auto& junction : *JunctionList) map->Add(junction->id, junction);
        cachedJunctionMap = std::move(map);
    }
    return *cachedJunctionMap;
}

const Profile::PlotMap& Profile::GetJunctionBuildingMap(int junctionId) {
    std::shared_ptr<PlotMap> map;
    // Each junction gets its own map from plot to building, made on first request by one pass over
    // BuildingList. A junction without buildings gets an empty map, which is cached too.
    if (!cachedJunctionBuildingMap.TryGetValue(junctionId, map)) {
        if (!BuildingList) throw sys::NullReferenceException();
        map = std::make_shared<PlotMap>();
        for (const auto& building : *BuildingList) {
            if (building->junctionId == junctionId) map->Add(building->location, building);
        }
        cachedJunctionBuildingMap.Add(junctionId, map);
    }
    // Whatever the caller changes of these buildings is noted first.
    if (undo_ && undo_->touchedJunctions.insert(junctionId).second) {
        // The map hands out buildings that can be changed, so a mere read during an undo level
        // notes the whole junction. The first read in a level pays for the copies; later ones skip
        // them.
        for (const auto& entry : *map) Touch(entry.Value);
    }
    return *map;
}

// Follows the order of the plot map, not that of BuildingList, and is empty for a junction without
// buildings. The vector is the caller's own, so it can be walked while buildings are moved.
std::vector<std::shared_ptr<Profile::Building>> Profile::GetJunctionBuildingList(int junctionId) {
    std::vector<std::shared_ptr<Building>> list;
    for (const auto& entry : GetJunctionBuildingMap(junctionId)) list.push_back(entry.Value);
    return list;
}

std::shared_ptr<Profile::Building> Profile::GetBuilding(int junctionId, int location) {
    std::shared_ptr<Building> building;
    // The result stays null when the plot is empty. The lookup also notes the junction's
    // buildings, so the caller may change the one it gets.
    GetJunctionBuildingMap(junctionId).TryGetValue(location, building);
    return building;
}

// Groups the buildings by type as const records, so unlike the junction maps it notes nothing for
// undo. It does not depend on junction or plot, which is why MoveBuilding leaves it standing and
// only BuildingMapChanged and DropBuildingCaches drop it.
const Profile::BuildingCache& Profile::BuildingMap() {
    if (!cachedBuildingMap) {
        if (!BuildingList) throw sys::NullReferenceException();
        auto map = std::make_shared<BuildingCache>();
        for (const auto& building : *BuildingList) {
            std::shared_ptr<std::vector<std::shared_ptr<const Building>>> list;
            if (!map->TryGetValue(building->type, list)) {
                list = std::make_shared<std::vector<std::shared_ptr<const Building>>>();
                map->Add(building->type, list);
            }
            list->push_back(building);
        }
        cachedBuildingMap = std::move(map);
    }
    return *cachedBuildingMap;
}

const Profile::CurrencySet& Profile::AvailableCurrencies() {
    if (!cachedAvailableCurrencies) {
        auto set = std::make_shared<CurrencySet>();
        // An entry counts whatever its amount, so a currency spent down to 0 is still in the set.
        for (const auto& currency : CurrencyList()) set->Add(currency.id);
        cachedAvailableCurrencies = std::move(set);
    }
    return *cachedAvailableCurrencies;
}

const Profile::AchievementCache& Profile::AchievementMap() {
    if (!cachedAchievementMap) {
        auto map = std::make_shared<AchievementCache>();
        // A missing achievement list gives an empty map here, where the junction and building maps
        // throw for theirs.
        if (AchievementList) {
            for (const auto& achievement : *AchievementList) map->Add(achievement->achievementId, achievement);
        }
        cachedAchievementMap = std::move(map);
    }
    return *cachedAchievementMap;
}

std::shared_ptr<Profile::Decoration> Profile::GetDecoration(int x, int z) const {
    if (!DecorationList) throw sys::NullReferenceException();
    for (const auto& decoration : *DecorationList) {
        // The z coordinate is kept in the record's field y; MoveDecoration and Reset store it the
        // same way.
        if (decoration->x == x && decoration->y == z) {
            // Noted before it is handed out, since the caller may change it through the returned
            // pointer.
            Touch(decoration);
            return decoration;
        }
    }
    return nullptr;
}

// Several decorations may share an id, since it names the kind placed; the first one in the list's
// order is returned.
std::shared_ptr<Profile::Decoration> Profile::GetDecorationById(const std::string& id) const {
    if (!DecorationList) throw sys::NullReferenceException();
    for (const auto& decoration : *DecorationList) {
        if (decoration->decorationId == id) {
            Touch(decoration);
            return decoration;
        }
    }
    return nullptr;
}

std::shared_ptr<Profile::InventoryBuilding> Profile::GetInventoryBuilding(const std::string& type) const {
    if (!InventoryBuildingList) return nullptr;
    for (const auto& stored : *InventoryBuildingList) {
        // Returns the first stored building of the type; several of one type can be stored, and
        // any null entry is passed over. A missing list reads as nothing stored.
        if (stored && stored->type == type) {
            Touch(stored);
            return stored;
        }
    }
    return nullptr;
}

// The currency list also holds balances under decoration ids, which RemoveDecoration adds to. This
// tells the four real currencies from those.
bool Profile::IsCurrency(const std::string& id) {
    return id == SoftCurrency || id == HardCurrency || id == XpCurrency || id == CityLevelCurrency;
}

// ---- changes ----------------------------------------------------------------------------------------

namespace {

// The new balance, refused rather than wrapped or clamped.
int CheckedBalance(std::int64_t balance) {
    // The sum arrives in 64 bits, so it can be tested before it is narrowed: 50 with a change of
    // -60 gives -10 and is refused, and 2147483647 plus 1 gives 2147483648 and throws instead of
    // wrapping to a negative balance.
    if (balance < 0) throw sys::InvalidOperationException("Currency has gone negative");
    if (balance > std::numeric_limits<std::int32_t>::max()) throw sys::OverflowException();
    return static_cast<int>(balance);
}

}  // namespace

// Adds change to the balance of id, making the entry if there is none. CheckedBalance throws
// before a step is noted or the list written, so a refused change leaves both as they were.
void Profile::AlterCurrency(const std::string& id, std::int64_t change) {
    auto& list = CurrencyList();
    for (int i = 0; i < list.Count(); ++i) {
        Currency currency = list.Item(i);
        if (currency.id != id) continue;
        const Currency before = currency;
        currency.amount = CheckedBalance(currency.amount + change);
        // The index is enough to find the entry again: entries added later have been taken off by
        // their own, newer steps when this one runs.
        if (undo_) undo_->steps.emplace_back([this, i, before] { CurrencyList().SetItem(i, before); });
        list.SetItem(i, currency);
        return;
    }
    // The first change becomes the balance, so a negative one is refused here as well: a currency
    // without an entry cannot be spent.
    Currency added(id, CheckedBalance(change));
    if (undo_) {
        undo_->steps.emplace_back([this, count = list.Count()] {
            auto& balances = CurrencyList();
            while (balances.Count() > count) balances.RemoveAt(balances.Count() - 1);
        });
    }
    list.Add(std::move(added));
}

void Profile::IncrementCityLevel(int nextLevel) {
    // nextLevel is the level to reach, not the number of levels to add: from 3 to 5 the balance
    // grows by 2. Asking for the present level or a lower one throws.
    const int current = CityLevel();
    if (current >= nextLevel) throw sys::ArgumentException("nextLevel is no greater than the current level");
    AlterCurrency(CityLevelCurrency, nextLevel - current);
}

void Profile::AddJunction(const std::shared_ptr<Junction>& junction) {
    if (!JunctionList) throw sys::NullReferenceException();
    // When the map is not built yet, nothing is done for it here, and the next JunctionMap() reads
    // the new junction from the list.
    if (cachedJunctionMap) cachedJunctionMap->Add(junction->id, junction);  // a duplicate id fails before the list changes
    NoteAdded(JunctionList);
    JunctionList->push_back(junction);
}

void Profile::RemoveJunction(const std::shared_ptr<Junction>& junction) {
    if (!JunctionList) throw sys::NullReferenceException();
    // Searches by pointer, so it must be the profile's own record; a new Junction with the same id
    // counts as not found and throws before anything changes.
    auto it = std::find(JunctionList->begin(), JunctionList->end(), junction);
    if (it == JunctionList->end()) throw sys::InvalidOperationException("Junction not found in list");
    NoteErased(JunctionList, static_cast<std::size_t>(it - JunctionList->begin()));
    JunctionList->erase(it);
    if (cachedJunctionMap) cachedJunctionMap->Remove(junction->id);
}

void Profile::AddBuilding(const std::shared_ptr<Building>& building) {
    // The check also builds the junction map if needed. It comes before the list is touched, so a
    // refused building leaves no trace.
    if (!JunctionMap().ContainsKey(building->junctionId)) {
        throw sys::InvalidOperationException("Cannot add building to junction " + std::to_string(building->junctionId) +
                                             " as the junction does not exist");
    }
    if (!BuildingList) throw sys::NullReferenceException();
    NoteAdded(BuildingList);
    BuildingList->push_back(building);
    // Must follow the push: it drops the maps that lack the new building, and the next read builds
    // them again from the list.
    BuildingMapChanged(building->junctionId);
}

// Moves a building from its plot into the inventory. Both lists are checked first, so a missing
// one throws before either is changed.
void Profile::RemoveBuilding(const std::shared_ptr<Building>& building) {
    if (!InventoryBuildingList || !BuildingList) throw sys::NullReferenceException();
    NoteAdded(InventoryBuildingList);
    // Copies just the InventoryBuilding part into a new record: place, times, reserve and
    // productions do not come along. The building's own object is left as it was, so the undo step
    // can put the same object back.
    InventoryBuildingList->push_back(std::make_shared<InventoryBuilding>(static_cast<const InventoryBuilding&>(*building)));
    if (const auto index = FindFirst(*BuildingList, building)) {
        NoteErased(BuildingList, *index);
        BuildingList->erase(BuildingList->begin() + static_cast<std::ptrdiff_t>(*index));
    }
    BuildingMapChanged(building->junctionId);
}

void Profile::AddInventoryBuilding(const std::shared_ptr<InventoryBuilding>& stored) {
    if (!InventoryBuildingList) throw sys::NullReferenceException();
    NoteAdded(InventoryBuildingList);
    InventoryBuildingList->push_back(stored);
}

void Profile::RemoveInventoryBuilding(const std::shared_ptr<InventoryBuilding>& stored) {
    if (!InventoryBuildingList) throw sys::NullReferenceException();
    // A record that is not in the list is ignored without an error, unlike a junction in
    // RemoveJunction.
    if (const auto index = FindFirst(*InventoryBuildingList, stored)) {
        NoteErased(InventoryBuildingList, *index);
        InventoryBuildingList->erase(InventoryBuildingList->begin() + static_cast<std::ptrdiff_t>(*index));
    }
}

// Puts a building on a plot and, if the plot is taken, swaps the two. A building moved from
// junction 1, plot 2 to the occupied junction 3, plot 0 sends the one there to junction 1, plot 2.
// BuildingList keeps its order, as only the records change.
void Profile::MoveBuilding(const std::shared_ptr<Building>& building, int junctionId, int location) {
    auto occupant = GetBuilding(junctionId, location);
    // GetBuilding has noted just the target junction, and only at its first read in this level.
    // Both buildings are noted here so that the mover, or one that came to the target since then,
    // is covered as well.
    Touch(building);
    Touch(occupant);
    // The old place is read before any write, as the occupant takes it over. If the building
    // already stands on the target plot, it is its own occupant and ends up where it was.
    const int oldJunction = building->junctionId;
    const int oldLocation = building->location;
    if (occupant) {
        occupant->junctionId = oldJunction;
        occupant->location = oldLocation;
    }
    building->junctionId = junctionId;
    building->location = location;
    // Both junctions' maps are dropped, since plots changed in each; for a move within one
    // junction the second call finds nothing left to remove.
    JunctionBuildingMapChanged(oldJunction);
    JunctionBuildingMapChanged(junctionId);
}

void Profile::JunctionBuildingMapChanged(int junctionId) { cachedJunctionBuildingMap.Remove(junctionId); }

// For buildings added or removed: the list by type changes as well as the junction's map. A move
// needs JunctionBuildingMapChanged alone.
void Profile::BuildingMapChanged(int junctionId) {
    JunctionBuildingMapChanged(junctionId);
    cachedBuildingMap.reset();
}

// For changes that replace the lists as a whole, as RestoreFrom and RollBack do. The maps are then
// built anew at the next read.
void Profile::DropCaches() {
    DropBuildingCaches();
    cachedAvailableCurrencies.reset();
    cachedAchievementMap.reset();
}

// Covers the maps of junctions and buildings. Reset and PopulateCustom call it after giving the
// profile new lists and before adding to them, because AddBuilding checks junctions through the
// map and would otherwise meet the old town's.
void Profile::DropBuildingCaches() {
    cachedJunctionMap.reset();
    cachedBuildingMap.reset();
    cachedJunctionBuildingMap.Clear();
}

void Profile::AddDecoration(const std::shared_ptr<Decoration>& decoration) {
    if (!DecorationList) throw sys::NullReferenceException();
    NoteAdded(DecorationList);
    DecorationList->push_back(decoration);
}

void Profile::RemoveDecoration(const std::shared_ptr<Decoration>& decoration) {
    if (!DecorationList) throw sys::NullReferenceException();
    // A decoration taken off the map is kept as a count, not as a record: its id's balance in the
    // currency list grows by 1, so 2 stored lamps become 3. Position and rotation are dropped.
    AlterCurrency(decoration->decorationId, 1);
    if (const auto index = FindFirst(*DecorationList, decoration)) {
        NoteErased(DecorationList, *index);
        DecorationList->erase(DecorationList->begin() + static_cast<std::ptrdiff_t>(*index));
    }
}

void Profile::MoveDecoration(const std::shared_ptr<Decoration>& decoration, int x, int z, int rotation) {
    // Noted before the three fields are written, as the caller may hold a pointer that was read
    // before the undo level began.
    Touch(decoration);
    decoration->x = x;
    decoration->y = z;
    decoration->r = rotation;
}

void Profile::AddChest(const std::shared_ptr<Chest>& chest) {
    if (!ChestList) throw sys::NullReferenceException();
    // No step is noted: the undo level holds its own copy of the chest list. The same holds for
    // the event cards, prizes, challenges and offers below.
    ChestList->push_back(chest);
}

std::shared_ptr<Profile::Chest> Profile::RemoveChest(int index) {
    if (!ChestList) throw sys::NullReferenceException();
    // The bounds are checked before anything is read; for an empty list every index throws. The
    // later chests move down by one, so an index kept from before the call may then mean another
    // chest.
    if (index < 0 || index >= static_cast<int>(ChestList->size())) throw sys::ArgumentOutOfRangeException("index");
    auto chest = (*ChestList)[static_cast<std::size_t>(index)];
    ChestList->erase(ChestList->begin() + index);
    return chest;
}

void Profile::AddEventCardMap(const std::string& eventId, const std::shared_ptr<EventCardMap>& cardMap, const std::string& serverId) {
    if (!EventCards || !EventCards->cardMapList) throw sys::NullReferenceException();
    // The pack has one pair of event ids for its whole list, so the ids of the latest call stand
    // for the card maps added earlier too.
    EventCards->serverEventId = serverId;
    EventCards->eventId = eventId;
    EventCards->cardMapList->push_back(cardMap);
}

std::shared_ptr<Profile::EventCardMap> Profile::RemoveEventCardMap(int index) {
    if (!EventCards || !EventCards->cardMapList) throw sys::NullReferenceException();
    auto& list = *EventCards->cardMapList;
    // The same bounds rule as in RemoveChest, and here too the entries after the removed one move
    // down by one.
    if (index < 0 || index >= static_cast<int>(list.size())) throw sys::ArgumentOutOfRangeException("index");
    auto entry = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    return entry;
}

void Profile::AddEventPrize(const std::shared_ptr<EventPremiumPrize>& prize) {
    if (!PremiumPrizeList) throw sys::NullReferenceException();
    PremiumPrizeList->push_back(prize);
}

// Removes the prize asked for, not whichever happens to be first.
void Profile::RemovePremiumPrize(const std::string& prizeId) {
    if (!PremiumPrizeList) throw sys::NullReferenceException();
    auto it = std::find_if(PremiumPrizeList->begin(), PremiumPrizeList->end(),
                           [&](const std::shared_ptr<EventPremiumPrize>& prize) { return prize->prizeId == prizeId; });
    // A prize that is not there throws, while RemoveOffer lets a missing offer pass, so callers
    // must know that the prize is held.
    if (it == PremiumPrizeList->end()) throw sys::InvalidOperationException("Premium prize not found in list");
    PremiumPrizeList->erase(it);
}

void Profile::SetEventJunctionTime(int time) {
    if (!EventsJunction) throw sys::NullReferenceException();
    EventsJunction->cooldownEndTime = time;
}

void Profile::RepairEventJunction() {
    if (!EventsJunction) throw sys::NullReferenceException();
    // Sets the cooldown's end to 0, the start of the time scale, instead of removing the record,
    // so later calls still find EventsJunction.
    EventsJunction->cooldownEndTime = 0;
}

void Profile::SetChallenges(const std::shared_ptr<Challenge>& challenge) {
    if (!DailyChallenges) throw sys::NullReferenceException();
    // Empties the old list in place, so anyone still holding it sees it empty too. The profile
    // then shares the list of the given challenge instead of copying it.
    if (DailyChallenges->challengeList) DailyChallenges->challengeList->clear();
    DailyChallenges->challengeList = challenge->challengeList;
    DailyChallenges->timeGenerated = challenge->timeGenerated;
}

// Replaces the whole record, unlike SetChallenges, so it also works when there was none. The
// profile shares the object with the caller.
void Profile::SetEventChallenges(const std::shared_ptr<EventChallenge>& challenge) { EventDailyChallenges = challenge; }

void Profile::UpdateDailyCards(const std::shared_ptr<DailyCardPack>& pack) { DailyCards = pack; }

void Profile::addFriendChestTimestamp(const RecordList<FriendTimeStamp>& list) { friendChestTimeStamps = list; }

void Profile::RemoveOffer(const std::string& offerId) {
    if (!OfferList) throw sys::NullReferenceException();
    auto it = std::find_if(OfferList->begin(), OfferList->end(),
                           [&](const std::shared_ptr<Offer>& offer) { return offer->offerId == offerId; });
    // A missing offer is no error here; with several of the same id the first one goes.
    if (it != OfferList->end()) OfferList->erase(it);
}

// The new entry is kept in the saved list too, so its progress survives the next save.
std::shared_ptr<Profile::Achievement> Profile::AddAchievement(const std::string& id) {
    auto achievement = std::make_shared<Achievement>(id, 0, 0);
    // Called for its effect: it builds cachedAchievementMap, which the next line uses. It must run
    // before the entry joins the list, or a map built afterwards would already hold the id when it
    // is added.
    AchievementMap();
    cachedAchievementMap->Add(id, achievement);
    if (!AchievementList) AchievementList = NewRecordList<Achievement>();
    AchievementList->push_back(achievement);
    return achievement;
}

void Profile::ResetAchievementList() {
    AchievementList = NewRecordList<Achievement>();
    // Makes one entry per value of AchievementType with both numbers at 0, so a new type gets its
    // entry without a change here. Progress in the old list is dropped.
    for (const auto& entry : sys::EnumEntries<AchievementType>()) {
        AchievementList->push_back(std::make_shared<Achievement>(IAchievementManager::GetAchievementTypeKey(entry.value), 0, 0));
    }
}

// ---- creation ------------------------------------------------------------------------------------------

void Profile::MakeDefault(Quorvale::Initialiser* initialiser, Quorvale::Data::ISharedDefaultData& sharedDefaultData) {
    Base::MakeDefault(initialiser, sharedDefaultData);
    // The shared interface gives no access to the global row, so the data must be the game's own
    // DefaultData. Without it the call throws rather than leave a profile with no town.
    auto* defaults = dynamic_cast<DefaultData*>(&sharedDefaultData);
    if (!defaults || !defaults->DataStorageGlobal()) {
        throw sys::InvalidOperationException("A new profile needs the game's default data with a global row");
    }
    Reset(*defaults->DataStorageGlobal());
}

// Fills the profile as a new player's town from the global row. The order counts: new lists first,
// then dropped caches, then junctions, and buildings after the junctions they stand on.
void Profile::Reset(const DataStorageGlobal& globals) {
    Base::Reset();
    currentMissionId = "buildings1";
    Version = CurrentVersion;
    JunctionList = NewRecordList<Junction>();
    BuildingList = NewRecordList<Building>();
    DecorationList = NewRecordList<Decoration>();
    ChestList = NewRecordList<Chest>();
    AchievementList = NewRecordList<Achievement>();
    DailyChallenges = std::make_shared<Challenge>(0, NewRecordList<DailyChallenge>());
    EventDailyChallenges = std::make_shared<EventChallenge>(std::nullopt, 0, NewRecordList<DailyChallenge>());
    EventCards = std::make_shared<EventCardPack>();
    DropBuildingCaches();
    Region = Quorvale::Locale::Region();
    // AlterCurrency adds to the balance, so two rows with the same id are summed, and a negative
    // starting total throws.
    for (const auto& currency : globals.defaultCurrencies) AlterCurrency(currency.id, currency.amount);
    // Makes the junctions 0 to unlockedJunctions - 1; a count of 3 gives 0, 1 and 2.
    for (int i = 0; i < globals.unlockedJunctions; ++i) AddJunction(std::make_shared<Junction>(i));
    for (const auto& entry : globals.defaultDecorations) {
        auto decoration = std::make_shared<Decoration>();
        decoration->x = entry.xCoord;
        decoration->y = entry.zCoord;
        decoration->decorationId = entry.id;
        AddDecoration(decoration);
    }
    AddDefaultBuildings(*this, globals.defaultBuildings);
    for (const auto& entry : globals.defaultChests) {
        auto cards = std::make_shared<CardCounts>();
        for (const auto& card : entry.cardList) {
            // The data lists cards one by one, while a chest keeps a count per card: motel, motel,
            // minimart becomes motel 2 and minimart 1. Starting at 0 covers the first time a card
            // is seen.
            int count = 0;
            cards->TryGetValue(card, count);
            cards->SetItem(card, count + 1);
        }
        AddChest(std::make_shared<Chest>(cards, entry.packId, entry.duration));
    }
    GenerateDailyCards();
    GenerateRetentionChestCards();
    ResetAchievementList();
    EventsJunction = std::make_shared<EventJunction>();
    InventoryBuildingList = NewRecordList<InventoryBuilding>();
}

void Profile::GenerateDailyCards() {
    DailyCards = std::make_shared<DailyCardPack>();
    DailyCards->cardMap = DefaultDailyCards();
}

void Profile::GenerateRetentionChestCards() {
    RetentionChestCards = std::make_shared<RetentionCardPack>();
    RetentionChestCards->cardMap = DefaultDailyCards();
}

// Builds a town for show from a custom row: name, junctions, buildings and decorations. Unlike
// Reset it takes no starting currencies, chests or daily cards from data, and it makes no
// achievement or inventory list.
void Profile::PopulateCustom(const DataStorageCustomProfile& custom) {
    Base::Reset();
    // The current format version, as a new profile has it.
    Version = CurrentVersion;
    JunctionList = NewRecordList<Junction>();
    BuildingList = NewRecordList<Building>();
    DecorationList = NewRecordList<Decoration>();
    ChestList = NewRecordList<Chest>();
    DropBuildingCaches();
    cityName = custom.townName;
    for (int i = 0; i < custom.unlockedJunctions; ++i) AddJunction(std::make_shared<Junction>(i));
    // After the junctions, for the same reason as in Reset: a building on a junction beyond the
    // unlocked ones makes AddBuilding throw.
    AddDefaultBuildings(*this, custom.customDefaultBuildings);
    for (const auto& entry : custom.customDefaultDecorations) {
        auto decoration = std::make_shared<Decoration>(Coordinate(entry.xCoord, entry.yCoord, true), entry.id);
        decoration->r = entry.rotation;
        AddDecoration(decoration);
    }
}

// Sets the name and nothing else, so a profile from GetFriendProfile has no town lists made for
// it; it serves to show whose town it is.
void Profile::PopulateFriendProfile(const std::string& townName) { cityName = townName; }

std::shared_ptr<Profile> Profile::GetDefault(const DataStorageGlobal& globals) {
    auto profile = std::make_shared<Profile>();
    profile->Reset(globals);
    return profile;
}

std::shared_ptr<Profile> Profile::GetCustom(const DataStorageCustomProfile& custom) {
    auto profile = std::make_shared<Profile>();
    profile->PopulateCustom(custom);
    return profile;
}

std::shared_ptr<Profile> Profile::GetFriendProfile(const std::string& townName) {
    auto profile = std::make_shared<Profile>();
    profile->PopulateFriendProfile(townName);
    return profile;
}

// A 10000 profile keeps its town: only its chests are dropped.
std::shared_ptr<Profile> Profile::Upgrade(const std::shared_ptr<Profile>& profile, const DataStorageGlobal& globals) {
    if (profile->Version == 10000) {
        // The passed object itself is changed and returned, so the caller's pointer and the result
        // are the same profile.
        profile->ChestList = NewRecordList<Chest>();
        profile->Version = 10001;
        return profile;
    }
    // A version of 10002 is handed back untouched, while 9999 or lower goes on to a new default
    // profile; the result may thus be another object than the one passed, and callers must use the
    // return value.
    if (profile->Version > 9999 && profile->Version != 10001) return profile;
    return GetDefault(globals);
}

// One source of options for writing and reading: Clone and CopyRecord do both and need the two
// sides to agree, or a derived record would not come back as its own type.
sys::json::Options ProfileJsonOptions() { return sys::json::Options{.typeHandling = true}; }

// ---- member tables --------------------------------------------------------------------------------------

void Profile::Junction::Describe(sys::TypeBuilder<Junction>& t) {
    t.Named("Fennmoor.Profile+Junction", "Fennmoor");
    // Name gives the key in the JSON where it differs from the member. These keys are the saved
    // format, so a member can be renamed freely, but a changed key no longer matches profiles
    // saved before.
    t.Field("id", &Junction::id).Name("junctionId");
}

void Profile::Coordinate::Describe(sys::TypeBuilder<Coordinate>& t) {
    t.Named("Fennmoor.Profile+Coordinate", "Fennmoor");
    t.Field("x", &Coordinate::x);
    t.Field("z", &Coordinate::z);
    t.Field("valid", &Coordinate::valid);
}

void Profile::Decoration::Describe(sys::TypeBuilder<Decoration>& t) {
    t.Named("Fennmoor.Profile+Decoration", "Fennmoor");
    t.Field("x", &Decoration::x);
    t.Field("y", &Decoration::y);
    t.Field("r", &Decoration::r);
    t.Field("decorationId", &Decoration::decorationId);
}

void Profile::InventoryBuilding::Describe(sys::TypeBuilder<InventoryBuilding>& t) {
    using B = InventoryBuilding;
    t.Named("Fennmoor.Profile+InventoryBuilding", "Fennmoor");
    t.Field("type", &B::type);
    t.Field("level", &B::level);
    // Goes through a getter and setter instead of the field and has its own test for whether to be
    // written, so the key may be missing from the JSON.
    t.Property("PreviousLevelProperty", &B::PreviousLevelProperty, &B::SetPreviousLevelProperty)
        .Name("previousLevel")
        .ShouldSerialize(&B::ShouldSerializePreviousLevelProperty);
}

void Profile::Building::ProductionSlot::Describe(sys::TypeBuilder<ProductionSlot>& t) {
    t.Named("Fennmoor.Profile+Building+ProductionSlot", "Fennmoor");
    t.Field("id", &ProductionSlot::id).Name("productionId");
    t.Field("endTime", &ProductionSlot::endTime);
}

void Profile::Building::Describe(sys::TypeBuilder<Building>& t) {
    // Base adds the type, level and previousLevel entries of the inventory record, so they are not
    // repeated here.
    t.Named("Fennmoor.Profile+Building", "Fennmoor").Base<InventoryBuilding>();
    t.Field("junctionId", &Building::junctionId);
    t.Field("location", &Building::location);
    t.Field("reserve", &Building::reserve);
    t.Field("reserveCollectTime", &Building::reserveCollectTime);
    t.Field("constructionStartTime", &Building::constructionStartTime);
    // Written through Productions(), so a building without a list is saved with an empty one, and
    // writing it creates the list.
    t.Property("productions", &Building::Productions, &Building::SetProductions);
}

void Profile::Chest::Describe(sys::TypeBuilder<Chest>& t) {
    t.Named("Fennmoor.Profile+Chest", "Fennmoor");
    t.Field("cardMap", &Chest::cardMap);
    t.Field("packId", &Chest::packId);
    t.Field("duration", &Chest::duration);
    t.Field("openTime", &Chest::openTime);
}

void Profile::CardMap::Describe(sys::TypeBuilder<CardMap>& t) {
    t.Named("Fennmoor.Profile+CardMap", "Fennmoor");
    t.Field("cardMap", &CardMap::cardMap);
}

void Profile::EventCardMap::Describe(sys::TypeBuilder<EventCardMap>& t) {
    t.Named("Fennmoor.Profile+EventCardMap", "Fennmoor").Base<CardMap>();
    t.Field("packId", &EventCardMap::packId);
}

void Profile::CardPack::Describe(sys::TypeBuilder<CardPack>& t) {
    t.Named("Fennmoor.Profile+CardPack", "Fennmoor");
    // Here the key "cards" holds one map of counts; in EventCardPack the same key holds a list of
    // card maps.
    t.Field("cardMap", &CardPack::cardMap).Name("cards");
}

void Profile::DailyCardPack::Describe(sys::TypeBuilder<DailyCardPack>& t) {
    t.Named("Fennmoor.Profile+DailyCardPack", "Fennmoor").Base<CardPack>();
    t.Field("timeGenerated", &DailyCardPack::timeGenerated);
}

void Profile::RetentionCardPack::Describe(sys::TypeBuilder<RetentionCardPack>& t) {
    t.Named("Fennmoor.Profile+RetentionCardPack", "Fennmoor").Base<CardPack>();
    t.Field("lastCollected", &RetentionCardPack::lastCollected);
}

void Profile::EventCardPack::Describe(sys::TypeBuilder<EventCardPack>& t) {
    t.Named("Fennmoor.Profile+EventCardPack", "Fennmoor");
    t.Field("serverEventId", &EventCardPack::serverEventId);
    t.Field("eventId", &EventCardPack::eventId);
    t.Field("cardMapList", &EventCardPack::cardMapList).Name("cards");
}

void Profile::DailyChallenge::Describe(sys::TypeBuilder<DailyChallenge>& t) {
    t.Named("Fennmoor.Profile+DailyChallenge", "Fennmoor");
    t.Field("challengeId", &DailyChallenge::challengeId);
    t.Field("amount", &DailyChallenge::amount);
    t.Field("claimed", &DailyChallenge::claimed);
    t.Field("vehicleId", &DailyChallenge::vehicleId);
}

void Profile::Challenge::Describe(sys::TypeBuilder<Challenge>& t) {
    t.Named("Fennmoor.Profile+Challenge", "Fennmoor");
    t.Field("timeGenerated", &Challenge::timeGenerated);
    t.Field("challengeList", &Challenge::challengeList);
}

void Profile::EventChallenge::Describe(sys::TypeBuilder<EventChallenge>& t) {
    t.Named("Fennmoor.Profile+EventChallenge", "Fennmoor").Base<Challenge>();
    t.Field("eventId", &EventChallenge::eventId);
}

void Profile::Achievement::Describe(sys::TypeBuilder<Achievement>& t) {
    t.Named("Fennmoor.Profile+Achievement", "Fennmoor");
    t.Field("achievementId", &Achievement::achievementId);
    t.Field("amount", &Achievement::amount);
    t.Field("claimed", &Achievement::claimed);
}

void Profile::PrizeInfo::Describe(sys::TypeBuilder<PrizeInfo>& t) {
    t.Named("Fennmoor.Profile+PrizeInfo", "Fennmoor");
    t.Field("prizeId", &PrizeInfo::prizeId);
    t.Field("rangeStart", &PrizeInfo::rangeStart);
    t.Field("rangeEnd", &PrizeInfo::rangeEnd);
    t.Field("physical", &PrizeInfo::physical);
}

void Profile::Event::Describe(sys::TypeBuilder<Event>& t) {
    t.Named("Fennmoor.Profile+Event", "Fennmoor");
    t.Field("serverId", &Event::serverId);
    // The event's own id is saved as "clientId" beside "serverId", though other records here save
    // a field of the same name as "eventId".
    t.Field("eventId", &Event::eventId).Name("clientId");
    t.Field("startTime", &Event::startTime).Name("start");
    t.Field("endTime", &Event::endTime).Name("end");
    t.Field("leagueThreshold", &Event::leagueThreshold);
    t.Field("gamePoints", &Event::gamePoints);
    t.Field("gameCooldown", &Event::gameCooldown);
    t.Field("prizeInformation", &Event::prizeInformation).Name("prizes");
}

void Profile::EventPremiumPrize::Describe(sys::TypeBuilder<EventPremiumPrize>& t) {
    t.Named("Fennmoor.Profile+EventPremiumPrize", "Fennmoor");
    t.Field("eventId", &EventPremiumPrize::eventId);
    t.Field("prizeId", &EventPremiumPrize::prizeId);
}

void Profile::EventJunction::Describe(sys::TypeBuilder<EventJunction>& t) {
    t.Named("Fennmoor.Profile+EventJunction", "Fennmoor");
    t.Field("cooldownEndTime", &EventJunction::cooldownEndTime);
}

void Profile::FriendTimeStamp::Describe(sys::TypeBuilder<FriendTimeStamp>& t) {
    t.Named("Fennmoor.Profile+FriendTimeStamp", "Fennmoor");
    t.Field("friendId", &FriendTimeStamp::friendId);
    t.Field("timeAvailable", &FriendTimeStamp::timeAvailable);
}

void Profile::FriendChest::Describe(sys::TypeBuilder<FriendChest>& t) {
    t.Named("Fennmoor.Profile+FriendChest", "Fennmoor");
    t.Field("cardMap", &FriendChest::cardMap);
    t.Field("coolDownTimes", &FriendChest::coolDownTimes);
}

void Profile::LeaguePlayer::Describe(sys::TypeBuilder<LeaguePlayer>& t) {
    t.Named("Fennmoor.Profile+LeaguePlayer", "Fennmoor");
    t.Field("playerName", &LeaguePlayer::playerName);
    t.Field("amount", &LeaguePlayer::amount);
    t.Field("playerId", &LeaguePlayer::playerId);
}

void Profile::Offer::Describe(sys::TypeBuilder<Offer>& t) {
    t.Named("Fennmoor.Profile+Offer", "Fennmoor");
    t.Field("offerId", &Offer::offerId);
    t.Field("offerDate", &Offer::offerDate);
}

void Profile::Describe(sys::TypeBuilder<Profile>& t) {
    // With OptIn a member counts only if it is listed here. One left out is missing from the saved
    // profile and from Clone, and so is lost in RestoreFrom as well.
    t.Named("Fennmoor.Profile", "Fennmoor").Base<BaseStartSessionResponseModel>().OptIn();
    t.Field("Version", &Profile::Version).Name("version");
    t.Field("JunctionList", &Profile::JunctionList).Name("junctionList");
    t.Field("DecorationList", &Profile::DecorationList).Name("decorationList");
    t.Field("BuildingList", &Profile::BuildingList).Name("buildingList");
    t.Field("InventoryBuildingList", &Profile::InventoryBuildingList).Name("inventoryBuildingList");
    t.Field("ChestList", &Profile::ChestList).Name("chestList");
    t.Field("AchievementList", &Profile::AchievementList).Name("achievementList");
    t.Field("DailyCards", &Profile::DailyCards).Name("dailyCards");
    // The retention cards are saved under "dailyChest", not to be mixed up with "dailyCards" one
    // line up.
    t.Field("RetentionChestCards", &Profile::RetentionChestCards).Name("dailyChest");
    t.Field("friendChestTimeStamps", &Profile::friendChestTimeStamps).Name("friendChests");
    t.Field("DailyChallenges", &Profile::DailyChallenges).Name("dailyChallenges");
    t.Field("EventDailyChallenges", &Profile::EventDailyChallenges).Name("eventDailyChallenges");
    t.Field("Region", &Profile::Region).Name("region");
    t.Field("EventCards", &Profile::EventCards).Name("eventCards");
    t.Field("PremiumPrizeList", &Profile::PremiumPrizeList).Name("eventPrizes");
    t.Field("EventsJunction", &Profile::EventsJunction).Name("eventJunction");
    t.Field("EventData", &Profile::EventData).Name("event");
    t.Field("OfferList", &Profile::OfferList).Name("offers");
    t.Field("cityName", &Profile::cityName).Name("name");
    t.Field("currentMissionId", &Profile::currentMissionId).Name("currentMissionId");
}

}  // namespace Fennmoor
