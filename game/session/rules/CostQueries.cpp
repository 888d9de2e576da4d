// The cost and eligibility queries: pure functions of the profile in use, the data and the time.
#include <algorithm>
#include <cmath>

#include "game/data/records/economy/DataStorageCardPurchase.hpp"
#include "game/data/records/economy/DataStorageEventLevelExperiment.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageCashVanExchangeRates.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/rules/RulesSupport.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using Mode = GameSessionManager::PurchaseMode;
using namespace Rules;

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

int Held(Profile& profile, const std::string& currency) { return profile.GetCurrency(currency); }

// The common tail of the eligibility queries once the non-currency checks have passed.
bool CanPay(Mode mode, int heldSoft, int softCost, int heldHard, const std::function<int()>& hardCost) {
    // BuyHard passes whatever the balances are; neither the soft nor the hard holding is looked at
    // in this mode.
    if (mode == Mode::BuyHard) return true;
    if (heldSoft >= softCost) return true;
    // hardCost is a callable so that it runs only once soft currency is known to be short. The
    // shortfall it converts is then at least 1.
    if (mode == Mode::UseHard) return heldHard >= hardCost();
    return false;
}

}  // namespace

// ---- exchange and time prices -----------------------------------------------------------------------

int Common::GetSoftCurrencyExchangeCost(int soft) {
    // Rounds up to whole bundles: with a bundle of 100, a shortfall of 180 costs (180 + 99) / 100
    // = 2 hard. A zero or negative bundle size is refused before the division.
    const std::int64_t bundle = Positive(Data().Globals()->softBundleSize, "softBundleSize");
    return ClampToInt((std::int64_t{soft} + bundle - 1) / bundle);
}

// Converts back without rounding, so a price from GetSoftCurrencyExchangeCost buys at least the
// shortfall it was computed for: 2 hard at a bundle of 100 gives 200 soft for a shortfall of 180.
int Common::GetHardCurrencyExchangeAmount(int hard) {
    return ClampToInt(std::int64_t{hard} * Data().Globals()->softBundleSize);
}

// Charges the daily rate pro rata, rounded up. At 50 per day with 3600 seconds left, (180000 +
// 86399) / 86400 gives 3. An end time already past leaves 0 seconds and costs 0. The bool argument
// is ignored.
int Common::GetTimeCost(int endTime, bool) {
    const std::int64_t left = std::max<std::int64_t>(0, endTime - CurrentTime());
    return ClampToInt((Data().Globals()->hardCurrencyPerDay * left + SecondsPerDay - 1) / SecondsPerDay);
}

int Common::GetEventCoolDownTimeCost(int endTime, bool) {
    const std::int64_t left = std::max<std::int64_t>(0, endTime - CurrentTime());
    const std::int64_t whole =
        (Data().Globals()->hardCurrencyPerDayOfEventCooldown * left + SecondsPerDay - 1) / SecondsPerDay;
    // The percentage is applied after the rounding up, and this division rounds down: a whole
    // price of 3 at 50 percent becomes 1, and a price of 1 becomes 0.
    return ClampToInt(whole * GetEventLevelExperimentPercentage("price") / 100);
}

int Common::GetEventLevelExperimentPercentage(const std::string& valueName) {
    const int level = CityLevel();
    // Both level bounds are inclusive and the first matching row wins, so where ranges overlap for
    // the same value name, table order decides.
    for (const auto& row : Data().EventLevelExperimentList()) {
        if (row && row->minimumLevel <= level && level <= row->maximumLevel && row->value == valueName) {
            return row->percentage;
        }
    }
    // Without a matching row the percentage is 100, which leaves the price unchanged.
    return 100;
}

int Common::GetEventJunctionSpeedUpCost() {
    const auto& junction = ProfileInUse().EventsJunction;
    if (!junction) throw sys::NullReferenceException();
    return GetEventCoolDownTimeCost(junction->cooldownEndTime, false);
}

