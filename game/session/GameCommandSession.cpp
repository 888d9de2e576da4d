/*
 * Sends the session's commands to the server and turns the answers into rule actions or
 * notifications. A request method typically builds its command, puts the answer handling into an
 * operation and sends both; when the answer arrives, the handler packs the typed response into an
 * action and passes it to the common session's rules. The handlers hold the session weakly, so an
 * answer that arrives after the session has gone is dropped. Visits run in two phases: preparing
 * one stores a profile and sets a flag, and ModeChanged applies both once the scene changes.
 */
#include "game/session/GameCommandSession.hpp"

#include "framework/core/scenes/SceneManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

using Api = GameSessionManager::GameCommandSessionCommon;
using Quorvale::Networking::ISessionMessage;
using Quorvale::Networking::ISessionMessageResponse;
using Quorvale::Networking::ITransportResponse;
using Quorvale::Networking::SessionResponseOperation;

namespace {

using Message = std::shared_ptr<ISessionMessage>;
using Transport = std::shared_ptr<ITransportResponse>;
using Answer = std::shared_ptr<ISessionMessageResponse>;

// A missing transport reads as 0, which is no HTTP status, so the handlers can fill an action's
// StatusCode without a null check of their own.
int StatusOf(const Transport& transport) { return transport ? transport->StatusCodeValue() : 0; }

// An operation whose answer goes to onAnswer while the session lives; with claimsNothing, an error
// handler that leaves every failure to the sender's report.
std::shared_ptr<SessionResponseOperation> AnswerOperation(
    const std::shared_ptr<Quorvale::Networking::CommandSessionManager::CommandSession>& session, bool claimsNothing,
    std::function<void(Api&, const Message&, const Transport&, const Answer&)> onAnswer) {
    auto operation = std::make_shared<SessionResponseOperation>();
    if (claimsNothing) operation->errorHandler.Subscribe([](const Message&, const Transport&) { return false; });
    // The operation may outlive the session. Capturing a strong pointer would keep the session
    // alive for as long as the operation exists.
    std::weak_ptr<Quorvale::Networking::CommandSessionManager::CommandSession> weak = session;
    operation->responseAction.Subscribe([weak, onAnswer = std::move(onAnswer)](const Message& command, const Transport& transport,
                                                                               const Answer& answer) {
        // The cast gives null both when the session is gone and when it is of another type; in
        // either case the answer is dropped without a trace.
        if (auto alive = std::dynamic_pointer_cast<Api>(weak.lock())) onAnswer(*alive, command, transport, answer);
    });
    return operation;
}

// A failure is announced with TFailed, then left to the sender's report.
template <class TFailed>
void AnnounceFailure(const std::shared_ptr<SessionResponseOperation>& operation,
                     const std::shared_ptr<Quorvale::Networking::CommandSessionManager::CommandSession>& session) {
    std::weak_ptr<Quorvale::Networking::CommandSessionManager::CommandSession> weak = session;
    operation->errorHandler.Subscribe([weak](const Message&, const Transport&) {
        // Only the notification depends on the session still being there; the handler returns
        // false either way, so it never claims the failure.
        if (auto alive = std::dynamic_pointer_cast<Api>(weak.lock())) alive->Trigger(TFailed());
        return false;
    });
}

// A complete command's operation: a failure is announced (the results screen would otherwise wait
// for an answer that never comes), then left to the sender's report.
std::shared_ptr<SessionResponseOperation> CompleteOperation(
    const std::shared_ptr<Quorvale::Networking::CommandSessionManager::CommandSession>& session,
    std::function<void(Api&, const Message&, const Transport&, const Answer&)> onAnswer) {
    // Passes false for claimsNothing because AnnounceFailure below adds a handler that already
    // returns false for every failure.
    auto operation = AnswerOperation(session, false, std::move(onAnswer));
    AnnounceFailure<NotificationGameCompleteFailed>(operation, session);
    return operation;
}

}  // namespace

