// The game command set on the wire: each command's resource, method, query parameters and body as
// the backend client writes it, and which rules operation its processing calls with what. The
// rules' change steps are replaced by a recording double, so these tests see only the commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/network/RizArozarManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/session/test_support.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Quorvale::Networking::RequestMethod;
using Command = Common::GameCommand;

// Every change step the commands reach records what it was given and changes nothing.
class RecordingRules : public RulesSession {
public:
    // One line per change step, in the order the steps ran. A test compares the whole vector, so
    // an additional, absent or reordered step fails it as surely as a differing argument does.
    std::vector<std::string> calls;
    // Bare addresses, kept for identity comparison and never dereferenced. They own nothing, so a
    // test must keep its command alive until it has compared them. Actions without a Command
    // member add no entry, so this can be shorter than calls and the two can't be matched up by
    // index.
    std::vector<const void*> commands;  // the action's Command, where it has one

protected:
    // All the overrides below end here. The override formats the text from its action's fields,
    // and this adds the line and, where there is one, the address of the command.
    template <class A>
    void Note(const std::string& line, const A& action) {
        calls.push_back(line);
        // The requires expression is tested for each action type at compile time. For a type
        // without a Command member the branch is discarded and not instantiated, so one template
        // serves both kinds. Where the member exists it must be a smart pointer, since get() is
        // called on it.
        if constexpr (requires { action->Command; }) commands.push_back(action->Command.get());
    }
    // Most overrides record just the operation's name, because the address of the held command is
    // enough to show that the right data arrived. Only steps whose arguments are checked one by
    // one add values to the line. Changing any of these texts means changing the expected calls in
    // the processing test as well.
    void ChangeAddBuilding(const Ref<AddBuildingAction>& a) override { Note("AddBuilding", a); }
    void ChangeUpgradeBuilding(const Ref<UpgradeBuildingAction>& a) override { Note("UpgradeBuilding", a); }
    void ChangeUpgradeInventory(const Ref<UpgradeInventoryAction>& a) override { Note("UpgradeInventory", a); }
    // Junction and location are written out, so the DemolishBuilding case with junction 1 and
    // location 3 gives "StoreBuilding 1 3". The suffix appears only when Swap is set, so that
    // expected text also proves that the command leaves Swap off.
    void ChangeStoreBuilding(const Ref<DemolishBuildingAction>& a) override {
        Note("StoreBuilding " + std::to_string(a->JunctionId) + " " + std::to_string(a->Location) + (a->Swap ? " swap" : ""), a);
    }
    void ChangeMoveBuilding(const Ref<MoveBuildingAction>& a) override { Note("MoveBuilding", a); }
    void ChangeStartBuildingProduction(const Ref<StartBuildingProductionAction>& a) override { Note("StartBuildingProduction", a); }
    void ChangeFinishBuildingProduction(const Ref<FinishBuildingProductionAction>& a) override { Note("FinishBuildingProduction", a); }
    // Writes id, amount and bonus in that order: the GameComplete case with id 3, collected 40 and
    // bonusCollected 5 gives "CollectJunction 3 40 5". The percentage of 80 set in the same case
    // does not show up in the line.
    void ChangeCollectJunction(const Ref<CollectJunctionAction>& a) override {
        Note("CollectJunction " + std::to_string(a->Id) + " " + std::to_string(a->Amount) + " " + std::to_string(a->BonusCollected), a);
    }
    // Amount and EventAmount are written separately, because the command fills both from its
    // single eventCollected: 12 collected with a bonus of 3 gives "EventCollectJunction 12 12 3".
    void ChangeEventCollectJunction(const Ref<EventCollectJunctionAction>& a) override {
        Note("EventCollectJunction " + std::to_string(a->Amount) + " " + std::to_string(a->EventAmount) + " " +
                 std::to_string(a->BonusCollected),
             a);
    }
    void ChangeAddDecoration(const Ref<AddDecorationAction>& a) override { Note("AddDecoration", a); }
    void ChangeMoveDecoration(const Ref<MoveDecorationAction>& a) override { Note("MoveDecoration", a); }
    void ChangeStoreDecoration(const Ref<DemolishDecorationAction>& a) override { Note("StoreDecoration", a); }
    // The price is part of the line, so the case with hardCost 30 expects "PurchaseDecoration hard
    // 30". This shows that the cost reaches the action itself and not just the command it holds.
    void ChangePurchaseDecoration(const Ref<PurchaseDecorationAction>& a) override {
        Note("PurchaseDecoration hard " + std::to_string(a->hard), a);
    }
    void ChangeOpenChest(const Ref<OpenChestAction>& a) override { Note("OpenChest", a); }
    void ChangeOpenEventChest(const Ref<OpenEventChestAction>& a) override { Note("OpenEventChest", a); }
    void ChangePurchaseChest(const Ref<PurchaseChestAction>& a) override { Note("PurchaseChest", a); }
    void ChangeCollectRetentionChest(const Ref<CollectRetentionChestAction>& a) override { Note("CollectRetentionChest", a); }
    void ChangePurchaseCard(const Ref<PurchaseCardAction>& a) override { Note("PurchaseCard", a); }
    // Id() is asked through the held command, so Command must not be null here. The line shows
    // which product each kind of purchase names: "exchange1" for the exchange, and "coins_small"
    // for the in-app purchase, where it is the iap field and not the receipt.
    void ChangePurchase(const Ref<PurchaseAction>& a) override { Note("Purchase " + a->Command->Id(), a); }
    void ChangeDeductExchange(const Ref<DeductExchangeAction>& a) override { Note("DeductExchange", a); }
    void ChangePurchaseOffer(const Ref<PurchaseOfferAction>& a) override { Note("PurchaseOffer", a); }
    void ChangeAddJunction(const Ref<AddJunctionAction>& a) override { Note("AddJunction", a); }
    void ChangeRepairEventJunction(const Ref<RepairEventJunctionAction>& a) override { Note("RepairEventJunction", a); }
    // Claiming and rejecting a prize both arrive at this step, so the two cases expect the same
    // line and differ only in the command held.
    void ChangeRemovePremiumPrize(const Ref<RemovePremiumPrizeAction>& a) override { Note("RemovePremiumPrize", a); }
    void ChangeSetChallenge(const Ref<SetChallengeAction>& a) override { Note("SetChallenge", a); }
    void ChangeSetEventChallenge(const Ref<SetEventChallengeAction>& a) override { Note("SetEventChallenge", a); }
    // One line per challenge with its count. A finished game with two daily challenges therefore
    // records two of these, such as "CompleteChallenge drive 2" and "CompleteChallenge arrive 1".
    void ChangeCompleteChallenge(const Ref<CompleteChallengeAction>& a) override {
        Note("CompleteChallenge " + a->Id + " " + std::to_string(a->Amount), a);
    }
    void ChangeClaimChallenge(const Ref<ClaimChallengeAction>& a) override { Note("ClaimChallenge", a); }
    void ChangeClaimAchievement(const Ref<ClaimAchievmentAction>& a) override { Note("ClaimAchievement", a); }
    void ChangeNameCity(const Ref<NameCityAction>& a) override { Note("NameCity", a); }
};

