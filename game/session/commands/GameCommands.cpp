/*
 * Describes the game's commands to the type registry and applies their effects to the game
 * session. Describe gives a command its registered name, base and fields, while Process, where one
 * is defined here, usually turns the command into an action through ActionOf and hands it to a
 * method of the session returned by Rules(). A few commands fill their actions by hand, because
 * they run several steps or need values set explicitly. Shared steps and fields sit in
 * intermediate bases, and a derived Process calls the base version by name when it needs both.
 * Values that serve the local step or the query string are described with Ignore.
 */
#include "game/session/commands/GameCommands.hpp"

#include "game/session/GameSessionActions.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using BaseSessionCommand = Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseSessionCommand;

namespace {

// Every game command's registered name: "Fennmoor.GameSessionManager+GameSessionCommon+<name>".
template <class T>
sys::TypeBuilder<T>& Named(sys::TypeBuilder<T>& t, const char* name) {
    // The plus signs separate nested types, as in .NET type names: "AddBuildingCommand" becomes
    // "Fennmoor.GameSessionManager+GameSessionCommon+AddBuildingCommand". Outside data refers to
    // commands by these names, so changing the prefix or a name passed in breaks the match even
    // though the code still compiles. The builder is returned so that Base<> can be chained on the
    // result.
    return t.Named(std::string("Fennmoor.GameSessionManager+GameSessionCommon+") + name, "Fennmoor");
}

// Builds the query shared by the increment and decrement counter commands.
Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand::QueryParameterList NameAndAmount(
    const std::string& name, int amount) {
    // The amount goes out as decimal text with its sign untouched: name "wins" and amount 3 give
    // name=wins and amount=3 for either command. Whether the counter goes up or down therefore
    // depends on which command is sent, not on this list.
    Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand::QueryParameterList query;
    query.Add({"name", name});
    query.Add({"amount", std::to_string(amount)});
    return query;
}

}  // namespace

// ---- the base ----

void Common::GameCommand::CreateLocalResponse(const LocalCompleteAction&) {
    // A command that reaches this base version throws at once, whatever action it is given;
    // nothing is completed locally.
    throw sys::NotImplementedException("This code is not used on Fenn Moor - it is used by other projects.");
}

// Yields null both when the command has no session and when its session is of another type, since
// the dynamic cast fails quietly. The result shares ownership, so the session lives at least as
// long as the caller keeps the pointer.
std::shared_ptr<Common> Common::GameCommand::GameSession() const { return std::dynamic_pointer_cast<Common>(Session()); }

// The gate through which the Process methods reach the session. It turns the null from
// GameSession() into an exception, so callers can use the reference without checking it.
Common& Common::GameCommand::Rules() const {
    auto session = GameSession();
    // A session of the wrong type ends up here as well, with the same message. Because the local
    // pointer is released on return, the reference is meant for use within the current call and
    // should not be stored by the caller.
    if (!session) throw sys::InvalidOperationException("The command's session has ended.");
    // The session stays alive while its manager's registry holds it.
    return *session;
}

// Links the game's commands to the framework's BaseSessionCommand; the other bases and commands
// below reach it through this one.
void Common::GameCommand::Describe(sys::TypeBuilder<GameCommand>& t) { Named(t, "GameCommand").Base<BaseSessionCommand>(); }

// ---- intermediate bases ----

void Common::BaseGameStartCommand::Describe(sys::TypeBuilder<BaseGameStartCommand>& t) {
    Named(t, "BaseGameStartCommand").Base<GameCommand>();
}

// Reports the daily challenge progress made during the game, before the derived command collects
// its own reward.
void Common::BaseGameCompleteCommand::Process() {
    // One action is raised per entry, with the key as challenge id and the value as amount: {"a":
    // 2, "b": 1} gives two CompleteChallenge calls. An empty map does nothing and does not even
    // look up the session. If one call throws, the remaining entries are not reported.
    for (const auto& entry : dailyChallenges) {
        auto action = std::make_shared<CompleteChallengeAction>();
        action->Id = entry.Key;
        action->Amount = entry.Value;
        Rules().CompleteChallenge(action);
    }
}