// Fills the fields that the plain and the extended command share, so both completion paths report
// a game in the same way. The extended command's chest is not set here; its caller adds it
// afterwards.
void Api::InitialiseGameCompleteCommand(const Ref<GameCompleteCommand>& command, int junctionId, int collected,
                                        int bonusCollected, int collectedPercentage, const ChallengeAmounts& challenges) {
    if (!command) throw sys::NullReferenceException();
    command->bonusCollected = bonusCollected;
    command->dailyChallenges = challenges;
    command->id = junctionId;
    command->collected = collected;
    command->collectedPercentage = collectedPercentage;
}

// The event variant carries no junction id and no percentage. The flawless flag is taken as given:
// CompleteEventGame works it out from the profile.
void Api::InitialiseEventGameCompleteCommand(const Ref<EventGameCompleteCommand>& command, int eventCollected,
                                             int bonusCollected, const ChallengeAmounts& challenges, bool flawless) {
    if (!command) throw sys::NullReferenceException();
    command->bonusCollected = bonusCollected;
    command->dailyChallenges = challenges;
    command->eventCollected = eventCollected;
    command->flawless = flawless;
}

// The answer reaches the GameStart rules as an action. If the answer is null or of another type,
// the action still carries the status code but its Response is null, so the rules must cope with
// that.
void Api::JunctionStartGame(int junctionId) {
    auto command = CreateCommand<JunctionGameStartCommand>();
    command->id = junctionId;
    auto operation = AnswerOperation(shared_from_this(), false, [](Api& self, const Message&, const Transport& transport, const Answer& answer) {
        auto action = std::make_shared<JunctionGameStartAction>();
        action->StatusCode = StatusOf(transport);
        action->Response = std::dynamic_pointer_cast<JunctionStartGameResponse>(answer);
        self.GameStart(action);
    });
    SendMessageReceiveResponse<JunctionGameStartCommand::Answer>(command, operation);
}

// Common end of CompleteGame and CompleteGameExtended. The chest notification goes out before the
// GameComplete rules are applied, so the order of the two calls matters to listeners that react to
// both.
void Api::OnGameComplete(const Transport& transport, const Answer& answer) {
    auto chest = std::dynamic_pointer_cast<ChestResponse>(answer);
    // An answer with no chest, or one whose packId is empty, skips the notification and goes
    // straight to the rules.
    if (chest && !chest->packId.empty()) {
        DataManager* data = GetDataManager();
        if (!data) throw sys::InvalidOperationException("The session has no data manager");
        std::shared_ptr<DataStorageCardPack> pack;
        // Covers an id missing from the map as well as an id mapped to a null row, since the rank
        // is read from the row below. Throwing here also means that the GameComplete rules are not
        // run for this answer.
        if (!data->CardPackMap().TryGetValue(chest->packId, pack) || !pack) {
            throw sys::InvalidOperationException("Unknown card pack: " + chest->packId);
        }
        Trigger(NotificationChestRewarded(pack->rank));
    }
    auto action = std::make_shared<GameCompleteAction>();
    action->StatusCode = StatusOf(transport);
    action->Response = chest;
    GameComplete(action);
}

// Sends the result of a junction game. The profile is not changed here; that is left to the rules
// once OnGameComplete has the answer.
void Api::CompleteGame(int junctionId, int collected, int bonusCollected, int collectedPercentage,
                       const ChallengeAmounts& challenges) {
    auto command = CreateCommand<GameCompleteCommand>();
    InitialiseGameCompleteCommand(command, junctionId, collected, bonusCollected, collectedPercentage, challenges);
    auto operation = CompleteOperation(shared_from_this(), [](Api& self, const Message&, const Transport& transport,
                                                              const Answer& answer) { self.OnGameComplete(transport, answer); });
    SendMessageReceiveResponse<GameCompleteCommand::Answer>(command, operation);
}