// Rows in table order: the first whose minimum the value reaches, else the last.
int Common::GetCashVanPurchaseCost(int cashVanValue) {
    const auto& rates = Data().CashVanExchangeRates();
    if (rates.Count() == 0) return 0;
    std::shared_ptr<DataStorageCashVanExchangeRates> chosen;
    for (const auto& row : rates) {
        // The search stops at the first minimum reached, so the rows must run from the highest
        // minimum down. In ascending order a large value would stop at the lowest tier.
        if (row && row->minimumCoinQuantity <= cashVanValue) {
            chosen = row;
            break;
        }
    }
    if (!chosen) chosen = rates[rates.Count() - 1];
    const std::int64_t rate = Positive(chosen->exchangeRate, "exchangeRate");
    // Rounds up, so a started unit is paid in full: a value of 1050 at a rate of 100 costs (1050 +
    // 99) / 100 = 11.
    return ClampToInt((std::int64_t{cashVanValue} + rate - 1) / rate);
}

// ---- buildings --------------------------------------------------------------------------------------------

int Common::GetBuildingCount(const std::string& type) {
    std::shared_ptr<std::vector<std::shared_ptr<const Profile::Building>>> placed;
    // A type missing from the map and a type mapped to a null list both count as none placed.
    if (!OwnProfile().BuildingMap().TryGetValue(type, placed) || !placed) return 0;
    return static_cast<int>(placed->size());
}

// The limit is one placed building per type, whatever its level.
bool Common::MaximumBuildingCountReached(const std::string& type) { return GetBuildingCount(type) > 0; }

Common::Ref<Profile::InventoryBuilding> Common::GetInventoryBuilding(const std::string& type) {
    return OwnProfile().GetInventoryBuilding(type);
}

// Returns 0 both for a type not in the inventory and for one stored at level 0;
// HasInventoryBuilding tells them apart.
int Common::GetInventoryBuildingLevel(const std::string& type) {
    const auto stored = GetInventoryBuilding(type);
    return stored ? stored->level : 0;
}

bool Common::HasInventoryBuilding(const std::string& type) { return GetInventoryBuilding(type) != nullptr; }

namespace {

// Levels are indexed from 0, so the front record prices the first placement. A class without
// levels throws here, which is why CanAddBuilding tests for an empty list before it asks for a
// cost.
const DataStorageBuildingClass::Level& FirstLevel(DataManager& data, const std::string& type) {
    const auto& levels = ClassOf(data, type).levelList;
    if (levels.empty()) throw sys::InvalidOperationException("Building cannot be added - call CanAddBuilding first");
    return levels.front();
}

}  // namespace

int Common::GetAddBuildingCardCost(const std::string& type) { return FirstLevel(Data(), type).cardCost; }

int Common::GetAddBuildingSoftCost(const std::string& type) {
    const int cost = FirstLevel(Data(), type).cost;
    const auto& stored = ProfileInUse().InventoryBuildingList;
    // A building already in the inventory is put back for free. The class record is read before
    // this test, so a class without levels throws even for a stored building.
    if (stored && std::any_of(stored->begin(), stored->end(), [&](const auto& b) { return b && b->type == type; })) return 0;
    return cost;
}

int Common::GetAddBuildingHardCost(const std::string& type) {
    return GetSoftCurrencyExchangeCost(
        ClampToInt(std::int64_t{GetAddBuildingSoftCost(type)} - Held(ProfileInUse(), Profile::SoftCurrency)));
}

bool Common::CanAddBuilding(const std::string& type, PurchaseMode mode) {
    // A stored building needs no cards or currency and is accepted in every mode. Being stored and
    // placed at once breaks the rule that a type is in one place, so it throws instead of
    // answering false.
    if (GetInventoryBuilding(type)) {
        if (GetBuildingCount(type) == 0) return true;
        throw sys::InvalidOperationException("Building exists in inventory and map");
    }
    if (ClassOf(Data(), type).levelList.empty()) return false;
    Profile& profile = ProfileInUse();
    // Building cards are kept as a currency whose id is the building type, so the ordinary balance
    // lookup counts them. BuyHard does not waive this requirement.
    if (Held(profile, type) < GetAddBuildingCardCost(type)) return false;
    if (!CanPay(mode, Held(profile, Profile::SoftCurrency), GetAddBuildingSoftCost(type), Held(profile, Profile::HardCurrency),
                [&] { return GetAddBuildingHardCost(type); })) {
        return false;
    }
    return GetBuildingCount(type) == 0;
}