// The commands list these fields after their own.
void Common::BaseGameCompleteCommand::Describe(sys::TypeBuilder<BaseGameCompleteCommand>& t) {
    // A new command derived directly from this base has to describe bonusCollected and
    // dailyChallenges itself, as GameCompleteCommand and EventGameCompleteCommand do, or the two
    // values will be missing from its description.
    Named(t, "BaseGameCompleteCommand").Base<GameCommand>();
}

// Holds the chest index for both OpenChestCommand and OpenEventChestCommand, so neither repeats
// it.
void Common::BaseOpenChestCommand::Describe(sys::TypeBuilder<BaseOpenChestCommand>& t) {
    Named(t, "BaseOpenChestCommand").Base<GameCommand>();
    t.Field("index", &BaseOpenChestCommand::index);
}

// Shared by SetChallengeCommand and SetEventChallengeCommand, which differ in their description by
// the event id alone.
void Common::BaseSetChallengeCommand::Describe(sys::TypeBuilder<BaseSetChallengeCommand>& t) {
    Named(t, "BaseSetChallengeCommand").Base<GameCommand>();
    t.Field("challengeIds", &BaseSetChallengeCommand::challengeIds);
}

// The step shared by claiming and rejecting a prize: either way the prize is removed from the
// session through the same rule. What tells the two apart is in the fields their own Describe
// methods add.
void Common::PremiumPrizeCommand::Process() { Rules().RemovePremiumPrize(ActionOf<RemovePremiumPrizeAction>(this)); }

void Common::PremiumPrizeCommand::Describe(sys::TypeBuilder<PremiumPrizeCommand>& t) {
    Named(t, "PremiumPrizeCommand").Base<GameCommand>();
    t.Field("id", &PremiumPrizeCommand::id);
}

// The common purchase step. PurchaseExchangeCommand runs it after its own deduction, while
// PurchaseCardCommand replaces it with a different rule.
void Common::PurchaseCommand::Process() { Rules().Purchase(ActionOf<PurchaseAction>(this)); }

void Common::PurchaseCommand::Describe(sys::TypeBuilder<PurchaseCommand>& t) { Named(t, "PurchaseCommand").Base<GameCommand>(); }

// ---- buildings ----

void Common::AddBuildingCommand::Process() { Rules().AddBuilding(ActionOf<AddBuildingAction>(this)); }

void Common::AddBuildingCommand::Describe(sys::TypeBuilder<AddBuildingCommand>& t) {
    Named(t, "AddBuildingCommand").Base<GameCommand>();
    t.Field("type", &AddBuildingCommand::type);
    t.Field("junctionId", &AddBuildingCommand::junctionId);
    t.Field("location", &AddBuildingCommand::location);
}

void Common::MoveBuildingCommand::Process() { Rules().MoveBuilding(ActionOf<MoveBuildingAction>(this)); }

// Source and destination are each given as a junction id plus a location, so one command can
// express a move within a junction or between two junctions.
void Common::MoveBuildingCommand::Describe(sys::TypeBuilder<MoveBuildingCommand>& t) {
    Named(t, "MoveBuildingCommand").Base<GameCommand>();
    t.Field("fromJunctionId", &MoveBuildingCommand::fromJunctionId);
    t.Field("fromLocation", &MoveBuildingCommand::fromLocation);
    t.Field("toJunctionId", &MoveBuildingCommand::toJunctionId);
    t.Field("toLocation", &MoveBuildingCommand::toLocation);
}

void Common::UpgradeBuildingCommand::Process() { Rules().UpgradeBuilding(ActionOf<UpgradeBuildingAction>(this)); }

void Common::UpgradeBuildingCommand::Describe(sys::TypeBuilder<UpgradeBuildingCommand>& t) {
    Named(t, "UpgradeBuildingCommand").Base<GameCommand>();
    t.Field("junctionId", &UpgradeBuildingCommand::junctionId);
    t.Field("location", &UpgradeBuildingCommand::location);
}

// Demolishing goes through StoreBuilding, the action being filled field by field instead of
// through ActionOf.
void Common::DemolishBuildingCommand::Process() {
    auto action = std::make_shared<DemolishBuildingAction>();
    action->JunctionId = junctionId;
    action->Location = location;
    // Set explicitly so the rule handles this as a plain demolition and not as part of a swap.
    action->Swap = false;
    Rules().StoreBuilding(action);
}

