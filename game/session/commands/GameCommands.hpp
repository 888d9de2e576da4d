/*
 * Turns each player action or backend question into a small object that carries its own data and
 * answers the same few questions: where the request goes, by which method, whether debug
 * validation may follow, and what to change locally. Intermediate bases settle the answers a
 * family shares, and the leaf classes add the resource and the fields. The caller fills the public
 * fields first, because the local rules, the query string and the body all read them later.
 * Commands with an empty Process leave local state untouched. An object has to be owned by a
 * shared_ptr before it is processed, since the actions take a shared pointer to it.
 */
#pragma once
// The game command set: every change of the player's state and every question to the game
// backend. Each command frames one request (resource, method, query parameters; never written to
// the body), writes its public fields as the JSON body, and applies itself locally first: its
// Process calls one rules operation with a new action whose Command is the command.
//
// Bodies are written by the backend client's serialiser: no private members, no type names, not
// indented, members in the order of each command's member table (a base's first unless the
// command lists them itself). Fields the backend does not read are described as ignored.
// `Answer` names the record a command's answer is read into, where it has one.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <utility>

#include "engine/lang/json.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/io/json/CollectionConverters.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/common/Profile.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/ResponseRecords.hpp"

namespace Fennmoor {

// Root of the game's commands; abstract, because CanValidate has no default and each family must
// decide it. The classes in this header are nested types defined out of line, which C++ allows
// only if GameSessionCommon already declares their names, so a new command needs a declaration
// there as well as a definition here.
class GameSessionManager::GameSessionCommon::GameCommand
    : public Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseSessionCommand {
public:
    using RequestMethod = Quorvale::Networking::RequestMethod;

    // Whether the debug validation may follow the command.
    virtual bool CanValidate() const = 0;
    // The game's commands have no local answers.
    void CreateLocalResponse(const LocalCompleteAction& completeAction) override;

    // The owning game session; null once it has ended.
    std::shared_ptr<GameSessionCommon> GameSession() const;

    // Static, so a derived Describe hides this one instead of overriding it. Each class describes
    // itself through a builder of its own type; a subclass that adds a field has to list it in its
    // own table, as the base's table cannot know of it.
    static void Describe(sys::TypeBuilder<GameCommand>& t);

protected:
    // The owning game session, or the invalid-operation error once it has ended.
    GameSessionCommon& Rules() const;
    // This command as its own class, for the actions that hold it.
    template <class T>
    std::shared_ptr<T> Self() {
        // shared_from_this needs a shared_ptr that already owns the command, so this cannot be
        // used from a constructor or on a command held on the stack. The result shares ownership
        // with the existing pointers, and it is null when the object is not a T.
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    // A new action of class A whose Command is this command.
    template <class A, class C>
    std::shared_ptr<A> ActionOf(C*) {
        // The unnamed pointer parameter is never read; it only lets the compiler deduce C, so a
        // Process can pass `this` and spell out just the action class. C is the static type at the
        // call: inside PurchaseCommand::Process it is PurchaseCommand, even when the object is a
        // PurchaseIapCommand.
        auto action = std::make_shared<A>();
        action->Command = Self<C>();
        return action;
    }
};

// ---- intermediate bases ----

class GameSessionManager::GameSessionCommon::BaseGameStartCommand : public GameCommand {
public:
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    // A start changes nothing locally, and neither of the two start commands derived from this
    // class overrides it. The local effects of a game belong to the complete commands.
    void Process() override {}
    static void Describe(sys::TypeBuilder<BaseGameStartCommand>& t);
};

// The daily-challenge amounts a game earned, completed one by one in the map's order.
class GameSessionManager::GameSessionCommon::BaseGameCompleteCommand : public GameCommand {
public:
    using ChallengeAmounts = Quorvale::Collections::Generic::Dictionary<std::string, int>;
    int bonusCollected = 0;
    // Maps a challenge to the amount earned for it. It starts empty, and a game that earned
    // nothing can leave it so: two entries mean two completions, no entries mean none.
    ChallengeAmounts dailyChallenges;

    // Holds for all three complete commands, junction, extended and event, since none of them
    // overrides it.
    bool CanValidate() const override { return false; }
    // GameCompleteCommand and EventGameCompleteCommand both override this. C++ does not chain
    // overrides, so the challenge amounts are completed only where the override calls this version
    // explicitly.
    void Process() override;
    static void Describe(sys::TypeBuilder<BaseGameCompleteCommand>& t);
};

// Shared part of opening a chest from a slot. Resource and Process are left to the normal and the
// event variant, which act on different chests with the same kind of index.
class GameSessionManager::GameSessionCommon::BaseOpenChestCommand : public GameCommand {
public:
    // The chest's slot. An index nobody set goes out as 0, exactly like a chosen slot 0, so there
    // is no value here that means "no chest".
    int index = 0;
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    static void Describe(sys::TypeBuilder<BaseOpenChestCommand>& t);
};

// Common to the daily and the event challenge sets: the list, the method and the validation answer
// are the same, while each leaf names its endpoint and runs its own rules.
class GameSessionManager::GameSessionCommon::BaseSetChallengeCommand : public GameCommand {
public:
    // The whole set travels in one request. A vector keeps the caller's order and any duplicates,
    // so both reach the rules and the body as they were given.
    std::vector<std::string> challengeIds;
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    static void Describe(sys::TypeBuilder<BaseSetChallengeCommand>& t);
};

// Claiming and rejecting a prize run the same local code, because neither subclass overrides
// Process. They differ only in the endpoint and in the extra fields they send.
class GameSessionManager::GameSessionCommon::PremiumPrizeCommand : public GameCommand {
public:
    std::string id;  // the prize id
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<PremiumPrizeCommand>& t);
};

// Id() lets code that holds any purchase ask for its table id without knowing the field behind it:
// the card keeps it in `identifier`, the exchange in `id` and the store purchase in `iap`. A new
// kind of purchase must supply Id() even if its body sends the value under another name.
class GameSessionManager::GameSessionCommon::PurchaseCommand : public GameCommand {
public:
    // The purchase table id; never written.
    virtual std::string Id() const = 0;
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    // Runs unchanged for PurchaseIapCommand only. The card and exchange purchases replace it with
    // rules of their own.
    void Process() override;
    static void Describe(sys::TypeBuilder<PurchaseCommand>& t);
};

// ---- push messaging ----

// Registers the device's push token with the backend's authentication service. It changes nothing
// in the profile and carries no headers of its own, not even the session time.
class GameSessionManager::GameSessionCommon::RegisterPushNotificationCommand : public GameCommand {
public:
    std::string pushToken;
    std::string Resource() const override { return "push-notifications/register-push-token"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    // The one command here that leaves the base's mode; the others inherit theirs. The override is
    // what routes the request to the authentication service, so without it the token would go
    // wherever ordinary commands go.
    Mode CommandMode() const override { return Mode::Authentication; }
    HeaderMap Headers() const override { return {}; }
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<RegisterPushNotificationCommand>& t);
};

// ---- buildings ----

class GameSessionManager::GameSessionCommon::AddBuildingCommand : public GameCommand {
public:
    std::string type;  // building id
    // Junction and plot together say where a building stands; a plot number alone is not enough.
    // The upgrade, demolish and production commands use the same pair to find a building that is
    // already placed, with no building id.
    int junctionId = 0;
    int location = 0;  // plot
    std::string Resource() const override { return "add-building"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<AddBuildingCommand>& t);
};

// Two complete places, source then target. Moving from junction 2, plot 1 to junction 4, plot 0
// sets the fields to 2, 1, 4, 0; a move within one junction repeats its id on both sides. The
// building itself is not named, so the source pair must be right.
class GameSessionManager::GameSessionCommon::MoveBuildingCommand : public GameCommand {
public:
    int fromJunctionId = 0;
    int fromLocation = 0;
    int toJunctionId = 0;
    int toLocation = 0;
    std::string Resource() const override { return "move-building"; }
    RequestMethod Method() const override { return RequestMethod::Put; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<MoveBuildingCommand>& t);
};

// Upgrades a placed building, found by its place. The command carries no target level, so it can
// say "upgrade this one" but not "bring it to level 3"; processing two of them asks for two
// upgrades.
class GameSessionManager::GameSessionCommon::UpgradeBuildingCommand : public GameCommand {
public:
    int junctionId = 0;
    int location = 0;
    std::string Resource() const override { return "upgrade-building"; }
    RequestMethod Method() const override { return RequestMethod::Put; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<UpgradeBuildingCommand>& t);
};

// The class and the endpoint go by different names: a request to "store-building" comes from this
// command. As with an upgrade, the place alone identifies the building.
class GameSessionManager::GameSessionCommon::DemolishBuildingCommand : public GameCommand {
public:
    int junctionId = 0;
    int location = 0;
    std::string Resource() const override { return "store-building"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<DemolishBuildingCommand>& t);
};

// The counterpart of UpgradeBuildingCommand for a building addressed by its id instead of a place,
// which is why it has neither junction nor plot.
class GameSessionManager::GameSessionCommon::UpgradeInventoryCommand : public GameCommand {
public:
    std::string type;  // building id
    std::string Resource() const override { return "upgrade-inventory"; }
    RequestMethod Method() const override { return RequestMethod::Put; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<UpgradeInventoryCommand>& t);
};

class GameSessionManager::GameSessionCommon::StartBuildingProductionCommand : public GameCommand {
public:
    int junctionId = 0;
    int location = 0;
    // Chooses what the building is to produce. FinishBuildingProductionCommand has no such field:
    // it names the place only, so what is being finished has to come from the state of the
    // building there.
    std::string productionId;
    std::string Resource() const override { return "add-production"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<StartBuildingProductionCommand>& t);
};

class GameSessionManager::GameSessionCommon::FinishBuildingProductionCommand : public GameCommand {
public:
    int junctionId = 0;
    int location = 0;
    std::string Resource() const override { return "finish-production"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<FinishBuildingProductionCommand>& t);
};

// ---- decorations ----

class GameSessionManager::GameSessionCommon::AddDecorationCommand : public GameCommand {
public:
    // Which decoration to put down. The id alone does not say which copy is meant once several
    // stand in the town, so the move and demolish commands also work with positions.
    std::string decorationId;
    int x = 0;
    int y = 0;
    int r = 0;
    std::string Resource() const override { return "add-decoration"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<AddDecorationCommand>& t);
};

// decoration: the id with the target position and rotation; x, y: where it stands now.
class GameSessionManager::GameSessionCommon::MoveDecorationCommand : public GameCommand {
public:
    // Holds the target, not the current state: to move from 2, 3 to 5, 1 this object carries 5, 1
    // and the fields after it carry 2, 3. It is null until the caller sets it. The pointer shares
    // the object, so a change made elsewhere before the body is written shows up in the request.
    std::shared_ptr<Profile::Decoration> decoration;
    int x = 0;
    int y = 0;
    std::string Resource() const override { return "update-decoration"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<MoveDecorationCommand>& t);
};

class GameSessionManager::GameSessionCommon::DemolishDecorationCommand : public GameCommand {
public:
    // Decorations are named by where they stand, not by id. Several can be removed with one
    // command, which means one request and one local step for the whole batch.
    std::vector<Profile::Coordinate> decorations;
    std::string Resource() const override { return "demolish-decoration"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<DemolishDecorationCommand>& t);
};

// Buys copies of a decoration without placing them; no position is involved, and
// AddDecorationCommand is the one that puts a decoration on the map.
class GameSessionManager::GameSessionCommon::PurchaseDecorationCommand : public GameCommand {
public:
    std::string decorationId;
    int amount = 0;
    // Part of what the backend reads, unlike the field of the same name in BuyCashVanCommand. It
    // stays 0 unless the caller fills it in.
    int hardCost = 0;
    std::string Resource() const override { return "purchase-decoration"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<PurchaseDecorationCommand>& t);
};

// ---- junctions, the town and the junction game ----

class GameSessionManager::GameSessionCommon::AddJunctionCommand : public GameCommand {
public:
    int id = 0;  // junction id
    std::string Resource() const override { return "add-junction"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<AddJunctionCommand>& t);
};

class GameSessionManager::GameSessionCommon::NameCityCommand : public GameCommand {
public:
    std::string cityName;
    std::string Resource() const override { return "name-city"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<NameCityCommand>& t);
};

// Adds just the junction and the endpoint to the shared start behaviour. Unlike the event start,
// it names an answer record, so its caller has data to read back.
class GameSessionManager::GameSessionCommon::JunctionGameStartCommand : public BaseGameStartCommand {
public:
    using Answer = JunctionStartGameResponse;
    int id = 0;  // junction id
    std::string Resource() const override { return "game-start"; }
    static void Describe(sys::TypeBuilder<JunctionGameStartCommand>& t);
};

// Has no fields of its own: the request does not say which event is being played.
class GameSessionManager::GameSessionCommon::EventGameStartCommand : public BaseGameStartCommand {
public:
    std::string Resource() const override { return "event-game-start"; }
    static void Describe(sys::TypeBuilder<EventGameStartCommand>& t);
};

class GameSessionManager::GameSessionCommon::GameCompleteCommand : public BaseGameCompleteCommand {
public:
    using Answer = ChestResponse;
    int id = 0;  // junction id
    int collected = 0;
    // A whole number. Assigning a floating-point share drops the fraction, so 66.7 is stored as
    // 66; a caller who wants rounding must do it beforehand.
    int collectedPercentage = 0;
    std::string Resource() const override { return "game-complete"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    void Process() override;
    static void Describe(sys::TypeBuilder<GameCompleteCommand>& t);
};

// The chest the junction game chose, or null (written as null).
class GameSessionManager::GameSessionCommon::ExtendedGameCompleteCommand : public GameCompleteCommand {
public:
    // The only thing this class adds: endpoint, method and Process are those of
    // GameCompleteCommand. A plain completion has no chest member in its body at all, whereas this
    // one has the member even when no chest was chosen.
    std::shared_ptr<Profile::Chest> chest;
    static void Describe(sys::TypeBuilder<ExtendedGameCompleteCommand>& t);
};

// A sibling of GameCompleteCommand, not a subclass: the two share the bonus and the challenge
// amounts, but this one has no junction, runs its own rules and is answered with a different
// record.
class GameSessionManager::GameSessionCommon::EventGameCompleteCommand : public BaseGameCompleteCommand {
public:
    using Answer = EventChestResponse;
    int eventCollected = 0;
    bool flawless = false;
    std::string Resource() const override { return "event-game-complete"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    void Process() override;
    static void Describe(sys::TypeBuilder<EventGameCompleteCommand>& t);
};

class GameSessionManager::GameSessionCommon::BuyCashVanCommand : public GameCommand {
public:
    // This and the cost below serve the local rules only. If they differ from what the backend
    // applies for the same purchase, the two profiles drift apart, which the validation allowed
    // for this command can bring to light.
    int softAmount = 0;  // ignored
    int hardCost = 0;    // ignored
    std::string Resource() const override { return "buy-cash-van"; }
    // A Get that nevertheless changes the player's state, as the retention chest's is too. The
    // method therefore does not tell whether a command is a mere question; look at Process for
    // that.
    RequestMethod Method() const override { return RequestMethod::Get; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<BuyCashVanCommand>& t);
};

// ---- chests, cards, purchases and offers ----

class GameSessionManager::GameSessionCommon::OpenChestCommand : public BaseOpenChestCommand {
public:
    // Both ways of opening go to the same endpoint and differ only by this flag, which is off
    // unless the caller asks for it.
    bool instant = false;
    std::string Resource() const override { return "open-chest"; }
    void Process() override;
    static void Describe(sys::TypeBuilder<OpenChestCommand>& t);
};

// Sends the chest's slot only.
class GameSessionManager::GameSessionCommon::OpenEventChestCommand : public BaseOpenChestCommand {
public:
    std::string Resource() const override { return "open-event-chest"; }
    void Process() override;
    static void Describe(sys::TypeBuilder<OpenEventChestCommand>& t);
};

// Needs no data: neither a slot nor an id says which chest is collected. Its endpoint is
// "open-daily-chest", a name the class does not share.
class GameSessionManager::GameSessionCommon::CollectRetentionChestCommand : public GameCommand {
public:
    std::string Resource() const override { return "open-daily-chest"; }
    RequestMethod Method() const override { return RequestMethod::Get; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<CollectRetentionChestCommand>& t);
};

// Buys something but is not a PurchaseCommand, so it has no Id() and code written for that base
// does not accept it. It also answers CanValidate with false where the PurchaseCommand family
// answers true.
class GameSessionManager::GameSessionCommon::PurchaseChestCommand : public GameCommand {
public:
    using Answer = ChestResponse;
    std::string identifier;  // the chest purchase id, written "id"
    std::string Resource() const override { return "purchase-chest"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return false; }
    void Process() override;
    static void Describe(sys::TypeBuilder<PurchaseChestCommand>& t);
};

// `identifier` has two uses: it is the value sent as "cardId" and the one Id() returns for the
// local purchase.
class GameSessionManager::GameSessionCommon::PurchaseCardCommand : public PurchaseCommand {
public:
    std::string identifier;  // the card id, written "cardId"
    int amount = 0;
    std::string Id() const override { return identifier; }
    std::string Resource() const override { return "purchase-card"; }
    void Process() override;
    static void Describe(sys::TypeBuilder<PurchaseCardCommand>& t);
};

// The field `id` is written to the body while the function Id() is not; both give the same value.
class GameSessionManager::GameSessionCommon::PurchaseExchangeCommand : public PurchaseCommand {
public:
    std::string id;  // the exchange id
    std::string Id() const override { return id; }
    std::string Resource() const override { return "purchase-exchange"; }
    void Process() override;
    static void Describe(sys::TypeBuilder<PurchaseExchangeCommand>& t);
};

// The backend reads the receipt, the local rules need the purchase id. `iap` must therefore be set
// even though the backend ignores it: left empty, Id() returns an empty string and the inherited
// Process has no usable table id.
class GameSessionManager::GameSessionCommon::PurchaseIapCommand : public PurchaseCommand {
public:
    std::string receipt;  // the store receipt
    std::string iap;      // ignored: the purchase id
    std::string Id() const override { return iap; }
    std::string Resource() const override { return "purchase-iap"; }
    static void Describe(sys::TypeBuilder<PurchaseIapCommand>& t);
};

// The offer id is for the local rules; the backend does not read it from this request.
// ReserveOfferCommand is the command whose offer id it does read.
class GameSessionManager::GameSessionCommon::PurchaseOfferCommand : public GameCommand {
public:
    std::string offerId;  // ignored
    std::string Resource() const override { return "purchase-offer"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<PurchaseOfferCommand>& t);
};

// Shares the "purchase-iap" endpoint with PurchaseIapCommand, yet derives from the offer purchase,
// so locally the offer's rules run and not those of a store purchase. A log that shows only the
// endpoint cannot tell the two apart.
class GameSessionManager::GameSessionCommon::PurchaseIapOfferCommand : public PurchaseOfferCommand {
public:
    using Answer = ChestResponse;
    std::string receipt;
    std::string Resource() const override { return "purchase-iap"; }
    static void Describe(sys::TypeBuilder<PurchaseIapOfferCommand>& t);
};

// Reserving leaves the local profile as it was: Process is empty and the reservation exists only
// in the request.
class GameSessionManager::GameSessionCommon::ReserveOfferCommand : public GameCommand {
public:
    std::string offerId;
    std::string Resource() const override { return "offers/reservations"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<ReserveOfferCommand>& t);
};

// Applies nothing itself. The cards are known only once the answer arrives, so the code that
// receives the answer has to put them to use.
class GameSessionManager::GameSessionCommon::RefreshDailyCardsCommand : public GameCommand {
public:
    using Answer = RefreshDailyCardsResponse;
    std::string Resource() const override { return "refresh-daily-cards"; }
    RequestMethod Method() const override { return RequestMethod::Get; }
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<RefreshDailyCardsCommand>& t);
};

// ---- events, prizes, achievements, challenges and missions ----

class GameSessionManager::GameSessionCommon::RepairEventJunctionCommand : public GameCommand {
public:
    // Names no junction, unlike AddJunctionCommand and the building commands, so the rules have to
    // find the event junction in the current state.
    std::string Resource() const override { return "repair-event-junction"; }
    RequestMethod Method() const override { return RequestMethod::Put; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<RepairEventJunctionCommand>& t);
};

// Has no rules: processing it is a not-implemented error.
class GameSessionManager::GameSessionCommon::SpeedUpEventJunctionCommand : public GameCommand {
public:
    std::string Resource() const override { return "speed-up-event-junction"; }
    RequestMethod Method() const override { return RequestMethod::Put; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<SpeedUpEventJunctionCommand>& t);
};

class GameSessionManager::GameSessionCommon::ClaimPremiumPrizeCommand : public PremiumPrizeCommand {
public:
    // This and the flag below are declared here only. The Process shared with
    // RejectPremiumPrizeCommand cannot reach them through its own type, so they matter to the
    // request and not to the local step.
    std::string email;
    bool underage = false;
    std::string Resource() const override { return "claim-event-premium-prize"; }
    static void Describe(sys::TypeBuilder<ClaimPremiumPrizeCommand>& t);
};

class GameSessionManager::GameSessionCommon::RejectPremiumPrizeCommand : public PremiumPrizeCommand {
public:
    // Lets the backend tell a prize that ran out from one that was turned down; both go to the
    // same endpoint.
    bool expired = false;
    std::string Resource() const override { return "prize/ignore"; }
    static void Describe(sys::TypeBuilder<RejectPremiumPrizeCommand>& t);
};

// achievementType: the type's key in the achievements manager; type: its value.
class GameSessionManager::GameSessionCommon::ClaimAchievementCommand : public GameCommand {
public:
    // Must name the same achievement as the field below. Nothing in this class ties the two
    // together, so set them in one place.
    std::string achievementType;
    // The default is a real achievement, not an "unset" mark, so a forgotten assignment sends
    // Collector. Because the number is what travels, renumbering the enum changes the meaning of
    // the request.
    AchievementType type = AchievementType::Collector;  // written as its number
    std::string Resource() const override { return "claim-achievement"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<ClaimAchievementCommand>& t);
};

class GameSessionManager::GameSessionCommon::ClaimChallengeCommand : public GameCommand {
public:
    std::string challengeId;
    std::string Resource() const override { return "claim-challenge"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override;
    static void Describe(sys::TypeBuilder<ClaimChallengeCommand>& t);
};

class GameSessionManager::GameSessionCommon::SetChallengeCommand : public BaseSetChallengeCommand {
public:
    std::string Resource() const override { return "set-daily-challenges"; }
    void Process() override;
    static void Describe(sys::TypeBuilder<SetChallengeCommand>& t);
};

// Also says which event the list belongs to; the daily variant has no such field.
class GameSessionManager::GameSessionCommon::SetEventChallengeCommand : public BaseSetChallengeCommand {
public:
    // Empty means that no event was given, which is not the same as an empty string. Check for a
    // value before dereferencing it.
    std::optional<std::string> eventId;
    std::string Resource() const override { return "set-event-daily-challenges"; }
    void Process() override;
    static void Describe(sys::TypeBuilder<SetEventChallengeCommand>& t);
};

// Written as "mission_id" and "next_mission_id"; the reward is credited locally only.
class GameSessionManager::GameSessionCommon::MissionCompleteCommand : public GameCommand {
public:
    // The mission being finished, with its successor in the next field. Finishing "m1" with "m2"
    // to follow writes "m1" as "mission_id" and "m2" as "next_mission_id".
    std::string currentMisssionId;
    std::string nextMissionId;
    // Names what to credit and the next field how much. Both have to be filled in for the local
    // credit, although the backend reads neither.
    std::string rewardType;  // ignored
    int rewardAmount = 0;    // ignored
    std::string Resource() const override { return "missions/complete"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return false; }
    void Process() override;
    static void Describe(sys::TypeBuilder<MissionCompleteCommand>& t);
};

// A pure question: no fields, no local change, and everything it yields is in the answer record.
class GameSessionManager::GameSessionCommon::GetLeagueCommand : public GameCommand {
public:
    using Answer = LeaguePlayerSummaryResponse;
    std::string Resource() const override { return "get-league-information"; }
    RequestMethod Method() const override { return RequestMethod::Get; }
    bool CanValidate() const override { return true; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<GetLeagueCommand>& t);
};

// The same shape as GetLeagueCommand, with another endpoint and another answer record; the two
// records are separate types and cannot stand in for each other.
class GameSessionManager::GameSessionCommon::GetGlobalLeagueCommand : public GameCommand {
public:
    using Answer = GlobalLeaguePlayerSummaryResponse;
    std::string Resource() const override { return "get-event-global-leaderboard"; }
    RequestMethod Method() const override { return RequestMethod::Get; }
    bool CanValidate() const override { return true; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<GetGlobalLeagueCommand>& t);
};

// ---- friends ----

class GameSessionManager::GameSessionCommon::VisitFriendCommand : public GameCommand {
public:
    using Answer = Profile;
    // 64 bits wide, so keep it so on the way here: an id above 2147483647 does not fit in an int.
    // The answer is a full Profile, and since Process is empty it does not replace the player's
    // own.
    std::int64_t friendId = 0;
    std::string Resource() const override { return "visit"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return true; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<VisitFriendCommand>& t);
};

// Process credits nothing, so the gift is known only from the GiftResponse and has to be applied
// by the code that receives it.
class GameSessionManager::GameSessionCommon::ReceivedGiftCommand : public GameCommand {
public:
    using Answer = GiftResponse;
    std::int64_t friendId = 0;
    std::string Resource() const override { return "friend-town-chest"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<ReceivedGiftCommand>& t);
};

// ---- player counters: everything in the query string ----

class GameSessionManager::GameSessionCommon::GetPlayerCounterCommand : public GameCommand {
public:
    std::string name;  // ignored; sent as the query parameter "name"
    std::string Resource() const override { return "counters"; }
    RequestMethod Method() const override { return RequestMethod::Get; }
    // Reading, raising and lowering a counter all use the path "counters"; the method tells them
    // apart, Get, Post and Delete in that order. Changing a method here therefore changes the
    // operation.
    QueryParameterList QueryParameters() const override;
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<GetPlayerCounterCommand>& t);
};

class GameSessionManager::GameSessionCommon::IncrementPlayerCounterCommand : public GameCommand {
public:
    std::string name;  // ignored; the query parameters "name" then "amount"
    int amount = 0;    // ignored
    std::string Resource() const override { return "counters"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    // For the name "wins" and the amount 3 the request is a Post to counters?name=wins&amount=3.
    // The decrement sends the same two parameters, so only its method sets it apart.
    QueryParameterList QueryParameters() const override;
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<IncrementPlayerCounterCommand>& t);
};

class GameSessionManager::GameSessionCommon::DecrementPlayerCounterCommand : public GameCommand {
public:
    std::string name;  // ignored; the query parameters "name" then "amount"
    int amount = 0;    // ignored
    std::string Resource() const override { return "counters"; }
    // Delete stands for lowering the counter by the amount, not for removing it; removal has its
    // own command, DeleteZeroMultiplePlayerCounters.
    RequestMethod Method() const override { return RequestMethod::Delete; }
    QueryParameterList QueryParameters() const override;
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<DecrementPlayerCounterCommand>& t);
};

class GameSessionManager::GameSessionCommon::GetMultiplePlayerCountersCommand : public GameCommand {
public:
    using Answer = MultipleCountersResponse;
    // Built entirely by the caller and passed on as it is: nothing is sorted, merged or checked
    // here, so duplicates go out twice and an empty list asks for no counter.
    QueryParameterList counterParameters;  // ignored; sent as the query string in this order
    std::string Resource() const override { return "counters/multi"; }
    RequestMethod Method() const override { return RequestMethod::Get; }
    QueryParameterList QueryParameters() const override { return counterParameters; }
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<GetMultiplePlayerCountersCommand>& t);
};

class GameSessionManager::GameSessionCommon::DeleteZeroMultiplePlayerCounters : public GameCommand {
public:
    QueryParameterList counterParameters;  // ignored; sent as the query string in this order
    std::string Resource() const override { return "counters/delete-multi"; }
    // Also a Get, like the multiple read above, so the path alone marks this request as a removal.
    // Mixing up the two resources would turn a read into a deletion.
    RequestMethod Method() const override { return RequestMethod::Get; }
    QueryParameterList QueryParameters() const override { return counterParameters; }
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<DeleteZeroMultiplePlayerCounters>& t);
};

// ---- debug validation ----

// The profile as the client holds it after previousEndpoint, for the backend to compare.
class GameSessionManager::GameSessionCommon::ValidateCommand : public GameCommand {
public:
    std::string previousEndpoint;
    // A pointer and not a snapshot: the body shows the profile as it is when it is written. If
    // another command changes the same object before that, the comparison no longer matches
    // previousEndpoint.
    std::shared_ptr<Profile> profile;
    std::string Resource() const override { return "debug-profile"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    // Has to stay false. Were validation allowed to follow a validation, each one would call for
    // the next without end.
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<ValidateCommand>& t);
};

}  // namespace Fennmoor
