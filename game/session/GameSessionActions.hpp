/*
 * Carries the details of a change to those who are told of it; the classes hold data and, apart
 * from constructors, no code. Many wrap just the command being applied, some hold plain values
 * such as an id and an amount, and those that follow a backend answer add a status code and a
 * response. They are nested classes defined outside GameSessionCommon, so a new one must also be
 * declared inside that class. What kind of change took place is told by the action's type, as
 * several types have identical fields.
 */
#pragma once
// The rules actions: each is announced with mode Before, then After, around one change. Fields
// are set by whoever builds the action; the change reads them.
#include <memory>
#include <string>

#include "engine/lang/errors.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor {

// Declared at namespace level, unlike the responses nested in GameSessionCommon; GetLeagueAction
// needs only the name for its Ref.
class LeaguePlayerSummaryResponse;

// A card count never below zero: the constructor refuses a negative one.
class GameSessionManager::GameSessionCommon::ModifyCardsAction : public ActionNotification {
public:
    std::string Id;  // card id (a building id)
    // A size without a direction: the derived type says whether cards are added or deducted.
    int Amount = 0;

protected:
    ModifyCardsAction(std::string id, int amount) : Id(std::move(id)), Amount(amount) {
        // Zero passes. The test runs at construction only, so code that assigns Amount later has
        // to keep it from going negative itself.
        if (amount < 0) throw sys::ArgumentException("Cannot supply negative values to card modification actions");
    }
};

// Shared by CollectJunctionAction and EventCollectJunctionAction. The protected constructor stops
// it from being built on its own.
class GameSessionManager::GameSessionCommon::BaseCollectjunctionAction : public ActionNotification {
public:
    Ref<GameCommand> Command;
    int Amount = 0;
    int BonusCollected = 0;

protected:
    BaseCollectjunctionAction() = default;
};


// profileBuilding: set during the change to the building placed.
class GameSessionManager::GameSessionCommon::AddBuildingAction : public ActionNotification {
public:
    Ref<AddBuildingCommand> Command;
    // Still empty in the Before announcement, so a listener that needs the placed building has to
    // wait for After.
    Ref<Profile::Building> profileBuilding;
};

// Has the same data as AddPurchasedCardsAction and is told apart by type alone.
class GameSessionManager::GameSessionCommon::AddCardsAction : public ModifyCardsAction {
public:
    AddCardsAction(std::string id, int amount) : ModifyCardsAction(std::move(id), amount) {}
};

class GameSessionManager::GameSessionCommon::AddChestAction : public ActionNotification {
public:
    Ref<Profile::Chest> Chest;
};

// DisplayCurrencyCounting: the HUD animates the counter.
class GameSessionManager::GameSessionCommon::AddCurrencyAction : public ActionNotification {
public:
    // Held as the base command type, so a listener that wants a particular command's fields has to
    // cast it.
    Ref<GameCommand> Command;
    std::string Type;
    int Amount = 0;
    // Off by default: whoever builds the action has to ask for the animation.
    bool DisplayCurrencyCounting = false;
};

// profileDecoration: set only when the decoration comes from stock.
class GameSessionManager::GameSessionCommon::AddDecorationAction : public ActionNotification {
public:
    Ref<AddDecorationCommand> Command;
    // Empty when the decoration does not come from stock, so test it before use, even in After.
    Ref<Profile::Decoration> profileDecoration;
};

// Not derived from AddCurrencyAction, so a listener for that type does not receive this one; the
// same goes for AddEventCurrencyAction.
class GameSessionManager::GameSessionCommon::AddDecorationCurrencyAction : public ActionNotification {
public:
    std::string Id;
    int Amount = 0;
};

class GameSessionManager::GameSessionCommon::AddEventCardMapAction : public ActionNotification {
public:
    Ref<Profile::EventCardMap> CardMap;
    std::string ServerId;
};

// Id: the event id.
class GameSessionManager::GameSessionCommon::AddEventCurrencyAction : public ActionNotification {
public:
    std::string Id;
    int Amount = 0;
};

class GameSessionManager::GameSessionCommon::AddEventPrizeAction : public ActionNotification {
public:
    Ref<Profile::EventPremiumPrize> EventPrize;
};

class GameSessionManager::GameSessionCommon::AddJunctionAction : public ActionNotification {
public:
    Ref<AddJunctionCommand> Command;
};

// Separate from AddCardsAction and not derived from it: a listener that counts all added cards has
// to handle both.
class GameSessionManager::GameSessionCommon::AddPurchasedCardsAction : public ModifyCardsAction {
public:
    AddPurchasedCardsAction(std::string id, int amount) : ModifyCardsAction(std::move(id), amount) {}
};

class GameSessionManager::GameSessionCommon::AddXpAction : public ActionNotification {
public:
    int Amount = 0;
    // Off unless the builder sets it, like DisplayCurrencyCounting.
    bool DisplayExperienceGain = false;
};