// Fixture that swaps the rules session for the recording double and gives it the same town and the
// same time in each test. Commands must come from Make, which ties them to this session; that is
// how Process() ends up in the recorder.
class CommandsTest : public RulesFrameTest {
protected:
    void SetUp() override {
        // This override hides the base SetUp from the framework, so the base has to be called by
        // hand, and before anything below relies on what it prepares.
        RulesFrameTest::SetUp();
        std::shared_ptr<CommandSessionManager::IApplicationCommandSession> created;
        std::shared_ptr<CommandSessionManager::ISessionAccessor> accessor;
        // The session type is chosen by the template argument, but the result comes back through
        // interface pointers, which is why both variables are declared with the interface types.
        sessions->AcquireSession<RecordingRules>(&sender, created, accessor);
        // Gets the concrete type back from the interface. A session of another type would give
        // null, and the assertion after it then ends SetUp with a fatal failure, so the test body
        // does not run with a null rules pointer.
        rules = std::dynamic_pointer_cast<RecordingRules>(created);
        ASSERT_TRUE(rules);
        rules->SetDataManager(session->GetDataManager());
        // A frozen clock makes the time header predictable: the framing test expects exactly this
        // number as text, "1700000000".
        rules->SetClock([] { return std::int64_t{1'700'000'000}; });
        // Gives the session a profile of its own to work on. The currency tests depend on its
        // balances: they add up only if the town starts with 100 soft and 5 hard.
        rules->SetOriginalPlayerProfile(Town());
    }

public:
    // Creates a command on the recording session and then lets the caller set its fields. T can't
    // be deduced from a lambda, so callers name it, and their generic lambdas then receive a T&.
    // It is public because the tables' free-standing lambdas call it from outside the class.
    template <class T>
    std::shared_ptr<T> Make(const std::function<void(T&)>& fill = {}) {
        auto command = rules->CreateCommand<T>();
        // The default argument is an empty function, and calling that would throw
        // std::bad_function_call. Without a filler the command keeps its default field values.
        if (fill) fill(*command);
        return command;
    }

    // Shared by all cases of one test, so a test that runs several commands must clear the
    // recorded calls between them.
    std::shared_ptr<RecordingRules> rules;
};

// The body as the backend client writes it.
std::string Body(const std::shared_ptr<Command>& command) {
    // Converts to the message interface first, so that the Any is built from an ISessionMessage
    // pointer and not from a Command pointer. The fields of the concrete command still appear in
    // the text, as the expected bodies show.
    std::shared_ptr<Quorvale::Networking::ISessionMessage> message = command;
    return Quorvale::RizArozar::JsonSerialiser().Serialise(sys::Any(message));
}

// Joins the parameters as name=value with "&" between them, in the order the command yields them,
// and gives an empty string when there are none. Nothing is escaped or merged: two parameters
// called name with values a and b become "name=a&name=b".
std::string Query(const Command& command) {
    std::string text;
    for (const auto& [name, value] : command.QueryParameters()) text += (text.empty() ? "" : "&") + name + "=" + value;
    return text;
}

// One row of the wire table: how to build a command and what its request must look like. The same
// rows also feed the processing test, which picks them by name through Wire.
struct WireCase {
    // Shown in failure messages and used as the lookup key in Wire, so it must be unique: a second
    // row with the same name would never be found there.
    const char* name;
    // Builds a new command on the fixture it is handed, so no command or session outlives its test
    // inside the table.
    std::function<std::shared_ptr<Command>(CommandsTest&)> make;
    std::string resource;
    RequestMethod method;
    // Compared as exact text, so member order, number format and the absence of spaces all count.
    // A command without body fields is expected to write "{}" and not an empty string.
    std::string body;
    std::string query;
    // Whether ValidateSendMessage may follow this command with a ValidateCommand. The last test
    // shows both sides: AddBuilding gets one and GameComplete does not.
    bool canValidate;
};

using C = Common;

// The table is built on the first call and then shared by all tests in the process. That works
// because the lambdas capture nothing and take the fixture as a parameter; a lambda that captured
// a fixture would be left with a dangling reference once its test ended.
const std::vector<WireCase>& WireCases() {
    // Several rows pin down a property of the serialiser as well. The friend id 9007199254740993
    // is 2^53 + 1, which a double can't hold, so it must be written as an integer. The quotes in
    // the city name must be escaped, an unset chest is written as null, and the achievement's enum
    // value as the number 2. Other rows set fields that must stay out of the body, such as
    // softAmount and hardCost for the cash van, or iap beside the receipt.
    static const std::vector<WireCase> cases = {
        {"AddBuilding", [](CommandsTest& t) { return t.Make<C::AddBuildingCommand>([](auto& c) { c.type = "bakery"; c.junctionId = 2; c.location = 5; }); },
         "add-building", RequestMethod::Post, R"({"type":"bakery","junctionId":2,"location":5})", "", true},
        {"MoveBuilding", [](CommandsTest& t) { return t.Make<C::MoveBuildingCommand>([](auto& c) { c.fromJunctionId = 1; c.fromLocation = 2; c.toJunctionId = 3; c.toLocation = 4; }); },
         "move-building", RequestMethod::Put, R"({"fromJunctionId":1,"fromLocation":2,"toJunctionId":3,"toLocation":4})", "", true},
        {"UpgradeBuilding", [](CommandsTest& t) { return t.Make<C::UpgradeBuildingCommand>([](auto& c) { c.junctionId = 1; c.location = 0; }); },
         "upgrade-building", RequestMethod::Put, R"({"junctionId":1,"location":0})", "", true},
        {"DemolishBuilding", [](CommandsTest& t) { return t.Make<C::DemolishBuildingCommand>([](auto& c) { c.junctionId = 1; c.location = 3; }); },
         "store-building", RequestMethod::Post, R"({"junctionId":1,"location":3})", "", true},
        {"UpgradeInventory", [](CommandsTest& t) { return t.Make<C::UpgradeInventoryCommand>([](auto& c) { c.type = "motel"; }); },
         "upgrade-inventory", RequestMethod::Put, R"({"type":"motel"})", "", true},
        {"StartBuildingProduction", [](CommandsTest& t) { return t.Make<C::StartBuildingProductionCommand>([](auto& c) { c.junctionId = 0; c.location = 1; c.productionId = "bread"; }); },
         "add-production", RequestMethod::Post, R"({"junctionId":0,"location":1,"productionId":"bread"})", "", true},
        {"FinishBuildingProduction", [](CommandsTest& t) { return t.Make<C::FinishBuildingProductionCommand>([](auto& c) { c.junctionId = 0; c.location = 1; }); },
         "finish-production", RequestMethod::Post, R"({"junctionId":0,"location":1})", "", true},
        {"AddDecoration", [](CommandsTest& t) { return t.Make<C::AddDecorationCommand>([](auto& c) { c.decorationId = "bench"; c.x = 3; c.y = 4; c.r = 90; }); },
         "add-decoration", RequestMethod::Post, R"({"decorationId":"bench","x":3,"y":4,"r":90})", "", true},
        {"MoveDecoration", [](CommandsTest& t) { return t.Make<C::MoveDecorationCommand>([](auto& c) { c.decoration = std::make_shared<Profile::Decoration>(); c.decoration->decorationId = "bench"; c.decoration->x = 5; c.decoration->y = 6; c.decoration->r = 180; c.x = 3; c.y = 4; }); },
         "update-decoration", RequestMethod::Post, R"({"decoration":{"x":5,"y":6,"r":180,"decorationId":"bench"},"x":3,"y":4})", "", true},
        {"DemolishDecoration", [](CommandsTest& t) { return t.Make<C::DemolishDecorationCommand>([](auto& c) { Profile::Coordinate at; at.x = 7; at.z = 8; at.valid = true; c.decorations.push_back(at); }); },
         "demolish-decoration", RequestMethod::Post, R"({"decorations":[{"x":7,"z":8,"valid":true}]})", "", true},
        {"PurchaseDecoration", [](CommandsTest& t) { return t.Make<C::PurchaseDecorationCommand>([](auto& c) { c.decorationId = "bench"; c.amount = 2; c.hardCost = 30; }); },
         "purchase-decoration", RequestMethod::Post, R"({"decorationId":"bench","amount":2,"hardCost":30})", "", true},
        {"AddJunction", [](CommandsTest& t) { return t.Make<C::AddJunctionCommand>([](auto& c) { c.id = 4; }); },
         "add-junction", RequestMethod::Post, R"({"id":4})", "", true},
        {"NameCity", [](CommandsTest& t) { return t.Make<C::NameCityCommand>([](auto& c) { c.cityName = "Marsh \"End\""; }); },
         "name-city", RequestMethod::Post, R"({"cityName":"Marsh \"End\""})", "", true},
        {"JunctionGameStart", [](CommandsTest& t) { return t.Make<C::JunctionGameStartCommand>([](auto& c) { c.id = 3; }); },
         "game-start", RequestMethod::Post, R"({"id":3})", "", true},
        {"EventGameStart", [](CommandsTest& t) { return t.Make<C::EventGameStartCommand>(); },
         "event-game-start", RequestMethod::Post, "{}", "", true},
        {"GameComplete", [](CommandsTest& t) { return t.Make<C::GameCompleteCommand>([](auto& c) { c.id = 3; c.collected = 40; c.collectedPercentage = 80; c.bonusCollected = 5; c.dailyChallenges.Add("drive", 2); c.dailyChallenges.Add("arrive", 1); }); },
         "game-complete", RequestMethod::Post, R"({"id":3,"collected":40,"collectedPercentage":80,"bonusCollected":5,"dailyChallenges":{"drive":2,"arrive":1}})", "", false},
        {"ExtendedGameCompleteWithoutChest", [](CommandsTest& t) { return t.Make<C::ExtendedGameCompleteCommand>([](auto& c) { c.id = 1; }); },
         "game-complete", RequestMethod::Post, R"({"id":1,"collected":0,"collectedPercentage":0,"bonusCollected":0,"dailyChallenges":{},"chest":null})", "", false},
        {"ExtendedGameCompleteWithChest", [](CommandsTest& t) { return t.Make<C::ExtendedGameCompleteCommand>([](auto& c) { c.id = 1; c.chest = std::make_shared<Profile::Chest>(); c.chest->cardMap = std::make_shared<Profile::CardCounts>(); c.chest->cardMap->Add("motel", 2); c.chest->packId = "bronzepack"; c.chest->duration = 600; }); },
         "game-complete", RequestMethod::Post, R"({"id":1,"collected":0,"collectedPercentage":0,"bonusCollected":0,"dailyChallenges":{},"chest":{"cardMap":{"motel":2},"packId":"bronzepack","duration":600,"openTime":0}})", "", false},
        {"EventGameComplete", [](CommandsTest& t) { return t.Make<C::EventGameCompleteCommand>([](auto& c) { c.eventCollected = 12; c.flawless = true; c.bonusCollected = 3; }); },
         "event-game-complete", RequestMethod::Post, R"({"eventCollected":12,"flawless":true,"bonusCollected":3,"dailyChallenges":{}})", "", false},
        {"BuyCashVan", [](CommandsTest& t) { return t.Make<C::BuyCashVanCommand>([](auto& c) { c.softAmount = 500; c.hardCost = 4; }); },
         "buy-cash-van", RequestMethod::Get, "{}", "", true},
        {"OpenChest", [](CommandsTest& t) { return t.Make<C::OpenChestCommand>([](auto& c) { c.index = 2; c.instant = true; }); },
         "open-chest", RequestMethod::Post, R"({"index":2,"instant":true})", "", true},
        {"OpenEventChest", [](CommandsTest& t) { return t.Make<C::OpenEventChestCommand>([](auto& c) { c.index = 1; }); },
         "open-event-chest", RequestMethod::Post, R"({"index":1})", "", true},
        {"CollectRetentionChest", [](CommandsTest& t) { return t.Make<C::CollectRetentionChestCommand>(); },
         "open-daily-chest", RequestMethod::Get, "{}", "", true},
        {"PurchaseChest", [](CommandsTest& t) { return t.Make<C::PurchaseChestCommand>([](auto& c) { c.identifier = "goldchest"; }); },
         "purchase-chest", RequestMethod::Post, R"({"id":"goldchest"})", "", false},
        {"PurchaseCard", [](CommandsTest& t) { return t.Make<C::PurchaseCardCommand>([](auto& c) { c.identifier = "motel"; c.amount = 3; }); },
         "purchase-card", RequestMethod::Post, R"({"cardId":"motel","amount":3})", "", true},
        {"PurchaseExchange", [](CommandsTest& t) { return t.Make<C::PurchaseExchangeCommand>([](auto& c) { c.id = "exchange1"; }); },
         "purchase-exchange", RequestMethod::Post, R"({"id":"exchange1"})", "", true},
        {"PurchaseIap", [](CommandsTest& t) { return t.Make<C::PurchaseIapCommand>([](auto& c) { c.receipt = "r-1"; c.iap = "coins_small"; }); },
         "purchase-iap", RequestMethod::Post, R"({"receipt":"r-1"})", "", true},
        {"PurchaseOffer", [](CommandsTest& t) { return t.Make<C::PurchaseOfferCommand>([](auto& c) { c.offerId = "offer1"; }); },
         "purchase-offer", RequestMethod::Post, "{}", "", true},
        {"PurchaseIapOffer", [](CommandsTest& t) { return t.Make<C::PurchaseIapOfferCommand>([](auto& c) { c.offerId = "offer1"; c.receipt = "r-2"; }); },
         "purchase-iap", RequestMethod::Post, R"({"receipt":"r-2"})", "", true},
        {"ReserveOffer", [](CommandsTest& t) { return t.Make<C::ReserveOfferCommand>([](auto& c) { c.offerId = "offer1"; }); },
         "offers/reservations", RequestMethod::Post, R"({"offerId":"offer1"})", "", true},
        {"RefreshDailyCards", [](CommandsTest& t) { return t.Make<C::RefreshDailyCardsCommand>(); },
         "refresh-daily-cards", RequestMethod::Get, "{}", "", false},
        {"RepairEventJunction", [](CommandsTest& t) { return t.Make<C::RepairEventJunctionCommand>(); },
         "repair-event-junction", RequestMethod::Put, "{}", "", true},
        {"SpeedUpEventJunction", [](CommandsTest& t) { return t.Make<C::SpeedUpEventJunctionCommand>(); },
         "speed-up-event-junction", RequestMethod::Put, "{}", "", true},
        {"ClaimPremiumPrize", [](CommandsTest& t) { return t.Make<C::ClaimPremiumPrizeCommand>([](auto& c) { c.id = "bike"; c.email = "ada@example.org"; c.underage = false; }); },
         "claim-event-premium-prize", RequestMethod::Post, R"({"id":"bike","email":"ada@example.org","underage":false})", "", true},
        {"RejectPremiumPrize", [](CommandsTest& t) { return t.Make<C::RejectPremiumPrizeCommand>([](auto& c) { c.id = "bike"; c.expired = true; }); },
         "prize/ignore", RequestMethod::Post, R"({"id":"bike","expired":true})", "", true},
        {"ClaimAchievement", [](CommandsTest& t) { return t.Make<C::ClaimAchievementCommand>([](auto& c) { c.achievementType = "Fennmoor"; c.type = AchievementType::Fennmoor; }); },
         "claim-achievement", RequestMethod::Post, R"({"achievementType":"Fennmoor","type":2})", "", true},
        {"ClaimChallenge", [](CommandsTest& t) { return t.Make<C::ClaimChallengeCommand>([](auto& c) { c.challengeId = "drive"; }); },
         "claim-challenge", RequestMethod::Post, R"({"challengeId":"drive"})", "", true},
        {"SetChallenge", [](CommandsTest& t) { return t.Make<C::SetChallengeCommand>([](auto& c) { c.challengeIds = {"a", "b"}; }); },
         "set-daily-challenges", RequestMethod::Post, R"({"challengeIds":["a","b"]})", "", true},
        {"SetEventChallenge", [](CommandsTest& t) { return t.Make<C::SetEventChallengeCommand>([](auto& c) { c.challengeIds = {"a"}; c.eventId = "spring"; }); },
         "set-event-daily-challenges", RequestMethod::Post, R"({"challengeIds":["a"],"eventId":"spring"})", "", true},
        {"MissionComplete", [](CommandsTest& t) { return t.Make<C::MissionCompleteCommand>([](auto& c) { c.currentMisssionId = "m1"; c.nextMissionId = "m2"; c.rewardType = "soft"; c.rewardAmount = 10; }); },
         "missions/complete", RequestMethod::Post, R"({"mission_id":"m1","next_mission_id":"m2"})", "", false},
        {"GetLeague", [](CommandsTest& t) { return t.Make<C::GetLeagueCommand>(); },
         "get-league-information", RequestMethod::Get, "{}", "", true},
        {"GetGlobalLeague", [](CommandsTest& t) { return t.Make<C::GetGlobalLeagueCommand>(); },
         "get-event-global-leaderboard", RequestMethod::Get, "{}", "", true},
        {"VisitFriend", [](CommandsTest& t) { return t.Make<C::VisitFriendCommand>([](auto& c) { c.friendId = 9'007'199'254'740'993; }); },
         "visit", RequestMethod::Post, R"({"friendId":9007199254740993})", "", true},
        {"ReceivedGift", [](CommandsTest& t) { return t.Make<C::ReceivedGiftCommand>([](auto& c) { c.friendId = 42; }); },
         "friend-town-chest", RequestMethod::Post, R"({"friendId":42})", "", false},
        {"GetPlayerCounter", [](CommandsTest& t) { return t.Make<C::GetPlayerCounterCommand>([](auto& c) { c.name = "towns"; }); },
         "counters", RequestMethod::Get, "{}", "name=towns", false},
        {"IncrementPlayerCounter", [](CommandsTest& t) { return t.Make<C::IncrementPlayerCounterCommand>([](auto& c) { c.name = "towns"; c.amount = 3; }); },
         "counters", RequestMethod::Post, "{}", "name=towns&amount=3", false},
        {"DecrementPlayerCounter", [](CommandsTest& t) { return t.Make<C::DecrementPlayerCounterCommand>([](auto& c) { c.name = "towns"; c.amount = -2; }); },
         "counters", RequestMethod::Delete, "{}", "name=towns&amount=-2", false},
        {"GetMultiplePlayerCounters", [](CommandsTest& t) { return t.Make<C::GetMultiplePlayerCountersCommand>([](auto& c) { c.counterParameters.Add({"name", "a"}); c.counterParameters.Add({"name", "b"}); }); },
         "counters/multi", RequestMethod::Get, "{}", "name=a&name=b", false},
        {"DeleteZeroMultiplePlayerCounters", [](CommandsTest& t) { return t.Make<C::DeleteZeroMultiplePlayerCounters>([](auto& c) { c.counterParameters.Add({"name", "a"}); }); },
         "counters/delete-multi", RequestMethod::Get, "{}", "name=a", false},
        {"Validate", [](CommandsTest& t) { return t.Make<C::ValidateCommand>([](auto& c) { c.previousEndpoint = "add-building"; }); },
         "debug-profile", RequestMethod::Post, R"({"previousEndpoint":"add-building","profile":null})", "", false},
    };
    // Returning a reference is sound because the vector is static and lives on after the call.
    return cases;
}

// Finds a row's builder by name, so that the processing test runs exactly the commands whose wire
// form is checked. It returns a copy of the function, not a built command; the command is made
// later, when the caller has a fixture to pass.
std::function<std::shared_ptr<Command>(CommandsTest&)> Wire(const std::string& name) {
    for (const WireCase& c : WireCases()) {
        if (c.name == name) return c.make;
    }
    // A mistyped name fails loudly here, while the case table is still being built. Returning an
    // empty function instead would only fail later, at the call, and without saying which name was
    // meant.
    throw std::out_of_range("no wire case " + name);
}

TEST_F(CommandsTest, EveryCommandFramesItsRequestAndWritesItsBodyExactly) {
    for (const WireCase& c : WireCases()) {
        // Adds the row's name to each failure below. Without it, a failed comparison inside the
        // loop would not tell which command it belongs to.
        SCOPED_TRACE(c.name);
        auto command = c.make(*this);
        EXPECT_EQ(command->Resource(), c.resource);
        EXPECT_EQ(command->Method(), c.method);
        EXPECT_EQ(Body(command), c.body);
        EXPECT_EQ(Query(*command), c.query);
        EXPECT_EQ(command->CanValidate(), c.canValidate);
        // Holds for every row, so a command with another mode can't join the table; the push
        // registration has its own test for that reason.
        EXPECT_EQ(command->CommandMode(), Command::Mode::Normal);
        const auto headers = command->Headers();
        // Exactly one header, checked before it is looked up. Being an ASSERT, this ends the whole
        // test at the first row that breaks it, while the EXPECT checks let the remaining rows
        // run.
        ASSERT_EQ(headers.Count(), 1);
        EXPECT_EQ(headers["X-Client-Time"], "1700000000");
    }
}

// The push registration is the authentication service's request: no session time header at all.
TEST_F(CommandsTest, ThePushRegistrationGoesToTheAuthenticationServiceWithoutHeaders) {
    // Tested apart from the table, whose loop demands Normal mode and one header from each row.
    // This command has Authentication mode and no headers.
    auto command = Make<C::RegisterPushNotificationCommand>([](auto& c) { c.pushToken = "tok-1"; });
    EXPECT_EQ(command->Resource(), "push-notifications/register-push-token");
    EXPECT_EQ(command->Method(), RequestMethod::Post);
    EXPECT_EQ(Body(command), R"({"pushToken":"tok-1"})");
    EXPECT_EQ(command->CommandMode(), Command::Mode::Authentication);
    EXPECT_EQ(command->Headers().Count(), 0);
    EXPECT_FALSE(command->CanValidate());
}

TEST_F(CommandsTest, ValidateCommandCarriesTheProfileInItsBody) {
    auto command = Make<C::ValidateCommand>([](auto& c) { c.previousEndpoint = "name-city"; });
    // The table's Validate row leaves profile unset and expects null in the body; here a real town
    // is attached, to show that it is written in full as a nested object.
    command->profile = Town();
    const std::string body = Body(command);
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // check: 0 on a match, npos otherwise. Only the opening up to the currency list is compared,
    // and the whole body is printed on failure.
    EXPECT_EQ(body.rfind(R"({"previousEndpoint":"name-city","profile":{"currencyList":[)", 0), 0u) << body;
}

TEST_F(CommandsTest, GameCommandsHaveNoLocalAnswer) {
    auto command = Make<C::AddBuildingCommand>();
    EXPECT_THROW(command->CreateLocalResponse(nullptr), sys::NotImplementedException);
    // EXPECT_THROW checks only the exception's type, so a second call is needed to get at its
    // message. If nothing were thrown the block would pass silently, but the expectation above
    // would already have failed.
    try {
        command->CreateLocalResponse(nullptr);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "This code is not used on Fenn Moor - it is used by other projects.");
    }
}

// Pairs a command with the change steps its Process() must reach. An empty calls list means that
// processing must reach none of the recorded steps.
struct ProcessCase {
    const char* name;
    std::function<std::shared_ptr<Command>(CommandsTest&)> make;
    std::vector<std::string> calls;
    // False skips the identity check and does not claim the opposite. It is used where no step is
    // expected, and where the action is filled from the command's values, as with "StoreBuilding 1
    // 3".
    bool carriesCommand;  // every recorded action holds the command itself
};

TEST_F(CommandsTest, ProcessingCallsTheRulesOperationWithTheCommand) {
    // The order inside a list matters. GameComplete reports its daily challenges, in the order
    // they were added, before it collects the junction, and PurchaseExchange deducts the price
    // before it makes the purchase. Different commands may also share a step: both the plain offer
    // and the in-app offer end in PurchaseOffer.
    const std::vector<ProcessCase> cases = {
        {"AddBuilding", Wire("AddBuilding"), {"AddBuilding"}, true},
        {"MoveBuilding", Wire("MoveBuilding"), {"MoveBuilding"}, true},
        {"UpgradeBuilding", Wire("UpgradeBuilding"), {"UpgradeBuilding"}, true},
        {"DemolishBuilding", Wire("DemolishBuilding"), {"StoreBuilding 1 3"}, false},
        {"UpgradeInventory", Wire("UpgradeInventory"), {"UpgradeInventory"}, true},
        {"StartBuildingProduction", Wire("StartBuildingProduction"), {"StartBuildingProduction"}, true},
        {"FinishBuildingProduction", Wire("FinishBuildingProduction"), {"FinishBuildingProduction"}, true},
        {"AddDecoration", Wire("AddDecoration"), {"AddDecoration"}, true},
        {"MoveDecoration", Wire("MoveDecoration"), {"MoveDecoration"}, true},
        {"DemolishDecoration", Wire("DemolishDecoration"), {"StoreDecoration"}, true},
        {"PurchaseDecoration", Wire("PurchaseDecoration"), {"PurchaseDecoration hard 30"}, true},
        {"AddJunction", Wire("AddJunction"), {"AddJunction"}, true},
        {"NameCity", Wire("NameCity"), {"NameCity"}, true},
        {"JunctionGameStart", Wire("JunctionGameStart"), {}, false},
        {"GameComplete", Wire("GameComplete"), {"CompleteChallenge drive 2", "CompleteChallenge arrive 1", "CollectJunction 3 40 5"}, false},
        {"EventGameComplete", Wire("EventGameComplete"), {"EventCollectJunction 12 12 3"}, false},
        {"OpenChest", Wire("OpenChest"), {"OpenChest"}, true},
        {"OpenEventChest", Wire("OpenEventChest"), {"OpenEventChest"}, true},
        {"CollectRetentionChest", Wire("CollectRetentionChest"), {"CollectRetentionChest"}, true},
        {"PurchaseChest", Wire("PurchaseChest"), {"PurchaseChest"}, true},
        {"PurchaseCard", Wire("PurchaseCard"), {"PurchaseCard"}, true},
        {"PurchaseExchange", Wire("PurchaseExchange"), {"DeductExchange", "Purchase exchange1"}, true},
        {"PurchaseIap", Wire("PurchaseIap"), {"Purchase coins_small"}, true},
        {"PurchaseOffer", Wire("PurchaseOffer"), {"PurchaseOffer"}, true},
        {"PurchaseIapOffer", Wire("PurchaseIapOffer"), {"PurchaseOffer"}, true},
        {"ReserveOffer", Wire("ReserveOffer"), {}, false},
        {"RepairEventJunction", Wire("RepairEventJunction"), {"RepairEventJunction"}, true},
        {"ClaimPremiumPrize", Wire("ClaimPremiumPrize"), {"RemovePremiumPrize"}, true},
        {"RejectPremiumPrize", Wire("RejectPremiumPrize"), {"RemovePremiumPrize"}, true},
        {"ClaimAchievement", Wire("ClaimAchievement"), {"ClaimAchievement"}, true},
        {"ClaimChallenge", Wire("ClaimChallenge"), {"ClaimChallenge"}, true},
        {"SetChallenge", Wire("SetChallenge"), {"SetChallenge"}, true},
        {"SetEventChallenge", Wire("SetEventChallenge"), {"SetEventChallenge"}, true},
        {"VisitFriend", Wire("VisitFriend"), {}, false},
        {"IncrementPlayerCounter", Wire("IncrementPlayerCounter"), {}, false},
    };
    for (const ProcessCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves all rows, so without these two resets each row would also see the
        // steps of the rows before it.
        rules->calls.clear();
        rules->commands.clear();
        // Held in a local variable until the end of the iteration, so the recorded address still
        // belongs to this command when it is compared.
        auto command = c.make(*this);
        command->Process();
        EXPECT_EQ(rules->calls, c.calls);
        if (c.carriesCommand) {
            // Compares addresses, not contents: an equal copy of the command would fail. With two
            // recorded steps, as for the exchange, both must hold this same object.
            for (const void* held : rules->commands) EXPECT_EQ(held, command.get());
        }
    }
}

TEST_F(CommandsTest, CashVanCreditsSoftCurrencyBeforeItDeductsHardCurrency) {
    // Empties the trace first, so that entries left from setting up the fixture can't mix with
    // those of the command.
    Trace().clear();
    auto command = Make<C::BuyCashVanCommand>([](auto& c) { c.softAmount = 40; c.hardCost = 3; });
    command->Process();
    // ElementsAre demands exactly these four entries in this order. The credit must be complete,
    // its After included, before the deduction starts. The recorder overrides no currency step, so
    // the real ones run here and the balances do change.
    EXPECT_THAT(TakeTrace(), ElementsAre("AddCurrencyAction.Before", "AddCurrencyAction.After", "DeductCurrencyAction.Before",
                                         "DeductCurrencyAction.After"));
    // 100 soft plus 40 gives 140, and 5 hard minus 3 gives 2.
    EXPECT_EQ(rules->PlayerProfile()->GetCurrency("soft"), 140);
    EXPECT_EQ(rules->PlayerProfile()->GetCurrency("hard"), 2);
}

TEST_F(CommandsTest, MissionCompleteMovesTheOwnMissionOnAndCreditsTheReward) {
    // The reward type is the name of the currency to credit. Neither reward field is in the
    // request body, which carries just the two mission ids, so this test is where their effect is
    // seen.
    auto command = Make<C::MissionCompleteCommand>([](auto& c) { c.currentMisssionId = "m1"; c.nextMissionId = "m2"; c.rewardType = "soft"; c.rewardAmount = 15; });
    command->Process();
    // Read from the session's original profile, the one handed over in SetUp. The reward goes to
    // the same profile: 100 soft plus 15 gives 115.
    EXPECT_EQ(rules->OriginalPlayerProfile()->currentMissionId, "m2");
    EXPECT_EQ(rules->OriginalPlayerProfile()->GetCurrency("soft"), 115);
}

TEST_F(CommandsTest, SpeedingUpAnEventJunctionIsNotImplemented) {
    auto command = Make<C::SpeedUpEventJunctionCommand>();
    // The command has a wire form in the table, but processing it throws. In the processing test's
    // loop the exception would end the test and skip the remaining rows, so it is checked here.
    EXPECT_THROW(command->Process(), sys::NotImplementedException);
}

}  // namespace
}  // namespace Fennmoor::SessionTests

namespace Fennmoor::SessionTests {
namespace {

TEST_F(CommandsTest, ValidationSendsACopyOfTheOwnProfileAfterAValidatableCommand) {
    auto building = Make<C::AddBuildingCommand>();
    // Process() is not called anywhere in this test; validation depends only on the message handed
    // in. One of the three messages qualifies, and each of the other two fails a different
    // condition.
    rules->ValidateSendMessage(building);
    rules->ValidateSendMessage(Make<C::GameCompleteCommand>());  // may not be validated
    rules->ValidateSendMessage(std::make_shared<GiftCoinsCommand>());  // not a game command
    // Must be an ASSERT, since the lines below index the first element. A count of 1 also shows
    // that creating the commands sends nothing by itself.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].form, "SendMessage");
    auto validate = std::dynamic_pointer_cast<C::ValidateCommand>(sender.sent[0].message);
    ASSERT_TRUE(validate);
    // The endpoint is the resource of the command that went before, here AddBuilding's
    // "add-building".
    EXPECT_EQ(validate->previousEndpoint, "add-building");
    ASSERT_TRUE(validate->profile);
    // The two pointers must differ while the text below must match, which together prove a copy.
    // If the message shared the session's profile, later changes to the town would show up in a
    // message already handed to the sender.
    EXPECT_NE(validate->profile, rules->OriginalPlayerProfile());
    EXPECT_EQ(ProfileText(*validate->profile), ProfileText(*rules->OriginalPlayerProfile()));
}

}  // namespace
}  // namespace Fennmoor::SessionTests
