// Placing, upgrading, storing and moving buildings.
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/rules/CommandFields.hpp"
#include "game/session/rules/RulesSupport.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using Mode = GameSessionManager::PurchaseMode;
using namespace Rules;

namespace {

// What a building level costs and earns, each through its own operation: experience, the soft
// price, then the cards.
void PayForLevel(Common& rules, const std::shared_ptr<Common::GameCommand>& command, const std::string& type, int xpReward,
                 bool showExperience, int price, int cards) {
    // The three operations stay separate, so the soft price and the cards are taken by different
    // actions. Just the currency action carries the command; the experience and the cards are
    // handled without it.
    auto xp = std::make_shared<Common::AddXpAction>();
    xp->Amount = xpReward;
    xp->DisplayExperienceGain = showExperience;
    rules.AddXp(xp);
    auto pay = std::make_shared<Common::DeductCurrencyAction>();
    pay->Command = command;
    pay->Type = Profile::SoftCurrency;
    pay->Amount = price;
    rules.DeductConventionalCurrency(pay);
    rules.DeductCards(std::make_shared<Common::DeductCardsAction>(type, cards));
}

}  // namespace

// A building from the inventory is placed for free and stays under construction for its rebuild
// time; a new one costs the price, the cards and earns the experience of its first level.
void Common::ChangeAddBuilding(const Ref<AddBuildingAction>& action) {
    const auto& command = CommandOf(*action);
    Profile& profile = ProfileInUse();
    // Both look-ups come before any change, so whether the building is free is already settled
    // when an occupant of the plot is stored further down.
    const auto stored = GetInventoryBuilding(command.type);
    const auto occupant = profile.GetBuilding(command.junctionId, command.location);
    const int now = Now();

    std::shared_ptr<Profile::Building> building;
    if (stored) {
        building = std::make_shared<Profile::Building>(*stored, command.junctionId, command.location, now);
        const int construction = LevelOf(Data(), building->type, building->level).constructionTime;
        // The start is set back so that the time left equals the rebuild time, not the level's
        // full construction time. With now 1000, a construction time of 300 and a rebuild time of
        // 120, the start is 820, and 820 + 300 - 1000 leaves 120. The sum is made in 64 bits and
        // then clamped.
        building->constructionStartTime = ClampToInt(std::int64_t{GetRebuildTime(*building)} + now - construction);
    } else {
        building = std::make_shared<Profile::Building>(command.type, command.junctionId, command.location, now);
    }

    // This stands before the occupant is stored and the building is placed, so none of those steps
    // has run if it throws. It is reached for stored buildings as well as new ones.
    TopUp(action->Command, [&](PurchaseMode mode) { return CanAddBuilding(command.type, mode); },
          [&] { return GetAddBuildingHardCost(command.type); }, "Not able to add this building");

    // The occupant leaves before the new building is added, because both use the same junction and
    // location.
    if (occupant) {
        auto demolish = std::make_shared<DemolishBuildingAction>();
        demolish->JunctionId = command.junctionId;
        demolish->Location = command.location;
        demolish->Swap = true;
        StoreBuilding(demolish);
    }

    // The action hands the placed building back to whoever holds the action.
    action->profileBuilding = building;
    profile.AddBuilding(building);

    if (stored) {
        OwnProfile().RemoveInventoryBuilding(stored);
        return;
    }
    // Levels count from 0, so a new building is charged by the record at index 0.
    const auto& first = LevelOf(Data(), command.type, 0);
    PayForLevel(*this, action->Command, command.type, first.xpReward, false, first.cost, first.cardCost);
}