// Same flow as CompleteGame, but the caller's chest travels with the command. The answer is again
// a ChestResponse and takes the same path through OnGameComplete.
void Api::CompleteGameExtended(int junctionId, int collected, int bonusCollected, int collectedPercentage,
                               const ChallengeAmounts& challenges, std::shared_ptr<Profile::Chest> chest) {
    auto command = CreateCommand<ExtendedGameCompleteCommand>();
    InitialiseGameCompleteCommand(command, junctionId, collected, bonusCollected, collectedPercentage, challenges);
    command->chest = std::move(chest);
    auto operation = CompleteOperation(shared_from_this(), [](Api& self, const Message&, const Transport& transport,
                                                              const Answer& answer) { self.OnGameComplete(transport, answer); });
    SendMessageReceiveResponse<ExtendedGameCompleteCommand::Answer>(command, operation);
}

void Api::CompleteEventGame(int eventCollected, int bonusCollected, const ChallengeAmounts& challenges) {
    const auto& profile = PlayerProfile();
    // False without a profile or without event data. With gamePoints at 40, an eventCollected of
    // 40 or 41 is flawless and 39 is not; bonusCollected does not count towards it.
    const bool flawless = profile && profile->EventData && eventCollected >= profile->EventData->gamePoints;
    auto command = CreateCommand<EventGameCompleteCommand>();
    InitialiseEventGameCompleteCommand(command, eventCollected, bonusCollected, challenges, flawless);
    // Event games do not pass through OnGameComplete: their answer is an EventChestResponse and
    // has rules of its own, and no chest-rewarded notification is raised in this handler.
    auto operation = CompleteOperation(shared_from_this(), [](Api& self, const Message&, const Transport& transport, const Answer& answer) {
        auto action = std::make_shared<EventGameCompleteAction>();
        action->StatusCode = StatusOf(transport);
        action->Response = std::dynamic_pointer_cast<EventChestResponse>(answer);
        self.EventGameComplete(action);
    });
    SendMessageReceiveResponse<EventGameCompleteCommand::Answer>(command, operation);
}

// The action carries the command that was sent along with the answer, so the rules can tell which
// request they are applying. A null answer leaves Response null, with the status code to tell why.
void Api::GetLeagueInformation() {
    auto command = CreateCommand<GetLeagueCommand>();
    auto operation = AnswerOperation(shared_from_this(), true, [](Api& self, const Message& sent, const Transport& transport, const Answer& answer) {
        auto action = std::make_shared<GetLeagueAction>();
        action->Command = std::dynamic_pointer_cast<GetLeagueCommand>(sent);
        action->StatusCode = StatusOf(transport);
        action->Response = std::dynamic_pointer_cast<LeaguePlayerSummaryResponse>(answer);
        self.GetLeague(action);
    });
    SendMessageReceiveResponse<GetLeagueCommand::Answer>(command, operation);
}

void Api::GetCounterValues(const CounterParameters& parameters) {
    auto command = CreateCommand<GetMultiplePlayerCountersCommand>();
    command->counterParameters = parameters;
    // Counter values bypass the rules: they go straight out in a notification, and nothing is
    // stored in the session here. The operation ends up with two error handlers, this one and the
    // announcing one below, and both return false.
    auto operation = AnswerOperation(shared_from_this(), true, [](Api& self, const Message&, const Transport&, const Answer& answer) {
        if (auto counters = std::dynamic_pointer_cast<MultipleCountersResponse>(answer)) {
            self.Trigger(NotificationMultipleCountersRecieved(counters->Counters()));
        }
    });
    // The missions wait for the answer; a failure is announced so that they stop waiting.
    AnnounceFailure<NotificationMultipleCountersFailed>(operation, shared_from_this());
    SendMessageReceiveResponse<GetMultiplePlayerCountersCommand::Answer>(command, operation);
}

// The overload without parameters asks the server; the handler then calls the common session's
// overload of the same name, which takes the action and applies the cards. The action is given no
// status code.
void Api::RefreshDailyCards() {
    auto command = CreateCommand<RefreshDailyCardsCommand>();
    auto operation = AnswerOperation(shared_from_this(), true, [](Api& self, const Message& sent, const Transport&, const Answer& answer) {
        auto action = std::make_shared<RefreshDailyCardsAction>();
        action->Command = std::dynamic_pointer_cast<RefreshDailyCardsCommand>(sent);
        action->Response = std::dynamic_pointer_cast<RefreshDailyCardsResponse>(answer);
        self.RefreshDailyCards(action);
    });
    AnnounceFailure<NotificationRefreshDailyCardsFailed>(operation, shared_from_this());
    SendMessageReceiveResponse<RefreshDailyCardsCommand::Answer>(command, operation);
}