class GameSessionManager::GameSessionCommon::ClaimAchievmentAction : public ActionNotification {
public:
    Ref<ClaimAchievementCommand> Command;
};

class GameSessionManager::GameSessionCommon::ClaimChallengeAction : public ActionNotification {
public:
    Ref<ClaimChallengeCommand> Command;
};

// Id: the junction.
class GameSessionManager::GameSessionCommon::CollectJunctionAction : public BaseCollectjunctionAction {
public:
    // A number, whereas the Id of the card, pack and event currency actions is a string.
    int Id = 0;
};

class GameSessionManager::GameSessionCommon::CollectRetentionChestAction : public ActionNotification {
public:
    Ref<CollectRetentionChestCommand> Command;
};

// Carries the id and amount themselves, while ClaimChallengeAction leaves its details in the
// command.
class GameSessionManager::GameSessionCommon::CompleteChallengeAction : public ActionNotification {
public:
    std::string Id;
    int Amount = 0;
};

// The amount to take is given as a positive number: 3 removes three cards, and -3 is refused by
// the base constructor.
class GameSessionManager::GameSessionCommon::DeductCardsAction : public ModifyCardsAction {
public:
    DeductCardsAction(std::string id, int amount) : ModifyCardsAction(std::move(id), amount) {}
};

// Mirrors AddCurrencyAction without the display flag.
class GameSessionManager::GameSessionCommon::DeductCurrencyAction : public ActionNotification {
public:
    Ref<GameCommand> Command;
    std::string Type;
    int Amount = 0;
};

// Holds the same command type as PurchaseAction, so the action's type and not the command shows
// which step is announced.
class GameSessionManager::GameSessionCommon::DeductExchangeAction : public ActionNotification {
public:
    Ref<PurchaseCommand> Command;
};

// Swap: the building makes room for another.
class GameSessionManager::GameSessionCommon::DemolishBuildingAction : public ActionNotification {
public:
    // The building is given by its place, junction and location, and no command is attached.
    int JunctionId = 0;
    int Location = 0;
    // False means a plain demolition, which is what a builder gets without setting it.
    bool Swap = false;
};

class GameSessionManager::GameSessionCommon::DemolishDecorationAction : public ActionNotification {
public:
    Ref<DemolishDecorationCommand> Command;
};

class GameSessionManager::GameSessionCommon::EventCollectJunctionAction : public BaseCollectjunctionAction {
public:
    // Comes on top of the inherited Amount and BonusCollected. There is no junction Id here,
    // unlike in CollectJunctionAction.
    int EventAmount = 0;
};

class GameSessionManager::GameSessionCommon::EventGameCompleteAction : public ActionNotification {
public:
    int StatusCode = 0;
    // The local session answers an event game with 204 and an empty response, so a Response that
    // is present does not prove there is a chest.
    Ref<EventChestResponse> Response;
};

// ExchangeType and ExchangeAmount: what is received; HardCost: the hard currency paid.
class GameSessionManager::GameSessionCommon::ExchangeHardCurrencyAction : public ActionNotification {
public:
    Ref<GameCommand> Command;
    std::string ExchangeType;
    // Counted in ExchangeType, while HardCost is in hard currency: buying 500 coins for 5 hard
    // gives 500 here and 5 there.
    int ExchangeAmount = 0;
    int HardCost = 0;
};

class GameSessionManager::GameSessionCommon::FinishBuildingProductionAction : public ActionNotification {
public:
    Ref<FinishBuildingProductionCommand> Command;
};

class GameSessionManager::GameSessionCommon::GameCompleteAction : public ActionNotification {
public:
    // With the local session, 200 comes with a filled chest and 204 with an empty response; look
    // at the status before reading the chest.
    int StatusCode = 0;
    Ref<ChestResponse> Response;
};

class GameSessionManager::GameSessionCommon::GetLeagueAction : public ActionNotification {
public:
    Ref<GetLeagueCommand> Command;
    int StatusCode = 0;
    Ref<LeaguePlayerSummaryResponse> Response;
};

// level: the new level.
class GameSessionManager::GameSessionCommon::IncrementCityLevelAction : public ActionNotification {
public:
    // The level reached, not the step: going from 4 to 5 gives 5.
    int level = 0;
};

class GameSessionManager::GameSessionCommon::JunctionGameStartAction : public ActionNotification {
public:
    int StatusCode = 0;
    // The local session sends a default-built response with 200 here.
    Ref<JunctionStartGameResponse> Response;
};

class GameSessionManager::GameSessionCommon::MoveBuildingAction : public ActionNotification {
public:
    Ref<MoveBuildingCommand> Command;
};

class GameSessionManager::GameSessionCommon::MoveDecorationAction : public ActionNotification {
public:
    Ref<MoveDecorationCommand> Command;
};

class GameSessionManager::GameSessionCommon::NameCityAction : public ActionNotification {
public:
    Ref<NameCityCommand> Command;
};

