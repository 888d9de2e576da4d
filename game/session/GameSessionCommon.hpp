/*
 * Declares the state, queries and operations that game sessions derived from this class share, and
 * defines RunFrame, the template that makes an operation's profile changes all-or-nothing. The
 * visiting flag selects which profile a change edits. A caller fills an action and passes it to an
 * operation, and a protected Change step does the larger edits inside the frame. Profiles,
 * managers and clock come in through setters after construction, so they must be in place before
 * an operation reads them. Frames nest through one counter, and the first frame opened owns the
 * undo.
 */
#pragma once
// The game's rules engine and the common part of its two command sessions. Every change of the
// player's state goes through a rules operation: it announces its action with mode Before,
// changes the profile in use, and announces the same action with mode After. A change that needs
// another change calls that operation directly, so sub-actions are announced inside the outer
// pair. A listener that sends a command from inside an announcement starts a frame nested in the
// current one.
//
// A refused or failed operation leaves the profile as it was before the outermost operation
// began: the frame keeps a copy and puts it back when the change throws, so the local profile
// never holds half a change that the server will never see.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/session/CommandSessionManager.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/common/IDailyChallengeManager.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor {

// A forward declaration is enough here because the class holds a pointer and returns pointers and
// references. Code that calls into the manager has to include DataManager.hpp itself, as
// GameSessionCommon.cpp does.
class DataManager;