void Common::DemolishBuildingCommand::Describe(sys::TypeBuilder<DemolishBuildingCommand>& t) {
    Named(t, "DemolishBuildingCommand").Base<GameCommand>();
    t.Field("junctionId", &DemolishBuildingCommand::junctionId);
    t.Field("location", &DemolishBuildingCommand::location);
}

void Common::UpgradeInventoryCommand::Process() { Rules().UpgradeInventory(ActionOf<UpgradeInventoryAction>(this)); }

void Common::UpgradeInventoryCommand::Describe(sys::TypeBuilder<UpgradeInventoryCommand>& t) {
    Named(t, "UpgradeInventoryCommand").Base<GameCommand>();
    t.Field("type", &UpgradeInventoryCommand::type);
}

void Common::StartBuildingProductionCommand::Process() {
    Rules().StartBuildingProduction(ActionOf<StartBuildingProductionAction>(this));
}

void Common::StartBuildingProductionCommand::Describe(sys::TypeBuilder<StartBuildingProductionCommand>& t) {
    Named(t, "StartBuildingProductionCommand").Base<GameCommand>();
    t.Field("junctionId", &StartBuildingProductionCommand::junctionId);
    t.Field("location", &StartBuildingProductionCommand::location);
    t.Field("productionId", &StartBuildingProductionCommand::productionId);
}

void Common::FinishBuildingProductionCommand::Process() {
    Rules().FinishBuildingProduction(ActionOf<FinishBuildingProductionAction>(this));
}

void Common::FinishBuildingProductionCommand::Describe(sys::TypeBuilder<FinishBuildingProductionCommand>& t) {
    Named(t, "FinishBuildingProductionCommand").Base<GameCommand>();
    t.Field("junctionId", &FinishBuildingProductionCommand::junctionId);
    t.Field("location", &FinishBuildingProductionCommand::location);
}

// ---- decorations ----

void Common::AddDecorationCommand::Process() { Rules().AddDecoration(ActionOf<AddDecorationAction>(this)); }

void Common::AddDecorationCommand::Describe(sys::TypeBuilder<AddDecorationCommand>& t) {
    Named(t, "AddDecorationCommand").Base<GameCommand>();
    t.Field("decorationId", &AddDecorationCommand::decorationId);
    t.Field("x", &AddDecorationCommand::x);
    t.Field("y", &AddDecorationCommand::y);
    t.Field("r", &AddDecorationCommand::r);
}

void Common::MoveDecorationCommand::Process() { Rules().MoveDecoration(ActionOf<MoveDecorationAction>(this)); }

void Common::MoveDecorationCommand::Describe(sys::TypeBuilder<MoveDecorationCommand>& t) {
    Named(t, "MoveDecorationCommand").Base<GameCommand>();
    t.Field("decoration", &MoveDecorationCommand::decoration);
    t.Field("x", &MoveDecorationCommand::x);
    t.Field("y", &MoveDecorationCommand::y);
}

// As with buildings, demolishing is carried out by a store rule, here StoreDecoration.
void Common::DemolishDecorationCommand::Process() { Rules().StoreDecoration(ActionOf<DemolishDecorationAction>(this)); }

void Common::DemolishDecorationCommand::Describe(sys::TypeBuilder<DemolishDecorationCommand>& t) {
    Named(t, "DemolishDecorationCommand").Base<GameCommand>();
    // Written as a list of records; the rules read the coordinates by value.
    t.Property("decorations", [](const DemolishDecorationCommand& c) {
        // The command keeps its coordinates by value, so each one is copied into a record of its
        // own. A fresh list is built on every read, which means changes to it do not reach the
        // command, and a command without decorations gives an empty list, not a null one.
        auto list = NewRecordList<Profile::Coordinate>();
        for (const auto& at : c.decorations) list->push_back(std::make_shared<Profile::Coordinate>(at));
        return list;
    });
}

// The hard-currency price is set on the action by hand before the rule runs, since the rule needs
// it together with the decoration and amount.
void Common::PurchaseDecorationCommand::Process() {
    auto action = ActionOf<PurchaseDecorationAction>(this);
    action->hard = hardCost;
    Rules().PurchaseDecoration(action);
}