// The building keeps working at its current level while the next one is built.
void Common::ChangeUpgradeBuilding(const Ref<UpgradeBuildingAction>& action) {
    const auto& command = CommandOf(*action);
    const auto building = PlacedAt(ProfileInUse(), command.junctionId, command.location);
    // A building at the top level is refused here, before the top-up and before its level is
    // touched.
    if (building->level >= ClassOf(Data(), building->type).MaximumLevel()) {
        throw sys::InvalidOperationException("Building is already at or over the maximum level");
    }
    TopUp(action->Command, [&](PurchaseMode mode) { return CanUpgradeBuilding(*building, mode, false); },
          [&] { return GetUpgradeBuildingHardCost(*building); },
          "Building type: " + building->type + ": cannot be upgraded. Call CanUpgradeBuilding() first");

    // From here the construction time of the level set below is measured, since the clock
    // functions look up the record of building->level.
    building->constructionStartTime = Now();
    // Experience, price and cards are read while the level is still the old one. After the
    // increment the same calls would be handed a building one level higher.
    const int xpReward = GetUpgradeBuildingXpReward(*building);
    const int price = GetUpgradeBuildingSoftCost(*building);
    const int cards = GetUpgradeBuildingCardCost(*building);
    // A previousLevel of 0 or more is what IsBuildingActive tests, so the building stays active
    // during the work. Going from 2 to 3, it keeps 2 as its active level until the construction
    // time of level 3 has passed.
    building->previousLevel = building->level;
    building->level += 1;

    PayForLevel(*this, action->Command, building->type, xpReward, false, price, cards);
}

// The levels gained while stored are built when the building is placed again (its rebuild time).
void Common::ChangeUpgradeInventory(const Ref<UpgradeInventoryAction>& action) {
    const std::string& type = CommandOf(*action).type;
    auto stored = GetInventoryBuilding(type);
    TopUp(action->Command, [&](PurchaseMode mode) { return CanInstantUpgradeBuilding(type, mode, false); },
          [&] { return GetInstantUpgradeBuildingHardCost(type); },
          "Building type: " + type + ": cannot be upgraded instantly. Call CanInstantUpgradeBuilding() first");

    // These three are asked for by type alone, so they are read before the inventory entry is
    // created or raised, as either could change the answer.
    const int price = GetInstantUpgradeBuildingSoftCost(type);
    const int cards = GetInstantUpgradeBuildingCardCost(type);
    const int xpReward = GetInstantUpgradeBuildingXpReward(type);
    // A type with no entry yet gets one here and then takes the same increment as an existing
    // entry.
    if (!stored) {
        stored = std::make_shared<Profile::InventoryBuilding>(type);
        ProfileInUse().AddInventoryBuilding(stored);
    }
    // previousLevel is left as it was. GetRebuildTime counts from there and adds the construction
    // time of each level gained since.
    stored->level += 1;

    PayForLevel(*this, action->Command, type, xpReward, true, price, cards);
}

// The reserve and the running production go with the placed building.
void Common::ChangeStoreBuilding(const Ref<DemolishBuildingAction>& action) {
    Profile& profile = ProfileInUse();
    const auto building = PlacedAt(profile, action->JunctionId, action->Location);
    // With both levels equal, the loop in GetRebuildTime has no level to add, which leaves just
    // the rebuild time of the level itself.
    building->previousLevel = building->level;
    profile.RemoveBuilding(building);
}

// What the buildings made is banked before the move changes their neighbours.
void Common::ChangeMoveBuilding(const Ref<MoveBuildingAction>& action) {
    const auto& command = CommandOf(*action);
    Profile& profile = ProfileInUse();
    const auto source = PlacedAt(profile, command.fromJunctionId, command.fromLocation);
    const auto target = profile.GetBuilding(command.toJunctionId, command.toLocation);
    // Both buildings are checked before anything is banked or moved, so a refused move changes
    // nothing.
    if (IsBuildingUnderConstruction(*source)) throw sys::InvalidOperationException("Cannot move source building");
    if (target && IsBuildingUnderConstruction(*target)) throw sys::InvalidOperationException("Cannot move target building");
    StoreJunctionBuildingReserve(command.fromJunctionId);
    // Within a single junction, the call above has already banked both buildings.
    if (command.fromJunctionId != command.toJunctionId && target) StoreJunctionBuildingReserve(command.toJunctionId);
    Trigger(NotificationBuildingMoved(source->type, target ? target->type : "Empty"));
    profile.MoveBuilding(source, command.toJunctionId, command.toLocation);
}

}  // namespace Fennmoor