// Joins the base session, which the rules build on for their commands and announcements, with the
// accessor interface through which other code asks the rules questions. The profiles, the visiting
// flag and the frame counter are plain members without a lock, so the operations of one session
// must not run at the same time on several threads.
class GameSessionManager::GameSessionCommon : public Quorvale::Game::BaseSessionManager::BaseSessionCommon,
                                              public GameSessionManager::IGameSessionAccessor {
public:
    using ActionNotification = Quorvale::Networking::CommandSessionManager::CommandSession::ActionNotification;
    // The base session's text form stays beside the rules' own EventId query.
    using Quorvale::Game::BaseSessionManager::IBaseCommandSession::EventId;

    static inline const std::string LogCategory = "GameSession/Common";

    // ---- the command set (defined with the commands) ----
    class GameCommand;
    // These are nested names, so each definition must be qualified with
    // GameSessionManager::GameSessionCommon. A Ref to an incomplete class may be declared and
    // passed around, but make_shared and member access need the full definition, so the file that
    // does either must include the header that holds it.
    class AddBuildingCommand;
    class AddDecorationCommand;
    class AddJunctionCommand;
    class ClaimAchievementCommand;
    class ClaimChallengeCommand;
    class CollectRetentionChestCommand;
    class DemolishDecorationCommand;
    class FinishBuildingProductionCommand;
    class GetLeagueCommand;
    class MoveBuildingCommand;
    class MoveDecorationCommand;
    class NameCityCommand;
    class OpenChestCommand;
    class OpenEventChestCommand;
    class PremiumPrizeCommand;
    class PurchaseCardCommand;
    class PurchaseChestCommand;
    class PurchaseCommand;
    class PurchaseDecorationCommand;
    class PurchaseIapOfferCommand;
    class PurchaseOfferCommand;
    class RefreshDailyCardsCommand;
    class RepairEventJunctionCommand;
    class ReserveOfferCommand;
    class SetChallengeCommand;
    class SetEventChallengeCommand;
    class SpeedUpEventJunctionCommand;
    class StartBuildingProductionCommand;
    class UpgradeBuildingCommand;
    class UpgradeInventoryCommand;
    class BaseGameStartCommand;
    class BaseGameCompleteCommand;
    class BaseOpenChestCommand;
    class BaseSetChallengeCommand;
    class BuyCashVanCommand;
    class ClaimPremiumPrizeCommand;
    class DecrementPlayerCounterCommand;
    class DeleteZeroMultiplePlayerCounters;
    class DemolishBuildingCommand;
    class EventGameCompleteCommand;
    class EventGameStartCommand;
    class ExtendedGameCompleteCommand;
    class GameCompleteCommand;
    class GetGlobalLeagueCommand;
    class GetMultiplePlayerCountersCommand;
    class GetPlayerCounterCommand;
    class IncrementPlayerCounterCommand;
    class JunctionGameStartCommand;
    class MissionCompleteCommand;
    class PurchaseExchangeCommand;
    class PurchaseIapCommand;
    class ReceivedGiftCommand;
    class RegisterPushNotificationCommand;
    class RejectPremiumPrizeCommand;
    class ValidateCommand;
    class VisitFriendCommand;

    // ---- answers (ResponseRecords.hpp) ----
    class ChestResponse;
    // The answers are declared as nested classes too, so a header that merely mentions them
    // through a Ref does not have to pull in ResponseRecords.hpp.
    class EventChestResponse;
    class GiftResponse;
    class JunctionStartGameResponse;
    class RefreshDailyCardsResponse;
    class MultipleCountersResponse;
    class ValidateResponse;

    // ---- actions (GameSessionActions.hpp) ----
    class ModifyCardsAction;
    // An operation takes a Ref to one of these and hands the same object to the change and to the
    // announcements. What a change writes into its action is therefore visible to code that looks
    // at the object afterwards.
    class BaseCollectjunctionAction;
    class AddBuildingAction;
    class AddCardsAction;
    class AddChestAction;
    class AddCurrencyAction;
    class AddDecorationAction;
    class AddDecorationCurrencyAction;
    class AddEventCardMapAction;
    class AddEventCurrencyAction;
    class AddEventPrizeAction;
    class AddJunctionAction;
    class AddPurchasedCardsAction;
    class AddXpAction;
    class ClaimAchievmentAction;
    class ClaimChallengeAction;
    class CollectJunctionAction;
    class CollectRetentionChestAction;
    class CompleteChallengeAction;
    class DeductCardsAction;
    class DeductCurrencyAction;
    class DeductExchangeAction;
    class DemolishBuildingAction;
    class DemolishDecorationAction;
    class EventCollectJunctionAction;
    class EventGameCompleteAction;
    class ExchangeHardCurrencyAction;
    class FinishBuildingProductionAction;
    class GameCompleteAction;
    class GetLeagueAction;
    class IncrementCityLevelAction;
    class JunctionGameStartAction;
    class MoveBuildingAction;
    class MoveDecorationAction;
    class NameCityAction;
    class NoChestReceivedAction;
    class OfferReservedAction;
    class OpenChestAction;
    class OpenEventChestAction;
    class PurchaseAction;
    class PurchaseCardAction;
    class PurchaseChestAction;
    class PurchaseChestCompeteAction;
    class PurchaseDecorationAction;
    class PurchaseIapOfferCompleteAction;
    class PurchaseOfferAction;
    class RefreshDailyCardsAction;
    class RemovePremiumPrizeAction;
    class RepairEventJunctionAction;
    class SetChallengeAction;
    class SetEventChallengeAction;
    class StartBuildingProductionAction;
    class UpgradeBuildingAction;
    class UpgradeInventoryAction;
    // Announced by no operation.
    class AddChallengeAmountAction;
    class AddFriendChestAction;
    class DamageJunctionAction;
    class ReceiveGiftAction;
    class RequestPackAction;
    class SpeedUpEventJunctionAction;

    template <class T>
    using Ref = std::shared_ptr<T>;

    // ---- session state the rules read ----
    bool Visiting() const { return visiting; }
    // Switches the profile that PlayerProfile and ProfileInUse return, so the visited profile
    // should be set first; until then a change throws. Do not switch during a running frame:
    // RunFrame picks the profiles to undo when the outermost frame starts. If a frame starts on
    // the own profile and the flag then turns true, later edits reach a visited profile for which
    // no undo was opened.
    void SetVisiting(bool value) { visiting = value; }
    std::uint64_t VisitedPlayerId() const { return visitedPlayerId; }
    void SetVisitedPlayerId(std::uint64_t value) { visitedPlayerId = value; }
    const std::shared_ptr<engine::social::Picture>& FriendImage() const { return friendImage; }
    void SetFriendImage(std::shared_ptr<engine::social::Picture> value) { friendImage = std::move(value); }
    const Ref<Profile>& FriendInformation() const { return friendInformation; }
    // Kept apart from visitedPlayerProfile. Setting this does not make the friend's profile the
    // one in use, since PlayerProfile looks at visitedPlayerProfile and the own profile alone.
    void SetFriendInformation(Ref<Profile> value) { friendInformation = std::move(value); }
    const std::string& FriendName() const { return friendName; }
    void SetFriendName(std::string value) { friendName = std::move(value); }
    int FriendLevel() const { return friendLevel; }
    void SetFriendLevel(int value) { friendLevel = value; }
    const Ref<Profile::CardMap>& FriendCardMap() const { return friendCardMap; }
    // Stores the shared pointer, not a copy of the map, so other holders of the same map see the
    // same entries.
    void SetFriendCardMap(Ref<Profile::CardMap> value) { friendCardMap = std::move(value); }
    const Ref<Profile>& VisitedPlayerProfile() const { return visitedPlayerProfile; }
    // Has no effect on the profile in use until the visiting flag is true. Passing null while
    // visiting leaves the session without a profile in use, and ProfileInUse then throws.
    void SetVisitedPlayerProfile(Ref<Profile> value) { visitedPlayerProfile = std::move(value); }
    const RecordList<Profile::LeaguePlayer>& globalLeaguePlayersList() const { return globalLeaguePlayers; }
    void SetGlobalLeaguePlayers(RecordList<Profile::LeaguePlayer> value) { globalLeaguePlayers = std::move(value); }
    const RecordList<Profile::LeaguePlayer>& leaguePlayersList() const { return leaguePlayers; }
    void SetLeaguePlayers(RecordList<Profile::LeaguePlayer> value) { leaguePlayers = std::move(value); }

    // The player's own profile (the start answer) and the profile in use: the visited player's
    // while visiting, else the own one.
    const Ref<Profile>& OriginalPlayerProfile() const { return originalPlayerProfile; }
    // RunFrame holds its own Ref to the profile it started with. If the profile is replaced during
    // a frame that fails, the undo works on the old object, and this member keeps pointing at the
    // new one.
    void SetOriginalPlayerProfile(Ref<Profile> profile) { originalPlayerProfile = std::move(profile); }
    // Returns a reference to whichever member the flag selects at the time of the call. Copy the
    // Ref to keep hold of a profile across a call that may replace it or end the visit. The result
    // may be null, also while visiting with the own profile loaded.
    const Ref<Profile>& PlayerProfile() const { return visiting ? visitedPlayerProfile : originalPlayerProfile; }

    // The managers the rules consult (the owning session manager's and the initialiser's).
    DataManager* GetDataManager() const { return dataManager; }
    // The session neither owns nor deletes its managers. They have to outlive their use here or be
    // reset to null first. With a null data manager, the building and decoration currency tests
    // and the level check in AddXp throw.
    void SetDataManager(DataManager* manager) { dataManager = manager; }
    IAchievementManager* GetAchievementManager() const { return achievementManager; }
    void SetAchievementManager(IAchievementManager* manager) { achievementManager = manager; }
    IDailyChallengeManager* GetChallengeManager() const { return challengeManager; }
    void SetChallengeManager(IDailyChallengeManager* manager) { challengeManager = manager; }

    // ---- currency kinds ----
    static bool IsConventionalCurrency(const std::string& currency);
    // Unlike the conventional test, this one and the decoration test depend on the loaded game
    // data. A caller that has no data manager gets an exception, not false.
    bool IsBuildingCurrency(const std::string& currency) const;
    bool IsDecorationCurrency(const std::string& currency) const;

    // ---- rules operations ----
    void AddMetaCurrency(const Ref<GameCommand>& command, const std::string& currencyId, int amount, bool displayCurrencyCount);
    // Not a full mirror of AddMetaCurrency: XP can be added but not deducted, and city level is
    // refused in both directions.
    void DeductMetaCurrency(const Ref<GameCommand>& command, const std::string& currencyId, int amount);
    void AddConventionalCurrency(const Ref<AddCurrencyAction>& action);
    void DeductConventionalCurrency(const Ref<DeductCurrencyAction>& action);
    // May announce more than its own action: each city level gained adds an
    // IncrementCityLevelAction pair between the Before and After of the XP action.
    void AddXp(const Ref<AddXpAction>& action);
    void IncrementCityLevel(const Ref<IncrementCityLevelAction>& action);
    void AddCards(const Ref<AddCardsAction>& action);
    void DeductCards(const Ref<DeductCardsAction>& action);
    void AddDecorationCurrency(const Ref<AddDecorationCurrencyAction>& action);
    // The overload is chosen by the type of the Ref. This one runs a virtual Change step, while
    // the other adds action->Amount to the profile directly. A bare nullptr argument would fit
    // both and does not compile.
    void AddDecorationCurrency(const Ref<PurchaseDecorationAction>& action);
    // Announces three pairs: the exchange on the outside, and inside it the deduction of HardCost
    // followed by the credit of ExchangeAmount. With a cost of 10 and an amount of 500, listeners
    // hear the 10 taken before the 500 arrive.
    void ExchangeHardCurrency(const Ref<ExchangeHardCurrencyAction>& action);

    void AddBuilding(const Ref<AddBuildingAction>& action);
    void UpgradeBuilding(const Ref<UpgradeBuildingAction>& action);
    void UpgradeInventory(const Ref<UpgradeInventoryAction>& action);
    void StoreBuilding(const Ref<DemolishBuildingAction>& action);
    void MoveBuilding(const Ref<MoveBuildingAction>& action);
    void StartBuildingProduction(const Ref<StartBuildingProductionAction>& action);
    void FinishBuildingProduction(const Ref<FinishBuildingProductionAction>& action);
    void CollectJunction(const Ref<CollectJunctionAction>& action);
    void EventCollectJunction(const Ref<EventCollectJunctionAction>& action);

    void AddDecoration(const Ref<AddDecorationAction>& action);
    void MoveDecoration(const Ref<MoveDecorationAction>& action);
    void StoreDecoration(const Ref<DemolishDecorationAction>& action);
    void PurchaseDecoration(const Ref<PurchaseDecorationAction>& action);

    void OpenChest(const Ref<OpenChestAction>& action);
    void OpenEventChest(const Ref<OpenEventChestAction>& action);
    void AddChest(const Ref<AddChestAction>& action);
    void AddReceivedChest(const Ref<AddChestAction>& action);
    void NoChestRecieved(const Ref<NoChestReceivedAction>& action);
    void PurchaseChest(const Ref<PurchaseChestAction>& action);
    void PurchaseChestComplete(const Ref<PurchaseChestCompeteAction>& action);
    void PurchaseIapOfferComplete(const Ref<PurchaseIapOfferCompleteAction>& action);
    void CollectRetentionChest(const Ref<CollectRetentionChestAction>& action);
    // Announces an AddCardsAction as AddCards does, but books the cards on the own profile. While
    // visiting, a listener must not assume that an AddCardsAction refers to the profile in use.
    void AddReceivedCards(const Ref<AddCardsAction>& action);
    void AddFriendChest(const Ref<AddFriendChestAction>& action);

    void PurchaseCard(const Ref<PurchaseCardAction>& action);
    void AddPurchasedCards(const Ref<AddPurchasedCardsAction>& action);
    void RefreshDailyCards(const Ref<RefreshDailyCardsAction>& action);

    void Purchase(const Ref<PurchaseAction>& action);
    void DeductExchange(const Ref<DeductExchangeAction>& action);
    void PurchaseOffer(const Ref<PurchaseOfferAction>& action);
    // Like NoChestRecieved and GameStart, this has no Change step. If it ever has to edit the
    // profile, it needs a change passed to RunFrame in place of the null one, so that the edit is
    // covered by the undo.
    void OfferReserved(const Ref<OfferReservedAction>& action);

    void AddJunction(const Ref<AddJunctionAction>& action);
    void RepairEventJunction(const Ref<RepairEventJunctionAction>& action);
    void AddEventCurrency(const Ref<AddEventCurrencyAction>& action);
    void AddEventCardMap(const Ref<AddEventCardMapAction>& action);
    void AddEventPrize(const Ref<AddEventPrizeAction>& action);
    void RemovePremiumPrize(const Ref<RemovePremiumPrizeAction>& action);
    void EventGameComplete(const Ref<EventGameCompleteAction>& action);

    void SetChallenge(const Ref<SetChallengeAction>& action);
    void SetEventChallenge(const Ref<SetEventChallengeAction>& action);
    void CompleteChallenge(const Ref<CompleteChallengeAction>& action);
    void ClaimChallenge(const Ref<ClaimChallengeAction>& action);
    void AddChallengeAmount(const Ref<AddChallengeAmountAction>& action);
    void ClaimAchievement(const Ref<ClaimAchievmentAction>& action);

    void GetLeague(const Ref<GetLeagueAction>& action);
    void GameStart(const Ref<JunctionGameStartAction>& action);
    void GameComplete(const Ref<GameCompleteAction>& action);
    void NameCity(const Ref<NameCityAction>& action);

    // Does nothing and announces nothing.
    void ReceivedGiftComplete(const Ref<ReceiveGiftAction>& action);

    // Announces each card of the map (in the map's order) through AddCards; no announcement of its own.
    void AddChestCards(const Profile::CardCounts& cardMap);

    // ---- debug validation ----
    // For a game command that may be validated: Validate(command); anything else is ignored.
    void ValidateSendMessage(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message);
    // Sends a ValidateCommand naming the command's resource, with a deep copy of the own profile.
    void Validate(const Ref<GameCommand>& command);

    // ---- the session's clock ----
    // Whole seconds since 1970-01-01 UTC; the rules read it when they need it.
    std::int64_t CurrentTime() override;
    // Until this is called clock_ is an empty function. Whatever the callable captures must stay
    // valid for as long as the session can ask for the time.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    // ---- construction clock and production model ----
    bool IsBuildingUnderConstruction(const Profile::Building& building) override;
    int GetBuildingConstructionTimeRemaining(const Profile::Building& building) override;
    int GetBuildingConstructionProgress(const Profile::Building& building) override;
    bool IsBuildingActive(const Profile::Building& building) override;
    int GetActiveBuildingLevel(const Profile::Building& building) override;
    bool CanDemolishBuilding(const Profile::Building& building) override;
    bool CanMoveBuilding(const Profile::Building& building) override;
    int GetRebuildTime(const Profile::InventoryBuilding& building) override;
    std::vector<std::string> GetBuildingAffinityList(const Profile::Building& building) override;
    std::string GetBuildingAffinityClass(const Profile::Building& building) override;
    int GetBuildingCapacity(const Profile::Building& building) override;
    int GetBuildingProductionRate(const Profile::Building& building) override;
    int GetBuildingProduced(const Profile::Building& building, bool limitCapacity) override;
    int GetJunctionCapacity(int junctionId) override;
    int GetJunctionProductionRate(int junctionId) override;
    int GetJunctionProduced(int junctionId, bool limitCapacity) override;
    int GetJunctionProductionPercentage(int junctionId) override;
    // Both parameters are plain int and the produced amount comes first, so swapped arguments
    // still compile. The one-argument overload takes the junction id alone.
    int GetJunctionProductionPercentage(int producedLimited, int junctionId) override;
    int GetJunctionAffinityBonus(const Profile::Building& building) override;
    int GetBuildingProducedDelta(const Profile::Building& building) override;
    void StoreBuildingReserve(Profile::Building& building);
    void StoreJunctionBuildingReserve(int junctionId);
    // Sets the building's construction start to 0; announces nothing.
    void CompleteBuildingConstruction(Profile::Building& building);
    // Takes collectAmount from the junction's reserves in proportion to what each building holds.
    void DepleteJunction(int junctionId, int collectAmount);

    // ---- cost and eligibility queries ----
    bool JunctionUnlocked(int junctionId) override;
    bool CanUnlockJunction(int junctionId) override;
    bool CanUnlockJunction(int junctionId, int cityLevel) override;
    bool CanPlayJunction(int junctionId) override;
    int GetEventJunctionSpeedUpCost() override;
    bool CanAccessDecoration(const std::string& type) override;
    int GetAmountOfDecoration(const std::string& type) override;
    bool CanAccessBuilding(const std::string& type) override;
    bool CanAccessCurrency(const std::string& currencyId) override;
    bool CanInstantUpgradeBuilding(const std::string& type, PurchaseMode mode, bool ignoreCardCost) override;
    bool CanUpgradeBuilding(const Profile::Building& building, PurchaseMode mode, bool ignoreCardCost) override;
    bool CanAddBuilding(const std::string& type, PurchaseMode mode) override;
    bool IsProductionUnlocked(const Profile::Building& building, const std::string& resource) override;
    bool CanAddProduction(const Profile::Building& building, const std::string& resource, PurchaseMode mode) override;
    int GetBuildingProductionCount(const Profile::Building& building) override;
    int GetMaximumBuildingProductionSlots(const Profile::Building& building) override;
    int GetAddProductionSoftCost(const std::string& resource) override;
    int GetAddProductionHardCost(const std::string& resource) override;
    int GetProductionFinishCost(const Profile::Building& building) override;
    Ref<Profile::InventoryBuilding> GetInventoryBuilding(const std::string& type) override;
    int GetInventoryBuildingLevel(const std::string& type) override;
    bool HasInventoryBuilding(const std::string& type) override;
    int GetInstantUpgradeBuildingSoftCost(const std::string& type) override;
    int GetInstantUpgradeBuildingHardCost(const std::string& type) override;
    int GetInstantUpgradeBuildingCardCost(const std::string& type) override;
    int GetInstantUpgradeBuildingXpReward(const std::string& type) override;
    int GetUpgradeBuildingSoftCost(const Profile::Building& building) override;
    int GetUpgradeBuildingHardCost(const Profile::Building& building) override;
    int GetUpgradeBuildingCardCost(const Profile::Building& building) override;
    int GetUpgradeBuildingXpReward(const Profile::Building& building) override;
    int GetAddBuildingSoftCost(const std::string& type) override;
    int GetAddBuildingHardCost(const std::string& type) override;
    int GetAddBuildingCardCost(const std::string& type) override;
    int GetBuildingCount(const std::string& type) override;
    bool MaximumBuildingCountReached(const std::string& type) override;
    int GetEventCoolDownTimeCost(int endTime, bool roundUp) override;
    int GetTimeCost(int endTime, bool roundUp) override;
    int GetSoftCurrencyExchangeCost(int soft) override;
    int GetHardCurrencyExchangeAmount(int hard) override;
    int GetCashVanPurchaseCost(int cashVanValue) override;
    bool IsChestAvailable(int index) override;
    int GetChestUnlockCost(int index) override;
    bool IsChestOpening(int index) override;
    bool IsChestReady(int index) override;
    int GetChestOpenTime(int index) override;
    int ChestOpeningCount() override;
    std::string GetChestPackId(int index) override;
    // A function declared here hides the functions of the same name in the bases, which is why the
    // class brings in the base session's EventId by a using-declaration. An optional without a
    // value differs from one that holds an empty string, so test for presence before reading it.
    std::optional<std::string> EventId() override;
    bool EventActive() override;
    bool CanAwardEventPrizes() override;
    int GetEventLevelExperimentPercentage(const std::string& valueName) override;
    int GetDecorationHardCost(const std::string& decorationId) override;
    int GetDecorationPurchaseCost(const std::string& decorationId) override;
    std::string GetDecorationType(const std::string& decorationId) override;
    int GetCardPurchaseCost(const std::string& cardId, int amount) override;
    int GetCardPurchaseHardCost(const std::string& cardId, int amount) override;
    bool CanPurchaseCard(const std::string& cardId, int amount, PurchaseMode mode) override;
    float CityLevelProgress() override;
    int CityLevel() override;
    int CurrentXp() override;
    bool MaximumCityLevel() override;

protected:
    // Protected, so a session is created through a derived class. It starts not visiting, without
    // profiles, managers or clock, and with no frame running.
    GameSessionCommon() = default;

    // The frame every operation runs: Before, the change, After. The outermost frame keeps a copy
    // of the profile in use and puts it back when the change throws.
    template <class TAction>
    void RunFrame(const Ref<TAction>& action, const std::function<void()>& change);

    // The change steps, one per operation that changes something.
    virtual void ChangeAddBuilding(const Ref<AddBuildingAction>& action);
    // Change steps are meant to be reached through their public operation. Called directly with no
    // frame running, a step would edit the profile without an announcement and without an undo. A
    // step that needs another change calls the public operation for it, which then nests. To
    // refuse or report a failure a step throws, because a normal return makes RunFrame keep the
    // changes.
    virtual void ChangeUpgradeBuilding(const Ref<UpgradeBuildingAction>& action);
    virtual void ChangeUpgradeInventory(const Ref<UpgradeInventoryAction>& action);
    virtual void ChangeStoreBuilding(const Ref<DemolishBuildingAction>& action);
    virtual void ChangeMoveBuilding(const Ref<MoveBuildingAction>& action);
    virtual void ChangeStartBuildingProduction(const Ref<StartBuildingProductionAction>& action);
    virtual void ChangeFinishBuildingProduction(const Ref<FinishBuildingProductionAction>& action);
    virtual void ChangeCollectJunction(const Ref<CollectJunctionAction>& action);
    virtual void ChangeEventCollectJunction(const Ref<EventCollectJunctionAction>& action);
    virtual void ChangeAddDecoration(const Ref<AddDecorationAction>& action);
    virtual void ChangeMoveDecoration(const Ref<MoveDecorationAction>& action);
    virtual void ChangeStoreDecoration(const Ref<DemolishDecorationAction>& action);
    virtual void ChangePurchaseDecoration(const Ref<PurchaseDecorationAction>& action);
    // Runs inside the second frame on the purchase action, so it should hold just the stock
    // change. Calling the AddDecorationCurrency overload for the purchase action from here would
    // lead back to this step without end.
    virtual void ChangeAddDecorationCurrency(const Ref<PurchaseDecorationAction>& action);
    virtual void ChangeOpenChest(const Ref<OpenChestAction>& action);
    virtual void ChangeOpenEventChest(const Ref<OpenEventChestAction>& action);
    virtual void ChangeAddChest(const Ref<AddChestAction>& action);
    virtual void ChangeAddReceivedChest(const Ref<AddChestAction>& action);
    virtual void ChangePurchaseChest(const Ref<PurchaseChestAction>& action);
    virtual void ChangePurchaseChestComplete(const Ref<PurchaseChestCompeteAction>& action);
    virtual void ChangePurchaseIapOfferComplete(const Ref<PurchaseIapOfferCompleteAction>& action);
    virtual void ChangeCollectRetentionChest(const Ref<CollectRetentionChestAction>& action);
    virtual void ChangeAddFriendChest(const Ref<AddFriendChestAction>& action);
    virtual void ChangePurchaseCard(const Ref<PurchaseCardAction>& action);
    virtual void ChangeAddPurchasedCards(const Ref<AddPurchasedCardsAction>& action);
    virtual void ChangeRefreshDailyCards(const Ref<RefreshDailyCardsAction>& action);
    virtual void ChangePurchase(const Ref<PurchaseAction>& action);
    virtual void ChangeDeductExchange(const Ref<DeductExchangeAction>& action);
    virtual void ChangePurchaseOffer(const Ref<PurchaseOfferAction>& action);
    virtual void ChangeAddJunction(const Ref<AddJunctionAction>& action);
    virtual void ChangeRepairEventJunction(const Ref<RepairEventJunctionAction>& action);
    virtual void ChangeAddEventCurrency(const Ref<AddEventCurrencyAction>& action);
    virtual void ChangeAddEventCardMap(const Ref<AddEventCardMapAction>& action);
    virtual void ChangeAddEventPrize(const Ref<AddEventPrizeAction>& action);
    virtual void ChangeRemovePremiumPrize(const Ref<RemovePremiumPrizeAction>& action);
    virtual void ChangeEventGameComplete(const Ref<EventGameCompleteAction>& action);
    virtual void ChangeSetChallenge(const Ref<SetChallengeAction>& action);
    virtual void ChangeSetEventChallenge(const Ref<SetEventChallengeAction>& action);
    virtual void ChangeCompleteChallenge(const Ref<CompleteChallengeAction>& action);
    virtual void ChangeClaimChallenge(const Ref<ClaimChallengeAction>& action);
    virtual void ChangeClaimAchievement(const Ref<ClaimAchievmentAction>& action);
    virtual void ChangeGetLeague(const Ref<GetLeagueAction>& action);
    virtual void ChangeGameComplete(const Ref<GameCompleteAction>& action);
    virtual void ChangeNameCity(const Ref<NameCityAction>& action);

    // What a placed building holds and makes now (its junction's affinity counted once).
    struct BuildingModel;
    // BuildingModel is declared but not defined here. That is enough to declare a function
    // returning it by value, while code that calls ModelOf or defines it needs the full
    // definition.
    BuildingModel ModelOf(const Profile::Building& building);
    // Visits every building of a junction with its model, the junction's affinity counted once.
    template <class TVisit>
    void ForEachJunctionModel(int junctionId, TVisit&& visit);
    // The current time as the rules store it (whole seconds in 32 bits).
    int Now();
    // The data manager, or the invalid-operation error when the session has none.
    DataManager& Data() const;
    // Covers a soft-currency shortfall with hard currency before a paying change: nothing when
    // the soft check passes; the operation's own refusal when even hard currency cannot pay;
    // else the exchange, then "Error exchanging currency" unless the soft check now passes.
    void TopUp(const Ref<GameCommand>& command, const std::function<bool(PurchaseMode)>& eligible,
               const std::function<int()>& hardCost, const std::string& refusal);

    // The profile in use, or the invalid-operation error when the session has none.
    Profile& ProfileInUse() const;
    // Throws the same error as ProfileInUse when the profile is missing, but always means the
    // player's own profile. Use it for changes that must not land on a visited player.
    Profile& OwnProfile() const;

private:
    // Selects between visitedPlayerProfile and originalPlayerProfile. The two stay separate
    // objects, so ending a visit needs no copying back.
    bool visiting = false;
    std::uint64_t visitedPlayerId = 0;
    std::shared_ptr<engine::social::Picture> friendImage;
    Ref<Profile> friendInformation;
    std::string friendName;
    int friendLevel = 0;
    Ref<Profile::CardMap> friendCardMap;
    Ref<Profile> visitedPlayerProfile;
    RecordList<Profile::LeaguePlayer> globalLeaguePlayers;
    // The undo in RunFrame covers profile objects, not the members of the session. A change that
    // sets this list, the friend data or the visiting flag and then throws leaves the new value in
    // place, so such assignments belong after the steps that can fail.
    RecordList<Profile::LeaguePlayer> leaguePlayers;
    Ref<Profile> originalPlayerProfile;

    // Raw pointers because the session merely borrows the managers. Null means "not set", which
    // the code that uses the data manager tests before it calls it.
    DataManager* dataManager = nullptr;
    IAchievementManager* achievementManager = nullptr;
    IDailyChallengeManager* challengeManager = nullptr;
    std::function<std::int64_t()> clock_;

    // How many frames are running (nested ones included).
    int frameDepth = 0;
};