void Common::PurchaseDecorationCommand::Describe(sys::TypeBuilder<PurchaseDecorationCommand>& t) {
    Named(t, "PurchaseDecorationCommand").Base<GameCommand>();
    t.Field("decorationId", &PurchaseDecorationCommand::decorationId);
    t.Field("amount", &PurchaseDecorationCommand::amount);
    // Described without Ignore, unlike the price of BuyCashVanCommand, so this cost is part of the
    // command's data as well as of the local step.
    t.Field("hardCost", &PurchaseDecorationCommand::hardCost);
}

// ---- junctions, the town and the junction game ----

void Common::AddJunctionCommand::Process() { Rules().AddJunction(ActionOf<AddJunctionAction>(this)); }

void Common::AddJunctionCommand::Describe(sys::TypeBuilder<AddJunctionCommand>& t) {
    Named(t, "AddJunctionCommand").Base<GameCommand>();
    t.Field("id", &AddJunctionCommand::id);
}

void Common::NameCityCommand::Process() { Rules().NameCity(ActionOf<NameCityAction>(this)); }

void Common::NameCityCommand::Describe(sys::TypeBuilder<NameCityCommand>& t) {
    Named(t, "NameCityCommand").Base<GameCommand>();
    t.Field("cityName", &NameCityCommand::cityName);
}

void Common::JunctionGameStartCommand::Describe(sys::TypeBuilder<JunctionGameStartCommand>& t) {
    Named(t, "JunctionGameStartCommand").Base<BaseGameStartCommand>();
    t.Field("id", &JunctionGameStartCommand::id);
}

// Adds no field of its own, whereas JunctionGameStartCommand has to say which junction is being
// played.
void Common::EventGameStartCommand::Describe(sys::TypeBuilder<EventGameStartCommand>& t) {
    Named(t, "EventGameStartCommand").Base<BaseGameStartCommand>();
}

// Applies a finished junction game in two stages: daily challenges first, through the base, then
// the junction's takings.
void Common::GameCompleteCommand::Process() {
    BaseGameCompleteCommand::Process();
    auto action = std::make_shared<CollectJunctionAction>();
    // Self gives the action a pointer to this same command, typed as GameCommand, so the rule can
    // tell which command the collection belongs to.
    action->Command = Self<GameCommand>();
    action->Id = id;
    // The amount collected and the bonus are handed over separately; they are not added together
    // here. With collected 120 and bonusCollected 30 the rule receives 120 and 30, and
    // collectedPercentage takes no part in this step.
    action->Amount = collected;
    action->BonusCollected = bonusCollected;
    Rules().CollectJunction(action);
}

void Common::GameCompleteCommand::Describe(sys::TypeBuilder<GameCompleteCommand>& t) {
    Named(t, "GameCompleteCommand").Base<BaseGameCompleteCommand>();
    t.Field("id", &GameCompleteCommand::id);
    t.Field("collected", &GameCompleteCommand::collected);
    t.Field("collectedPercentage", &GameCompleteCommand::collectedPercentage);
    // This field is inherited from BaseGameCompleteCommand, so taking its address gives a pointer
    // to a member of the base. The cast turns it into a member pointer of this class, matching the
    // builder's type; dailyChallenges below needs the same. Both come last to keep the command's
    // own fields ahead of them.
    t.Field("bonusCollected", static_cast<int GameCompleteCommand::*>(&GameCompleteCommand::bonusCollected));
    t.Field("dailyChallenges", static_cast<ChallengeAmounts GameCompleteCommand::*>(&GameCompleteCommand::dailyChallenges));
}

// Builds on GameCompleteCommand and adds the chest to the fields described there.
void Common::ExtendedGameCompleteCommand::Describe(sys::TypeBuilder<ExtendedGameCompleteCommand>& t) {
    Named(t, "ExtendedGameCompleteCommand").Base<GameCompleteCommand>();
    t.Field("chest", &ExtendedGameCompleteCommand::chest);
}