// The chest is bought by the server, so nothing is granted before the answer arrives. A failure
// raises its own notification, which lets a waiting screen react.
void Api::PurchaseChest(const std::string& chestPurchaseId) {
    auto command = CreateCommand<PurchaseChestCommand>();
    command->identifier = chestPurchaseId;
    auto operation = AnswerOperation(shared_from_this(), false, [](Api& self, const Message& sent, const Transport& transport, const Answer& answer) {
        auto purchase = std::dynamic_pointer_cast<PurchaseChestCommand>(sent);
        // Raised before PurchaseChestComplete applies the purchase, so a listener must not count
        // on the chest's content being in the profile yet. The id comes from the command that was
        // sent, not from the answer.
        self.Trigger(NotificationChestBought(purchase ? purchase->identifier : std::string()));
        auto action = std::make_shared<PurchaseChestCompeteAction>();
        action->Command = purchase;
        action->StatusCode = StatusOf(transport);
        action->Response = std::dynamic_pointer_cast<ChestResponse>(answer);
        self.PurchaseChestComplete(action);
    });
    AnnounceFailure<NotificationPurchaseChestFailed>(operation, shared_from_this());
    SendMessageReceiveResponse<PurchaseChestCommand::Answer>(command, operation);
}

// Sent without an operation, so no handler of this class runs on success or failure.
void Api::PurchaseExchange(const std::string& exchangeId) {
    auto command = CreateCommand<PurchaseExchangeCommand>();
    command->id = exchangeId;
    SendMessage(command);
}

void Api::ReserveOffer(const std::string& offerId) {
    auto command = CreateCommand<ReserveOfferCommand>();
    command->offerId = offerId;
    // Built by hand instead of with AnswerOperation, because one kind of failure has to count as
    // success and the server's answer has no content that is read here.
    auto operation = std::make_shared<SessionResponseOperation>();
    std::weak_ptr<CommandSession> weak = shared_from_this();
    // Shared by the completion handler and the error handler, so a new reservation and an existing
    // one lead to the same OfferReserved action.
    auto reserved = [weak](const Message& sent) {
        auto self = std::dynamic_pointer_cast<Api>(weak.lock());
        if (!self) return;
        auto action = std::make_shared<OfferReservedAction>();
        action->Command = std::dynamic_pointer_cast<ReserveOfferCommand>(sent);
        self->OfferReserved(action);
    };
    operation->errorHandler.Subscribe([reserved, weak](const Message& sent, const Transport& transport) {
        // Traced: 412 runs reserved and returns true, which claims the failure. A 500, or a
        // missing transport that reads as 0, raises NotificationReserveOfferFailed and returns
        // false, which leaves it to the sender's report.
        if (StatusOf(transport) != 412) {
            if (auto self = std::dynamic_pointer_cast<Api>(weak.lock())) self->Trigger(NotificationReserveOfferFailed());
            return false;
        }
        reserved(sent);  // the reservation exists already
        return true;
    });
    operation->completeAction.Subscribe([reserved](const Message& sent, const Transport&) { reserved(sent); });
    SendMessage(command, operation);
}

// Asks for the gift of one friend. No failure notification is raised from here; the contents are
// applied in OnGift.
void Api::GetFriendChest(std::int64_t friendId) {
    auto command = CreateCommand<ReceivedGiftCommand>();
    command->friendId = friendId;
    auto operation = AnswerOperation(shared_from_this(), true,
                                     [](Api& self, const Message&, const Transport&, const Answer& answer) { self.OnGift(answer); });
    SendMessageReceiveResponse<ReceivedGiftCommand::Answer>(command, operation);
}

