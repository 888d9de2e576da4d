// Productions of buildings and the collection of a junction's coins after a game.
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/rules/CommandFields.hpp"
#include "game/session/rules/RulesSupport.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using namespace Rules;

// Starts and finishes building productions and pays out what a junction game collected. Starting
// goes through TopUp, so a soft-currency shortfall is exchanged before the price is deducted and
// the slot added. Finishing prices the remaining time of the front slot, pays its reward and
// removes it. The changes are delegated to other actions that carry the same command, except for
// event points, which need the current event's id.
void Common::ChangeStartBuildingProduction(const Ref<StartBuildingProductionAction>& action) {
    const auto& command = CommandOf(*action);
    const auto building = PlacedAt(ProfileInUse(), command.junctionId, command.location);
    const std::string& resource = command.productionId;
    TopUp(action->Command, [&](PurchaseMode mode) { return CanAddProduction(*building, resource, mode); },
          [&] { return GetAddProductionHardCost(resource); },
          "Production of resource: " + resource + ": cannot be started. Call CanAddProduction() first");

    const auto row = Data().BuildingResourceMap()[resource];
    auto& slots = *building->Productions();
    const int start = slots.empty() ? Now() : slots.back()->endTime;
    auto pay = std::make_shared<DeductCurrencyAction>();
    pay->Command = action->Command;
    pay->Type = Profile::SoftCurrency;
    pay->Amount = row.cost;
    DeductConventionalCurrency(pay);
    // The slot is added after the payment, so an exception from the deduction leaves no production
    // behind. A start of 1000 and a duration of 600 end at 1600.
    slots.push_back(std::make_shared<Profile::Building::ProductionSlot>(resource, ClampToInt(std::int64_t{start} + row.duration)));
}

// Collects a finished production for nothing, or rushes a running one for hard currency.
void Common::ChangeFinishBuildingProduction(const Ref<FinishBuildingProductionAction>& action) {
    const auto& command = CommandOf(*action);
    const auto building = PlacedAt(ProfileInUse(), command.junctionId, command.location);
    auto& slots = *building->Productions();
    if (slots.empty()) throw sys::InvalidOperationException("Cannot finish production - no current production slots");
    const auto row = Data().BuildingResourceMap()[slots.front()->id];
    const int price = GetProductionFinishCost(*building);
    // A finished production has price 0 and skips the deduction altogether.
    if (price > 0) {
        auto pay = std::make_shared<DeductCurrencyAction>();
        pay->Command = action->Command;
        pay->Type = Profile::HardCurrency;
        pay->Amount = price;
        DeductConventionalCurrency(pay);
    }
    AddMetaCurrency(action->Command, row.rewardType, row.reward, false);
    // Only the front slot was priced and rewarded, so only that one is removed.
    slots.erase(slots.begin());
}

void Common::ChangeCollectJunction(const Ref<CollectJunctionAction>& action) {
    // The junction loses the collected amount alone, while the bonus is paid on top: 40 collected
    // with a bonus of 10 takes 40 from the junction and gives the player 50.
    DepleteJunction(action->Id, action->Amount);
    auto paid = std::make_shared<AddCurrencyAction>();
    paid->Command = action->Command;
    paid->Type = Profile::SoftCurrency;
    paid->Amount = ClampToInt(std::int64_t{action->Amount} + action->BonusCollected);
    paid->DisplayCurrencyCounting = true;
    AddConventionalCurrency(paid);
}

// The event points of a game are its bonus and its points; its coins are not paid out.
void Common::ChangeEventCollectJunction(const Ref<EventCollectJunctionAction>& action) {
    const auto event = EventId();
    // Without event data there is no id to credit the points to, so it fails before anything is
    // added.
    if (!event) throw sys::NullReferenceException();
    auto points = std::make_shared<AddEventCurrencyAction>();
    points->Id = *event;
    points->Amount = ClampToInt(std::int64_t{action->BonusCollected} + action->EventAmount);
    AddEventCurrency(points);
}

}  // namespace Fennmoor