// The event counterpart of GameCompleteCommand: the same challenge step comes first, then a
// separate rule that collects for the event. No junction id is passed on.
void Common::EventGameCompleteCommand::Process() {
    BaseGameCompleteCommand::Process();
    auto action = std::make_shared<EventCollectJunctionAction>();
    action->Command = Self<GameCommand>();
    // One count fills both amounts: with eventCollected 40, Amount and EventAmount are both 40,
    // while the bonus again stays a separate value.
    action->Amount = eventCollected;
    action->EventAmount = eventCollected;
    action->BonusCollected = bonusCollected;
    Rules().EventCollectJunction(action);
}

void Common::EventGameCompleteCommand::Describe(sys::TypeBuilder<EventGameCompleteCommand>& t) {
    Named(t, "EventGameCompleteCommand").Base<BaseGameCompleteCommand>();
    t.Field("eventCollected", &EventGameCompleteCommand::eventCollected);
    t.Field("flawless", &EventGameCompleteCommand::flawless);
    // Cast for the same reason as in GameCompleteCommand: the member belongs to the shared base.
    t.Field("bonusCollected", static_cast<int EventGameCompleteCommand::*>(&EventGameCompleteCommand::bonusCollected));
    t.Field("dailyChallenges",
            static_cast<ChallengeAmounts EventGameCompleteCommand::*>(&EventGameCompleteCommand::dailyChallenges));
}

// Exchanges hard currency for soft in two separate rule calls, the gain first and the cost second.
// With softAmount 500 and hardCost 3, the session is asked to add 500 soft and then to deduct 3
// hard.
void Common::BuyCashVanCommand::Process() {
    auto add = std::make_shared<AddCurrencyAction>();
    add->Command = Self<GameCommand>();
    add->Type = Profile::SoftCurrency;
    add->Amount = softAmount;
    // Set on the gain alone; the deduction below leaves this flag at its default.
    add->DisplayCurrencyCounting = true;
    Rules().AddConventionalCurrency(add);
    auto deduct = std::make_shared<DeductCurrencyAction>();
    // Both actions name this command as their origin, which ties the two halves of the exchange
    // together.
    deduct->Command = Self<GameCommand>();
    deduct->Type = Profile::HardCurrency;
    deduct->Amount = hardCost;
    Rules().DeductConventionalCurrency(deduct);
}

void Common::BuyCashVanCommand::Describe(sys::TypeBuilder<BuyCashVanCommand>& t) {
    Named(t, "BuyCashVanCommand").Base<GameCommand>();
    // The two amounts serve the local step in Process and are marked Ignore, so they stay out of
    // the command's written data.
    t.Field("softAmount", &BuyCashVanCommand::softAmount).Ignore();
    t.Field("hardCost", &BuyCashVanCommand::hardCost).Ignore();
}

// ---- chests, cards, purchases and offers ----

void Common::OpenChestCommand::Process() { Rules().OpenChest(ActionOf<OpenChestAction>(this)); }

void Common::OpenChestCommand::Describe(sys::TypeBuilder<OpenChestCommand>& t) {
    Named(t, "OpenChestCommand").Base<BaseOpenChestCommand>();
    t.Field("instant", &OpenChestCommand::instant);
}

void Common::OpenEventChestCommand::Process() { Rules().OpenEventChest(ActionOf<OpenEventChestAction>(this)); }

// Needs nothing beyond the index from its base; the instant choice belongs to ordinary chests.
void Common::OpenEventChestCommand::Describe(sys::TypeBuilder<OpenEventChestCommand>& t) {
    Named(t, "OpenEventChestCommand").Base<BaseOpenChestCommand>();
}

void Common::CollectRetentionChestCommand::Process() {
    Rules().CollectRetentionChest(ActionOf<CollectRetentionChestAction>(this));
}

void Common::CollectRetentionChestCommand::Describe(sys::TypeBuilder<CollectRetentionChestCommand>& t) {
    Named(t, "CollectRetentionChestCommand").Base<GameCommand>();
}

void Common::PurchaseChestCommand::Process() { Rules().PurchaseChest(ActionOf<PurchaseChestAction>(this)); }