// At the class's maximum level there is no next level record: these fail in the lookup.
int Common::GetUpgradeBuildingSoftCost(const Profile::Building& building) {
    return LevelOf(Data(), building.type, building.level + 1).cost;
}

int Common::GetUpgradeBuildingCardCost(const Profile::Building& building) {
    return LevelOf(Data(), building.type, building.level + 1).cardCost;
}

int Common::GetUpgradeBuildingXpReward(const Profile::Building& building) {
    return LevelOf(Data(), building.type, building.level + 1).xpReward;
}

int Common::GetUpgradeBuildingHardCost(const Profile::Building& building) {
    return GetSoftCurrencyExchangeCost(
        ClampToInt(std::int64_t{GetUpgradeBuildingSoftCost(building)} - Held(ProfileInUse(), Profile::SoftCurrency)));
}

bool Common::CanUpgradeBuilding(const Profile::Building& building, PurchaseMode mode, bool ignoreCardCost) {
    if (IsBuildingUnderConstruction(building)) return false;
    // Must come before the cost calls below: they look up the record of level + 1, which throws at
    // the maximum level.
    if (building.level >= ClassOf(Data(), building.type).MaximumLevel()) return false;
    Profile& profile = ProfileInUse();
    // ignoreCardCost drops only the card requirement; the construction, level and currency tests
    // still apply.
    if (!ignoreCardCost && Held(profile, building.type) < GetUpgradeBuildingCardCost(building)) return false;
    return CanPay(mode, Held(profile, Profile::SoftCurrency), GetUpgradeBuildingSoftCost(building),
                  Held(profile, Profile::HardCurrency), [&] { return GetUpgradeBuildingHardCost(building); });
}

namespace {

// The levels an instant upgrade prices: the stored building's next level, or levels 0 and 1 for
// a type not yet owned (which a class of a single level does not have: the lookup fails).
template <class Field>
int InstantUpgradeSum(DataManager& data, const std::string& type, const Profile::InventoryBuilding* stored, Field field) {
    // The member pointer selects which column to read, so cost, cards and experience follow the
    // same level rule. A building stored at level 2 reads level 3 alone.
    if (stored) return LevelOf(data, type, stored->level + 1).*field;
    // A type not yet owned pays for level 0 and the step to level 1 together: costs of 100 and 250
    // give 350.
    return ClampToInt(std::int64_t{LevelOf(data, type, 0).*field} + LevelOf(data, type, 1).*field);
}

}  // namespace

int Common::GetInstantUpgradeBuildingSoftCost(const std::string& type) {
    // The shared pointer returned by GetInventoryBuilding lives until the end of this full
    // expression, so the raw pointer stays valid throughout the call. Storing that raw pointer for
    // later use would lose this guarantee.
    return InstantUpgradeSum(Data(), type, GetInventoryBuilding(type).get(), &DataStorageBuildingClass::Level::cost);
}

int Common::GetInstantUpgradeBuildingCardCost(const std::string& type) {
    return InstantUpgradeSum(Data(), type, GetInventoryBuilding(type).get(), &DataStorageBuildingClass::Level::cardCost);
}

int Common::GetInstantUpgradeBuildingXpReward(const std::string& type) {
    return InstantUpgradeSum(Data(), type, GetInventoryBuilding(type).get(), &DataStorageBuildingClass::Level::xpReward);
}

int Common::GetInstantUpgradeBuildingHardCost(const std::string& type) {
    return GetSoftCurrencyExchangeCost(
        ClampToInt(std::int64_t{GetInstantUpgradeBuildingSoftCost(type)} - Held(ProfileInUse(), Profile::SoftCurrency)));
}