// Defined in the header because each action type needs its own instantiation in the file that
// calls it. The change returns nothing, so an exception is its one way to report failure to the
// frame.
template <class TAction>
void GameSessionManager::GameSessionCommon::RunFrame(const Ref<TAction>& action, const std::function<void()>& change) {
    // A nested frame opens no undo; it announces, runs its change and lets an exception travel on
    // to the outermost frame. An outer change that catches such an exception and carries on
    // therefore keeps whatever the inner one had already edited. For an AddXp that gains two
    // levels the depth runs 1, 2, 1, 2, 1, 0.
    if (frameDepth > 0) {
        ++frameDepth;
        try {
            InvokeAction(*action, change);
        } catch (...) {
            // The count has to drop on the failing path too. If it stayed raised, later operations
            // would take themselves for nested ones and run without an undo.
            --frameDepth;
            throw;
        }
        --frameDepth;
        return;
    }
    // The outermost frame: both profiles a change may touch note what it changes, to take it back.
    Ref<Profile> own = originalPlayerProfile;
    // Both are copies of the Refs, not references to the members. They keep the profiles alive
    // through the change and make sure that the objects undone at the end are the ones noted at
    // the start, even if a listener or a change replaces the members.
    Ref<Profile> inUse = PlayerProfile();
    // When not visiting, both Refs name the same object. Clearing one keeps BeginUndo, RollBack
    // and EndUndo from running twice on it. While visiting, two distinct profiles remain and both
    // are covered.
    if (inUse == own) inUse = nullptr;
    // Either profile may be missing, so each call is guarded. If this call throws, no frame has
    // been counted and no other undo is open, so nothing needs to be closed.
    if (own) own->BeginUndo();
    if (inUse) {
        try {
            inUse->BeginUndo();
        } catch (...) {
            // No change has run yet, so closing the undo on the own profile is enough and there is
            // nothing to roll back. Without this it would stay open after the exception.
            if (own) own->EndUndo();
            throw;
        }
    }
    // Raised after both undos are open, so a failure above leaves the depth at 0 and the next
    // operation still starts as an outermost one.
    ++frameDepth;
    try {
        // The announcements run in this call as well as the change, so an exception that leaves it
        // because of a listener undoes the changes just as one from the change itself does.
        InvokeAction(*action, change);
    } catch (...) {
        // Lowered before the rollback, so the depth is back at 0 even if RollBack throws.
        --frameDepth;
        // After the check above these are two different objects, so each profile is rolled back
        // once. The exception is then rethrown, and the caller learns of the failure with the
        // profiles already restored.
        if (inUse) inUse->RollBack();
        if (own) own->RollBack();
        throw;
    }
    --frameDepth;
    // The whole operation, nested ones included, has succeeded, so both undos are closed and the
    // changes stay. From here on a later failure cannot take them back.
    if (inUse) inUse->EndUndo();
    if (own) own->EndUndo();
}

}  // namespace Fennmoor