void Common::PurchaseChestCommand::Describe(sys::TypeBuilder<PurchaseChestCommand>& t) {
    Named(t, "PurchaseChestCommand").Base<GameCommand>();
    // The member is called identifier in code but written as "id". Renaming the member is
    // harmless, whereas changing the string changes the data format.
    t.Field("identifier", &PurchaseChestCommand::identifier).Name("id");
}

// Replaces the general purchase step of PurchaseCommand with the card rule and does not call the
// base version.
void Common::PurchaseCardCommand::Process() { Rules().PurchaseCard(ActionOf<PurchaseCardAction>(this)); }

void Common::PurchaseCardCommand::Describe(sys::TypeBuilder<PurchaseCardCommand>& t) {
    Named(t, "PurchaseCardCommand").Base<PurchaseCommand>();
    // The same kind of member as in PurchaseChestCommand, yet written under a different key,
    // "cardId".
    t.Field("identifier", &PurchaseCardCommand::identifier).Name("cardId");
    t.Field("amount", &PurchaseCardCommand::amount);
}

// An exchange pays first and receives second.
void Common::PurchaseExchangeCommand::Process() {
    auto deduct = std::make_shared<DeductExchangeAction>();
    // Typed as PurchaseCommand, not GameCommand as in the other hand-built actions, because the
    // deduction works on a purchase.
    deduct->Command = Self<PurchaseCommand>();
    Rules().DeductExchange(deduct);
    // Called by its qualified name to run the base step directly; an unqualified call would come
    // back into this method. If the deduction throws, this line is not reached and nothing is
    // purchased.
    PurchaseCommand::Process();
}

void Common::PurchaseExchangeCommand::Describe(sys::TypeBuilder<PurchaseExchangeCommand>& t) {
    Named(t, "PurchaseExchangeCommand").Base<PurchaseCommand>();
    t.Field("id", &PurchaseExchangeCommand::id);
}

void Common::PurchaseIapCommand::Describe(sys::TypeBuilder<PurchaseIapCommand>& t) {
    Named(t, "PurchaseIapCommand").Base<PurchaseCommand>();
    t.Field("receipt", &PurchaseIapCommand::receipt);
    // The receipt is part of the written data, while the iap value is kept for use on this side
    // and marked Ignore.
    t.Field("iap", &PurchaseIapCommand::iap).Ignore();
}

void Common::RegisterPushNotificationCommand::Describe(sys::TypeBuilder<RegisterPushNotificationCommand>& t) {
    Named(t, "RegisterPushNotificationCommand").Base<GameCommand>();
    t.Field("pushToken", &RegisterPushNotificationCommand::pushToken);
}

void Common::PurchaseOfferCommand::Process() { Rules().PurchaseOffer(ActionOf<PurchaseOfferAction>(this)); }

void Common::PurchaseOfferCommand::Describe(sys::TypeBuilder<PurchaseOfferCommand>& t) {
    Named(t, "PurchaseOfferCommand").Base<GameCommand>();
    // Kept out of the written data here, in contrast to ReserveOfferCommand, which describes its
    // offerId as an ordinary field. PurchaseIapOfferCommand inherits this and adds the receipt.
    t.Field("offerId", &PurchaseOfferCommand::offerId).Ignore();
}

void Common::PurchaseIapOfferCommand::Describe(sys::TypeBuilder<PurchaseIapOfferCommand>& t) {
    Named(t, "PurchaseIapOfferCommand").Base<PurchaseOfferCommand>();
    t.Field("receipt", &PurchaseIapOfferCommand::receipt);
}

void Common::ReserveOfferCommand::Describe(sys::TypeBuilder<ReserveOfferCommand>& t) {
    Named(t, "ReserveOfferCommand").Base<GameCommand>();
    t.Field("offerId", &ReserveOfferCommand::offerId);
}

void Common::RefreshDailyCardsCommand::Describe(sys::TypeBuilder<RefreshDailyCardsCommand>& t) {
    Named(t, "RefreshDailyCardsCommand").Base<GameCommand>();
}

// ---- events, prizes, achievements, challenges and missions ----

void Common::RepairEventJunctionCommand::Process() { Rules().RepairEventJunction(ActionOf<RepairEventJunctionAction>(this)); }