// A type never owned whose class has a single level cannot be upgraded instantly.
bool Common::CanInstantUpgradeBuilding(const std::string& type, PurchaseMode mode, bool ignoreCardCost) {
    // Only buildings that are not on the map qualify; a placed one is upgraded through
    // CanUpgradeBuilding.
    if (GetBuildingCount(type) != 0) return false;
    const auto stored = GetInventoryBuilding(type);
    const int maximum = ClassOf(Data(), type).MaximumLevel();
    // A stored building needs a level above its own, and an unowned one needs a level 1. Both
    // tests keep the price lookups below from throwing.
    if (stored ? stored->level >= maximum : maximum < 1) return false;
    Profile& profile = ProfileInUse();
    if (!ignoreCardCost && Held(profile, type) < GetInstantUpgradeBuildingCardCost(type)) return false;
    return CanPay(mode, Held(profile, Profile::SoftCurrency), GetInstantUpgradeBuildingSoftCost(type),
                  Held(profile, Profile::HardCurrency), [&] { return GetInstantUpgradeBuildingHardCost(type); });
}

// ---- productions ----------------------------------------------------------------------------------------

bool Common::IsProductionUnlocked(const Profile::Building& building, const std::string& resource) {
    return building.level >= Data().BuildingResourceMap()[resource].minimumBuildingLevel;
}

int Common::GetBuildingProductionCount(const Profile::Building& building) {
    return static_cast<int>(building.Productions()->size());
}

// CanAddProduction does not read this limit but requires an empty slot list, so raising the number
// alone would not admit a second production.
int Common::GetMaximumBuildingProductionSlots(const Profile::Building&) { return 1; }

int Common::GetAddProductionSoftCost(const std::string& resource) { return Data().BuildingResourceMap()[resource].cost; }

int Common::GetAddProductionHardCost(const std::string& resource) {
    return GetSoftCurrencyExchangeCost(
        ClampToInt(std::int64_t{GetAddProductionSoftCost(resource)} - Held(ProfileInUse(), Profile::SoftCurrency)));
}

bool Common::CanAddProduction(const Profile::Building& building, const std::string& resource, PurchaseMode mode) {
    if (!IsProductionUnlocked(building, resource) || !building.Productions()->empty()) return false;
    Profile& profile = ProfileInUse();
    return CanPay(mode, Held(profile, Profile::SoftCurrency), GetAddProductionSoftCost(resource),
                  Held(profile, Profile::HardCurrency), [&] { return GetAddProductionHardCost(resource); });
}

int Common::GetProductionFinishCost(const Profile::Building& building) {
    const auto& slots = *building.Productions();
    // The front slot is read next, so an empty list has to be refused first.
    if (slots.empty()) throw sys::InvalidOperationException("Building is not currently producing anything");
    // The price is 0 once the end time has passed; ChangeFinishBuildingProduction relies on that
    // to collect finished goods without payment.
    return GetTimeCost(slots.front()->endTime, false);
}

// ---- chests ------------------------------------------------------------------------------------------------

namespace {

// Resolves a chest for the queries below: a profile without a chest list and an index outside the
// list raise different errors. IsChestAvailable answers false for such an index instead.
const Profile::Chest& ChestAt(Profile& profile, int index) {
    if (!profile.ChestList) throw sys::NullReferenceException();
    return *At(*profile.ChestList, index, "index");
}

}  // namespace

bool Common::IsChestAvailable(int index) {
    const auto& chests = ProfileInUse().ChestList;
    if (!chests) throw sys::NullReferenceException();
    return index >= 0 && index < static_cast<int>(chests->size());
}

// An openTime of 0 means that opening has not been started. The answer stays true after the time
// has passed, for as long as the chest keeps its openTime.
bool Common::IsChestOpening(int index) { return ChestAt(ProfileInUse(), index).openTime > 0; }

bool Common::IsChestReady(int index) { return ChestAt(ProfileInUse(), index).openTime < CurrentTime(); }

int Common::GetChestUnlockCost(int index) {
    const int openTime = ChestAt(ProfileInUse(), index).openTime;
    // From openTime onward the chest costs nothing; before it, the remaining seconds are priced
    // like any other wait.
    return CurrentTime() < openTime ? GetTimeCost(openTime, false) : 0;
}

int Common::GetChestOpenTime(int index) { return ChestAt(ProfileInUse(), index).openTime; }

std::string Common::GetChestPackId(int index) { return ChestAt(ProfileInUse(), index).packId; }