// Has no data: the type is the whole message.
class GameSessionManager::GameSessionCommon::NoChestReceivedAction : public ActionNotification {
public:
};

class GameSessionManager::GameSessionCommon::OfferReservedAction : public ActionNotification {
public:
    Ref<ReserveOfferCommand> Command;
};

class GameSessionManager::GameSessionCommon::OpenChestAction : public ActionNotification {
public:
    Ref<OpenChestCommand> Command;
};

class GameSessionManager::GameSessionCommon::OpenEventChestAction : public ActionNotification {
public:
    Ref<OpenEventChestCommand> Command;
};

class GameSessionManager::GameSessionCommon::PurchaseAction : public ActionNotification {
public:
    Ref<PurchaseCommand> Command;
};

class GameSessionManager::GameSessionCommon::PurchaseCardAction : public ActionNotification {
public:
    Ref<PurchaseCardCommand> Command;
};

// Knows only the command; the status and the chest come with PurchaseChestCompeteAction.
class GameSessionManager::GameSessionCommon::PurchaseChestAction : public ActionNotification {
public:
    Ref<PurchaseChestCommand> Command;
};

class GameSessionManager::GameSessionCommon::PurchaseChestCompeteAction : public ActionNotification {
public:
    Ref<PurchaseChestCommand> Command;
    int StatusCode = 0;
    // The local session fills this from the pack "friend0", or leaves it empty with status 204.
    Ref<ChestResponse> Response;
};

// hard: the command's hard cost.
class GameSessionManager::GameSessionCommon::PurchaseDecorationAction : public ActionNotification {
public:
    Ref<PurchaseDecorationCommand> Command;
    int hard = 0;
};

class GameSessionManager::GameSessionCommon::PurchaseIapOfferCompleteAction : public ActionNotification {
public:
    Ref<PurchaseIapOfferCommand> Command;
    int StatusCode = 0;
    // The local session answers "purchase-iap" with 504 and no answer object, so this can be null
    // and must be tested first.
    Ref<ChestResponse> Response;
};

class GameSessionManager::GameSessionCommon::PurchaseOfferAction : public ActionNotification {
public:
    Ref<PurchaseOfferCommand> Command;
};

class GameSessionManager::GameSessionCommon::RefreshDailyCardsAction : public ActionNotification {
public:
    Ref<RefreshDailyCardsCommand> Command;
    // There is no status code beside it, unlike in the other actions that carry a response.
    Ref<RefreshDailyCardsResponse> Response;
};

class GameSessionManager::GameSessionCommon::RemovePremiumPrizeAction : public ActionNotification {
public:
    Ref<PremiumPrizeCommand> Command;
};

class GameSessionManager::GameSessionCommon::RepairEventJunctionAction : public ActionNotification {
public:
    Ref<RepairEventJunctionCommand> Command;
};

class GameSessionManager::GameSessionCommon::SetChallengeAction : public ActionNotification {
public:
    Ref<SetChallengeCommand> Command;
};

class GameSessionManager::GameSessionCommon::SetEventChallengeAction : public ActionNotification {
public:
    Ref<SetEventChallengeCommand> Command;
};

class GameSessionManager::GameSessionCommon::StartBuildingProductionAction : public ActionNotification {
public:
    Ref<StartBuildingProductionCommand> Command;
};

class GameSessionManager::GameSessionCommon::UpgradeBuildingAction : public ActionNotification {
public:
    Ref<UpgradeBuildingCommand> Command;
};

class GameSessionManager::GameSessionCommon::UpgradeInventoryAction : public ActionNotification {
public:
    Ref<UpgradeInventoryCommand> Command;
};

// Holds the same command type as SetChallengeAction; only the action's type separates the two.
class GameSessionManager::GameSessionCommon::AddChallengeAmountAction : public ActionNotification {
public:
    Ref<SetChallengeCommand> Command;
};

// Has neither a command nor a chest, just the time value.
class GameSessionManager::GameSessionCommon::AddFriendChestAction : public ActionNotification {
public:
    int Timestamp = 0;
};

// Id: the junction.
class GameSessionManager::GameSessionCommon::DamageJunctionAction : public ActionNotification {
public:
    // The base type again, so the action is not tied to one kind of command.
    Ref<GameCommand> Command;
    int Id = 0;
};

class GameSessionManager::GameSessionCommon::ReceiveGiftAction : public ActionNotification {
public:
    int StatusCode = 0;
    Ref<GiftResponse> Response;
};

// Id: the pack.
class GameSessionManager::GameSessionCommon::RequestPackAction : public ActionNotification {
public:
    Ref<GameCommand> Command;
    std::string Id;
    // Kept next to the command, so a listener can read the cost without casting Command.
    int Cost = 0;
};

class GameSessionManager::GameSessionCommon::SpeedUpEventJunctionAction : public ActionNotification {
public:
    Ref<SpeedUpEventJunctionCommand> Command;
};

}  // namespace Fennmoor