void Common::RepairEventJunctionCommand::Describe(sys::TypeBuilder<RepairEventJunctionCommand>& t) {
    Named(t, "RepairEventJunctionCommand").Base<GameCommand>();
}

void Common::SpeedUpEventJunctionCommand::Process() {
    throw sys::NotImplementedException("Speeding up an event junction is not implemented");
}

void Common::SpeedUpEventJunctionCommand::Describe(sys::TypeBuilder<SpeedUpEventJunctionCommand>& t) {
    Named(t, "SpeedUpEventJunctionCommand").Base<GameCommand>();
}

// Adds the claimant's details to the prize id held by PremiumPrizeCommand.
void Common::ClaimPremiumPrizeCommand::Describe(sys::TypeBuilder<ClaimPremiumPrizeCommand>& t) {
    Named(t, "ClaimPremiumPrizeCommand").Base<PremiumPrizeCommand>();
    t.Field("email", &ClaimPremiumPrizeCommand::email);
    t.Field("underage", &ClaimPremiumPrizeCommand::underage);
}

// The expired flag travels beside the prize id from the base.
void Common::RejectPremiumPrizeCommand::Describe(sys::TypeBuilder<RejectPremiumPrizeCommand>& t) {
    Named(t, "RejectPremiumPrizeCommand").Base<PremiumPrizeCommand>();
    t.Field("expired", &RejectPremiumPrizeCommand::expired);
}

void Common::ClaimAchievementCommand::Process() { Rules().ClaimAchievement(ActionOf<ClaimAchievmentAction>(this)); }

void Common::ClaimAchievementCommand::Describe(sys::TypeBuilder<ClaimAchievementCommand>& t) {
    Named(t, "ClaimAchievementCommand").Base<GameCommand>();
    t.Field("achievementType", &ClaimAchievementCommand::achievementType);
    t.Field("type", &ClaimAchievementCommand::type);
}

void Common::ClaimChallengeCommand::Process() { Rules().ClaimChallenge(ActionOf<ClaimChallengeAction>(this)); }

void Common::ClaimChallengeCommand::Describe(sys::TypeBuilder<ClaimChallengeCommand>& t) {
    Named(t, "ClaimChallengeCommand").Base<GameCommand>();
    t.Field("challengeId", &ClaimChallengeCommand::challengeId);
}

void Common::SetChallengeCommand::Process() { Rules().SetChallenge(ActionOf<SetChallengeAction>(this)); }

void Common::SetChallengeCommand::Describe(sys::TypeBuilder<SetChallengeCommand>& t) {
    Named(t, "SetChallengeCommand").Base<BaseSetChallengeCommand>();
}

void Common::SetEventChallengeCommand::Process() { Rules().SetEventChallenge(ActionOf<SetEventChallengeAction>(this)); }

// Ties the inherited challenge ids to one event.
void Common::SetEventChallengeCommand::Describe(sys::TypeBuilder<SetEventChallengeCommand>& t) {
    Named(t, "SetEventChallengeCommand").Base<BaseSetChallengeCommand>();
    t.Field("eventId", &SetEventChallengeCommand::eventId);
}

// Moves the player on to the next mission and then pays out the reward for the finished one.
void Common::MissionCompleteCommand::Process() {
    Common& rules = Rules();
    const auto& own = rules.OriginalPlayerProfile();
    // Checked before anything is changed, so a session without a profile fails with neither the
    // mission advanced nor a reward given.
    if (!own) throw sys::InvalidOperationException("The session has no player profile");
    // Written straight to the session's original profile, with no action in between. It happens
    // before the reward, so the next mission is already current when AddMetaCurrency runs.
    own->currentMissionId = nextMissionId;
    rules.AddMetaCurrency(Self<GameCommand>(), rewardType, rewardAmount, false);
}

void Common::MissionCompleteCommand::Describe(sys::TypeBuilder<MissionCompleteCommand>& t) {
    Named(t, "MissionCompleteCommand").Base<GameCommand>();
    // The written keys use underscores, unlike most commands, and are set by hand; the spelling of
    // the member does not affect them.
    t.Field("currentMisssionId", &MissionCompleteCommand::currentMisssionId).Name("mission_id");
    t.Field("nextMissionId", &MissionCompleteCommand::nextMissionId).Name("next_mission_id");
    // The reward's type and amount are used by Process alone and are marked Ignore, so the written
    // data names the two missions but not the reward.
    t.Field("rewardType", &MissionCompleteCommand::rewardType).Ignore();
    t.Field("rewardAmount", &MissionCompleteCommand::rewardAmount).Ignore();
}