int Common::ChestOpeningCount() {
    const auto& chests = ProfileInUse().ChestList;
    if (!chests) throw sys::NullReferenceException();
    // Null entries are skipped, and chests whose time has run out still count because their
    // openTime remains above 0.
    return static_cast<int>(std::count_if(chests->begin(), chests->end(), [](const auto& c) { return c && c->openTime > 0; }));
}

// ---- daily cards -------------------------------------------------------------------------------------------

namespace {

// Today's count of a daily card; the argument error when the card is not on today's list.
int BoughtToday(Profile& profile, const std::string& cardId) {
    int bought = 0;
    if (!profile.DailyCards || !profile.DailyCards->cardMap || !profile.DailyCards->cardMap->TryGetValue(cardId, bought)) {
        throw sys::ArgumentException("cardId: " + cardId + ": is not a valid daily card");
    }
    return bought;
}

// The sum of 1 to n. The difference of two such sums prices a run of cards without a loop.
std::int64_t Triangle(std::int64_t n) { return n * (n + 1) / 2; }

}  // namespace

// The k-th card of the day costs k × increment.
int Common::GetCardPurchaseCost(const std::string& cardId, int amount) {
    const std::int64_t bought = BoughtToday(ProfileInUse(), cardId);
    const auto& row = *Data().CardPurchaseMap()[cardId];
    // CanPurchaseCard applies the same limit and returns false; here the excess throws, because no
    // price exists for cards beyond the maximum.
    if (bought + amount > row.maximum) {
        throw sys::InvalidOperationException("Cannot add: " + std::to_string(amount) + ": cards of type: " + cardId +
                                             ": as it would exceed the maximum: " + std::to_string(row.maximum));
    }
    // With an increment of 10, 2 cards bought and 3 wanted, cards 3, 4 and 5 cost 10 × (15 - 3) =
    // 120.
    return ClampToInt(row.increment * (Triangle(bought + amount) - Triangle(bought)));
}

int Common::GetCardPurchaseHardCost(const std::string& cardId, int amount) {
    return GetSoftCurrencyExchangeCost(
        ClampToInt(std::int64_t{GetCardPurchaseCost(cardId, amount)} - Held(ProfileInUse(), Profile::SoftCurrency)));
}

bool Common::CanPurchaseCard(const std::string& cardId, int amount, PurchaseMode mode) {
    Profile& profile = ProfileInUse();
    const std::int64_t bought = BoughtToday(profile, cardId);
    if (bought + amount > Data().CardPurchaseMap()[cardId]->maximum) return false;
    return CanPay(mode, Held(profile, Profile::SoftCurrency), GetCardPurchaseCost(cardId, amount),
                  Held(profile, Profile::HardCurrency), [&] { return GetCardPurchaseHardCost(cardId, amount); });
}

// ---- decorations and access ---------------------------------------------------------------------------------

// The decorations granted at the start are not counted in the price.
int Common::GetDecorationPurchaseCost(const std::string& decorationId) {
    DataManager& data = Data();
    const auto& row = *data.DecorationMap()[decorationId];
    Profile& profile = ProfileInUse();
    // Decorations held in stock and those already placed both raise the price, so placing one does
    // not make the next cheaper.
    std::int64_t count = Held(profile, decorationId);
    if (profile.DecorationList) {
        for (const auto& placed : *profile.DecorationList) {
            if (placed && placed->decorationId == decorationId) ++count;
        }
    }
    int granted = 0;
    for (const auto& entry : data.Globals()->defaultCurrencies) {
        // If the defaults list the same id more than once, the last entry replaces the earlier
        // ones; they are not added up.
        if (entry.id == decorationId) granted = entry.amount;
    }
    // With a base of 100, an increment of 50, a power of 2, 4 owned and 1 granted, the price is
    // 100 + 50 × 9 = 550.
    const float power = std::pow(static_cast<float>(count - granted), static_cast<float>(row.costPower));
    // Fewer owned than granted makes the base negative, and a fractional power of that is NaN,
    // which counts as 0 steps. The bounds keep the value inside 32 bits; the upper one is the
    // largest float below 2^31.
    const float bounded = std::isnan(power) ? 0.0f : std::clamp(power, -2147483648.0f, 2147483520.0f);
    const auto steps = static_cast<std::int64_t>(std::trunc(bounded));
    return ClampToInt(row.baseCost + std::int64_t{row.costIncrement} * steps);
}