// Applies a gift in three steps: credit the cards to the player, take over the cooldown times,
// then publish the cards as the friend card map. An answer that is not a gift changes nothing.
void Api::OnGift(const Answer& answer) {
    auto gift = std::dynamic_pointer_cast<GiftResponse>(answer);
    if (!gift) return;
    // A gift may come without cards; its cooldown times must still be stored.
    if (gift->cardMap) {
        for (const auto& card : *gift->cardMap) AddReceivedCards(std::make_shared<AddCardsAction>(card.Key, card.Value));
    }
    // Replaces the stored times as a whole, so the answer has to hold the times of all friends and
    // not just of this one.
    OwnProfile().friendChestTimeStamps = gift->coolDownTimes;
    auto cards = std::make_shared<Profile::CardMap>();
    cards->cardMap = gift->cardMap;
    // Done for a gift without cards too, so that the cards of an earlier gift do not stay on show.
    SetFriendCardMap(std::move(cards));
}

// Stores the pending visit before asking for the scene, because ModeChanged reads the flag and the
// profile when the change happens. Until then the session still counts as being at home.
void Api::Visit(std::shared_ptr<Profile> profile) {
    preparingVisit = true;
    visitingProfile = std::move(profile);
    auto* scenes = SceneManager();
    if (!scenes) throw sys::InvalidOperationException("The session has no scene manager to load the visit with");
    scenes->LoadScene(LandingScene);
}

void Api::PrepareVisit(std::int64_t playerId) {
    DataManager* data = GetDataManager();
    // With no data manager or no custom record, custom is null and the id goes to the backend like
    // any other.
    const auto custom = data ? data->customProfile() : nullptr;
    if (custom && playerId == static_cast<std::int64_t>(custom->playerId)) {
        // The profile is built from the game data, so this visit works without a server.
        Visit(Profile::GetCustom(*custom));
        return;
    }
    auto command = CreateCommand<VisitFriendCommand>();
    command->friendId = playerId;
    auto operation = AnswerOperation(shared_from_this(), true, [](Api& self, const Message&, const Transport&, const Answer& answer) {
        auto profile = std::dynamic_pointer_cast<Profile>(answer);
        // Thrown before Visit is reached, so a wrong answer neither sets the flag nor loads a
        // scene.
        if (!profile) throw sys::InvalidOperationException("The visit answer carries no profile");
        self.Visit(std::move(profile));
    });
    SendMessageReceiveResponse<VisitFriendCommand::Answer>(command, operation);
}

// Only records the visit and loads no scene, unlike Visit. The caller has to bring about the scene
// change that makes ModeChanged run.
void Api::PrepareVisit(std::shared_ptr<Profile> profile) {
    preparingVisit = true;
    visitingProfile = std::move(profile);
}

// The visited profile stays in place until ModeChanged runs, so the scene being left can still
// read it.
void Api::Return() { preparingLeaveVisit = true; }

// Applies at most one pending change per call, and a visit comes before a leave. With neither flag
// set it does nothing, so ordinary scene changes keep the current visit state. Each flag is
// cleared once applied, so a change takes effect only once.
void Api::ModeChanged() {
    if (preparingVisit) {
        SetVisiting(true);
        SetVisitedPlayerProfile(visitingProfile);
        preparingVisit = false;
    } else if (preparingLeaveVisit) {
        SetVisiting(false);
        SetVisitedPlayerProfile(nullptr);
        preparingLeaveVisit = false;
    }
}

// Adapts the raw message, transport and answer to an action. The qualified call picks the common
// session's overload, which holds the purchase rules.
void Api::PurchaseIapOfferComplete(const Message& command, const Transport& transport, const Answer& answer) {
    auto action = std::make_shared<PurchaseIapOfferCompleteAction>();
    action->Command = std::dynamic_pointer_cast<PurchaseIapOfferCommand>(command);
    action->StatusCode = StatusOf(transport);
    action->Response = std::dynamic_pointer_cast<ChestResponse>(answer);
    GameSessionCommon::PurchaseIapOfferComplete(action);
}

}  // namespace Fennmoor