void Common::GetLeagueCommand::Describe(sys::TypeBuilder<GetLeagueCommand>& t) { Named(t, "GetLeagueCommand").Base<GameCommand>(); }

void Common::GetGlobalLeagueCommand::Describe(sys::TypeBuilder<GetGlobalLeagueCommand>& t) {
    Named(t, "GetGlobalLeagueCommand").Base<GameCommand>();
}

// ---- friends ----

void Common::VisitFriendCommand::Describe(sys::TypeBuilder<VisitFriendCommand>& t) {
    Named(t, "VisitFriendCommand").Base<GameCommand>();
    t.Field("friendId", &VisitFriendCommand::friendId);
}

void Common::ReceivedGiftCommand::Describe(sys::TypeBuilder<ReceivedGiftCommand>& t) {
    Named(t, "ReceivedGiftCommand").Base<GameCommand>();
    t.Field("friendId", &ReceivedGiftCommand::friendId);
}

// ---- player counters ----

Common::GameCommand::QueryParameterList Common::GetPlayerCounterCommand::QueryParameters() const {
    QueryParameterList query;
    query.Add({"name", name});
    return query;
}

void Common::GetPlayerCounterCommand::Describe(sys::TypeBuilder<GetPlayerCounterCommand>& t) {
    Named(t, "GetPlayerCounterCommand").Base<GameCommand>();
    // Already carried by QueryParameters, so it is marked Ignore and not written a second time.
    t.Field("name", &GetPlayerCounterCommand::name).Ignore();
}

// Sends the same parameters as the decrement command; the two are told apart by their type.
Common::GameCommand::QueryParameterList Common::IncrementPlayerCounterCommand::QueryParameters() const {
    return NameAndAmount(name, amount);
}

void Common::IncrementPlayerCounterCommand::Describe(sys::TypeBuilder<IncrementPlayerCounterCommand>& t) {
    Named(t, "IncrementPlayerCounterCommand").Base<GameCommand>();
    t.Field("name", &IncrementPlayerCounterCommand::name).Ignore();
    t.Field("amount", &IncrementPlayerCounterCommand::amount).Ignore();
}

// The amount is passed on as it stands and is not negated: a decrement by 2 sends amount=2.
Common::GameCommand::QueryParameterList Common::DecrementPlayerCounterCommand::QueryParameters() const {
    return NameAndAmount(name, amount);
}

void Common::DecrementPlayerCounterCommand::Describe(sys::TypeBuilder<DecrementPlayerCounterCommand>& t) {
    Named(t, "DecrementPlayerCounterCommand").Base<GameCommand>();
    // Name and amount travel in the query, as for the increment command, and so are marked Ignore
    // here.
    t.Field("name", &DecrementPlayerCounterCommand::name).Ignore();
    t.Field("amount", &DecrementPlayerCounterCommand::amount).Ignore();
}

void Common::GetMultiplePlayerCountersCommand::Describe(sys::TypeBuilder<GetMultiplePlayerCountersCommand>& t) {
    Named(t, "GetMultiplePlayerCountersCommand").Base<GameCommand>();
}

// The one registered name here without the "Command" ending. It follows the class name and has to
// stay that way for data that refers to it.
void Common::DeleteZeroMultiplePlayerCounters::Describe(sys::TypeBuilder<DeleteZeroMultiplePlayerCounters>& t) {
    Named(t, "DeleteZeroMultiplePlayerCounters").Base<GameCommand>();
}

// ---- debug validation ----

void Common::ValidateCommand::Describe(sys::TypeBuilder<ValidateCommand>& t) {
    Named(t, "ValidateCommand").Base<GameCommand>();
    t.Field("previousEndpoint", &ValidateCommand::previousEndpoint);
    t.Field("profile", &ValidateCommand::profile);
}

}  // namespace Fennmoor