int Common::GetDecorationHardCost(const std::string& decorationId) {
    return GetSoftCurrencyExchangeCost(
        ClampToInt(std::int64_t{GetDecorationPurchaseCost(decorationId)} - Held(ProfileInUse(), Profile::SoftCurrency)));
}

std::string Common::GetDecorationType(const std::string& decorationId) { return Data().DecorationMap()[decorationId]->type; }

int Common::GetAmountOfDecoration(const std::string& type) { return OwnProfile().GetCurrency(type); }

bool Common::CanAccessCurrency(const std::string& currencyId) {
    // Access comes from either source: currencies the data opens to everyone or those this profile
    // has gained. Buildings and decorations use their type as the currency id.
    return Data().AvailableCurrencies().Contains(currencyId) || ProfileInUse().AvailableCurrencies().Contains(currencyId);
}

bool Common::CanAccessBuilding(const std::string& type) { return CanAccessCurrency(type); }

bool Common::CanAccessDecoration(const std::string& type) { return CanAccessCurrency(type); }

// ---- junctions and city level ------------------------------------------------------------------------------

bool Common::JunctionUnlocked(int junctionId) { return ProfileInUse().JunctionMap().ContainsKey(junctionId); }

bool Common::CanUnlockJunction(int junctionId) { return CanUnlockJunction(junctionId, CityLevel()); }

bool Common::CanUnlockJunction(int junctionId, int cityLevel) {
    // An unlocked junction is refused before its data row is read; the required city level itself
    // is enough.
    return !JunctionUnlocked(junctionId) && cityLevel >= Data().JunctionList()[junctionId]->cityLevel;
}

bool Common::CanPlayJunction(int junctionId) { return JunctionUnlocked(junctionId); }

int Common::CityLevel() { return ProfileInUse().CityLevel(); }

int Common::CurrentXp() { return ProfileInUse().Xp(); }

bool Common::MaximumCityLevel() { return CityLevel() == Data().MaximumCityLevel(); }

float Common::CityLevelProgress() {
    // Answered first because the lookup below needs the experience of level + 1, which lies past
    // the last level here.
    if (MaximumCityLevel()) return 1.0f;
    DataManager& data = Data();
    const int level = CityLevel();
    const int from = data.GetCityLevelXp(level);
    const int to = data.GetCityLevelXp(level + 1);
    // Two levels with the same threshold would divide by zero below.
    if (from == to) return 0.0f;
    // Doubles avoid integer overflow and truncation. With thresholds 100 and 300 and 150
    // experience, progress is 50 / 200 = 0.25.
    const double progress = (static_cast<double>(CurrentXp()) - from) / (static_cast<double>(to) - from);
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

// ---- live event ---------------------------------------------------------------------------------------------

std::optional<std::string> Common::EventId() {
    const auto& event = ProfileInUse().EventData;
    if (!event) return std::nullopt;
    return event->eventId;
}

bool Common::EventActive() {
    const auto id = EventId();
    if (!id || id->empty()) return false;
    if (!Data().EventMetaDataLoaded()) return false;
    // Safe to dereference because EventId returned a value, which requires EventData to be
    // present.
    const auto& event = *ProfileInUse().EventData;
    const std::int64_t now = CurrentTime();
    // The start second belongs to the event and the end second does not.
    if (!(event.startTime <= now && now < event.endTime)) return false;
    return CityLevel() >= Data().Globals()->eventUnlockLevel;
}

// Event cards of an earlier or finished event are waiting to be awarded.
bool Common::CanAwardEventPrizes() {
    Profile& profile = ProfileInUse();
    if (!profile.EventCards || !profile.EventCards->eventId || profile.EventCards->eventId->empty()) return false;
    // With no current event, the cards must belong to an earlier one. This test also guards the
    // reads of EventData below.
    if (!profile.EventData) return true;
    // Cards recorded under another server id are due at once, even while the current event is
    // still running.
    if (profile.EventCards->serverEventId != profile.EventData->serverId) return true;
    return profile.EventData->endTime < CurrentTime();
}

}  // namespace Fennmoor
