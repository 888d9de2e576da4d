#pragma once
// The game's manager of command sessions: it keeps the senders of commands (the backend sender
// and the emulated server) by type, hands out one game session per sender, and is the one place
// where a failed command becomes a dialog: HandleCommandError looks the error up in the data
// sheet "Network Error" and hands localisation keys for a title, a message and a confirm button,
// with a recovery action, to the application's error handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "game/common/Profile.hpp"

namespace Quorvale {
class DebugManager;
}

namespace engine::social {
struct Picture;
}

namespace Fennmoor {

class DataManager;
class DataStorageNetworkError;
class IDailyChallengeManager;

class GameSessionManager : public engine::ComponentT<GameSessionManager, Quorvale::Game::BaseSessionManager> {
public:
    // How an eligibility query may pay.
    enum class PurchaseMode {
        UseSoft = 0,  // soft currency only
        UseHard = 1,  // hard currency may cover a soft shortfall
        BuyHard = 2,  // the currency check is skipped
    };

    class GameSessionCommon;
    class GameSessionRizArozar;
    class GameSessionLocal;
    class GameSessionEmbedded;
    class GameCommandSessionCommon;
    class IGameCommandSession;
    class IGameSessionAccessor;

    // The dialog an error becomes: three localisation keys and the address a recovery opens.
    struct ErrorDialog {
        std::string title;
        std::string message;
        std::string confirm;
        std::string url;
    };

    // Which backend the remote session talks to: the embedded one inside the program (the
    // default), or the game backend reached through the "rizarozar." settings.
    enum class BackendMode { Embedded = 0, Remote = 1 };
    static inline const char* const BackendModeSetting = "backend.mode";
    // "embedded" or "remote"; any other value is logged and the embedded backend answers.
    static BackendMode Mode();

    GameSessionManager() = default;
    // A copy holds no senders.
    GameSessionManager(const GameSessionManager& other);

    // Acquires TManager through the initialiser and records it as the sender of its type.
    template <class TManager>
    TManager* AcquireSessionManager();
    // The sender recorded under TManager, or null.
    template <class TManager>
    TManager* GetSessionManager() const;
    // The game session of class TSession bound to the sender recorded under TManager (created as
    // a persistent managed object of this manager when there is none), through both faces.
    template <class TSession, class TManager>
    void AcquireSession(std::shared_ptr<IGameCommandSession>& session, std::shared_ptr<IGameSessionAccessor>& accessor);

    // Without a command-error handler the base's (the recovery runs at once); else the dialog of
    // the chosen "Network Error" row (or the general one) goes to the handler's localised OnError.
    void HandleCommandError(const std::string& type, int errorCode, const std::optional<std::string>& errorHeader,
                            const std::string& details, std::function<void()> recoveryAction) override;

    // Developer option "Game Session/Reset Profile": deletes the stored session identity, then
    // reports the "debug" error.
    void SetResetProfile(int value);

    // The exact row, else the type's fallback, else the "default" row; null when none fits.
    static std::shared_ptr<DataStorageNetworkError> ChooseNetworkError(
        const Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageNetworkError>>& rows, const std::string& type,
        int errorCode, const std::optional<std::string>& errorHeader);
    // The keys and address of a chosen row (or of none); amazon selects the Amazon address.
    static ErrorDialog DialogOf(const DataStorageNetworkError* row, bool amazon);

    DataManager* GetDataManager() const { return dataManager_; }
    Quorvale::DebugManager* GetDebugManager() const { return debugManager_; }
    // The daily-challenge manager lives with the meta-game; it is handed over when it exists.
    IDailyChallengeManager* DailyChallengesManager() const { return dailyChallengesManager_; }
    void SetDailyChallengesManager(IDailyChallengeManager* manager) { dailyChallengesManager_ = manager; }

protected:
    void OnRegister() override;
    // Tells every game session that the scene changed (a prepared visit or return takes effect).
    void OnDeactivate() override;

private:
    struct SenderEntry {
        Quorvale::Networking::ISessionSender* sender = nullptr;
        Quorvale::Manager* manager = nullptr;
    };
    // A recovery that opens the address and shows the same dialog again, with itself as recovery.
    std::function<void()> ReopeningRecovery(ErrorDialog dialog);

    Quorvale::Collections::Generic::Dictionary<std::type_index, SenderEntry> sessionManagerMap;
    DataManager* dataManager_ = nullptr;
    Quorvale::DebugManager* debugManager_ = nullptr;
    IDailyChallengeManager* dailyChallengesManager_ = nullptr;
};

// What features use to talk to a game session; both game sessions implement it
// (GameCommandSessionCommon, GameCommandSession.hpp). Operations that await an answer send their
// command with an operation of their own and apply the answer through the rules.
class GameSessionManager::IGameCommandSession : public virtual Quorvale::Game::BaseSessionManager::IBaseCommandSession {
public:
    using ChallengeAmounts = Quorvale::Collections::Generic::Dictionary<std::string, int>;
    using CounterParameters = Quorvale::Collections::Generic::List<std::pair<std::string, std::string>>;

    // The visit in use (the profile is the visited friend's while visiting) and the friend shown.
    virtual bool Visiting() const = 0;
    // 0 for the data's custom profile.
    virtual std::uint64_t VisitedPlayerId() const = 0;
    virtual int FriendLevel() const = 0;
    virtual const std::string& FriendName() const = 0;
    virtual void SetFriendName(std::string value) = 0;
    virtual const std::shared_ptr<engine::social::Picture>& FriendImage() const = 0;
    virtual void SetFriendImage(std::shared_ptr<engine::social::Picture> value) = 0;
    virtual const std::shared_ptr<Profile::CardMap>& FriendCardMap() const = 0;
    virtual void SetFriendCardMap(std::shared_ptr<Profile::CardMap> value) = 0;
    virtual const std::shared_ptr<Profile>& PlayerProfile() const = 0;
    virtual const std::shared_ptr<Profile>& OriginalPlayerProfile() const = 0;
    // Whole seconds since 1970-01-01 UTC.
    virtual std::int64_t CurrentTime() = 0;
    // The live event's id (the text form is IBaseCommandSession's).
    virtual std::optional<std::string> EventId() = 0;
    using Quorvale::Game::BaseSessionManager::IBaseCommandSession::EventId;

    virtual void JunctionStartGame(int junctionId) = 0;
    virtual void CompleteEventGame(int eventCollected, int bonusCollected, const ChallengeAmounts& challenges) = 0;
    virtual void CompleteGame(int junctionId, int collected, int bonusCollected, int collectedPercentage,
                              const ChallengeAmounts& challenges) = 0;
    virtual void CompleteGameExtended(int junctionId, int collected, int bonusCollected, int collectedPercentage,
                                      const ChallengeAmounts& challenges, std::shared_ptr<Profile::Chest> chest) = 0;
    virtual void GetLeagueInformation() = 0;
    virtual void GetFriendChest(std::int64_t friendId) = 0;
    virtual void GetCounterValues(const CounterParameters& parameters) = 0;
    virtual void PrepareVisit(std::int64_t playerId) = 0;
    virtual void PrepareVisit(std::shared_ptr<Profile> profile) = 0;
    virtual void Return() = 0;
    virtual void PurchaseExchange(const std::string& exchangeId) = 0;
    virtual void PurchaseChest(const std::string& chestPurchaseId) = 0;
    virtual void ReserveOffer(const std::string& offerId) = 0;
    virtual void PurchaseIapOffer() = 0;
    virtual void RefreshDailyCards() = 0;
    virtual void PurchaseIapOfferComplete(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& command,
                                          const std::shared_ptr<Quorvale::Networking::ITransportResponse>& transport,
                                          const std::shared_ptr<Quorvale::Networking::ISessionMessageResponse>& answer) = 0;
    // The scene changed: a prepared visit or return takes effect.
    virtual void ModeChanged() = 0;
    // The stored login is dropped, so that the next start authenticates again.
    virtual void MigratePlayer() = 0;
};

// The read-only face of a game session: what features and panels ask of the profile in use (the
// clock and production queries, the costs and the eligibility checks). GameSessionCommon answers.
class GameSessionManager::IGameSessionAccessor {
public:
    virtual ~IGameSessionAccessor() = default;

    // Whole seconds since 1970-01-01 UTC.
    virtual std::int64_t CurrentTime() = 0;
    // The live event's id, or none.
    virtual std::optional<std::string> EventId() = 0;

    virtual bool IsBuildingUnderConstruction(const Profile::Building& building) = 0;
    virtual int GetBuildingConstructionTimeRemaining(const Profile::Building& building) = 0;
    virtual int GetBuildingConstructionProgress(const Profile::Building& building) = 0;
    virtual bool IsBuildingActive(const Profile::Building& building) = 0;
    virtual int GetActiveBuildingLevel(const Profile::Building& building) = 0;
    virtual bool CanDemolishBuilding(const Profile::Building& building) = 0;
    virtual bool CanMoveBuilding(const Profile::Building& building) = 0;
    virtual int GetRebuildTime(const Profile::InventoryBuilding& building) = 0;
    virtual std::vector<std::string> GetBuildingAffinityList(const Profile::Building& building) = 0;
    virtual std::string GetBuildingAffinityClass(const Profile::Building& building) = 0;
    virtual int GetBuildingCapacity(const Profile::Building& building) = 0;
    virtual int GetBuildingProductionRate(const Profile::Building& building) = 0;
    virtual int GetBuildingProduced(const Profile::Building& building, bool limitCapacity) = 0;
    virtual int GetJunctionCapacity(int junctionId) = 0;
    virtual int GetJunctionProductionRate(int junctionId) = 0;
    virtual int GetJunctionProduced(int junctionId, bool limitCapacity) = 0;
    virtual int GetJunctionProductionPercentage(int junctionId) = 0;
    virtual int GetJunctionProductionPercentage(int producedLimited, int junctionId) = 0;
    virtual int GetJunctionAffinityBonus(const Profile::Building& building) = 0;
    virtual int GetBuildingProducedDelta(const Profile::Building& building) = 0;
    virtual bool JunctionUnlocked(int junctionId) = 0;
    virtual bool CanUnlockJunction(int junctionId) = 0;
    virtual bool CanUnlockJunction(int junctionId, int cityLevel) = 0;
    virtual bool CanPlayJunction(int junctionId) = 0;
    virtual int GetEventJunctionSpeedUpCost() = 0;
    virtual bool CanAccessDecoration(const std::string& type) = 0;
    virtual int GetAmountOfDecoration(const std::string& type) = 0;
    virtual bool CanAccessBuilding(const std::string& type) = 0;
    virtual bool CanAccessCurrency(const std::string& currencyId) = 0;
    virtual bool CanInstantUpgradeBuilding(const std::string& type, PurchaseMode mode, bool ignoreCardCost) = 0;
    virtual bool CanUpgradeBuilding(const Profile::Building& building, PurchaseMode mode, bool ignoreCardCost) = 0;
    virtual bool CanAddBuilding(const std::string& type, PurchaseMode mode) = 0;
    virtual bool IsProductionUnlocked(const Profile::Building& building, const std::string& resource) = 0;
    virtual bool CanAddProduction(const Profile::Building& building, const std::string& resource, PurchaseMode mode) = 0;
    virtual int GetBuildingProductionCount(const Profile::Building& building) = 0;
    virtual int GetMaximumBuildingProductionSlots(const Profile::Building& building) = 0;
    virtual int GetAddProductionSoftCost(const std::string& resource) = 0;
    virtual int GetAddProductionHardCost(const std::string& resource) = 0;
    virtual int GetProductionFinishCost(const Profile::Building& building) = 0;
    virtual std::shared_ptr<Profile::InventoryBuilding> GetInventoryBuilding(const std::string& type) = 0;
    virtual int GetInventoryBuildingLevel(const std::string& type) = 0;
    virtual bool HasInventoryBuilding(const std::string& type) = 0;
    virtual int GetInstantUpgradeBuildingSoftCost(const std::string& type) = 0;
    virtual int GetInstantUpgradeBuildingHardCost(const std::string& type) = 0;
    virtual int GetInstantUpgradeBuildingCardCost(const std::string& type) = 0;
    virtual int GetInstantUpgradeBuildingXpReward(const std::string& type) = 0;
    virtual int GetUpgradeBuildingSoftCost(const Profile::Building& building) = 0;
    virtual int GetUpgradeBuildingHardCost(const Profile::Building& building) = 0;
    virtual int GetUpgradeBuildingCardCost(const Profile::Building& building) = 0;
    virtual int GetUpgradeBuildingXpReward(const Profile::Building& building) = 0;
    virtual int GetAddBuildingSoftCost(const std::string& type) = 0;
    virtual int GetAddBuildingHardCost(const std::string& type) = 0;
    virtual int GetAddBuildingCardCost(const std::string& type) = 0;
    virtual int GetBuildingCount(const std::string& type) = 0;
    virtual bool MaximumBuildingCountReached(const std::string& type) = 0;
    virtual int GetEventCoolDownTimeCost(int endTime, bool roundUp) = 0;
    virtual int GetTimeCost(int endTime, bool roundUp) = 0;
    virtual int GetSoftCurrencyExchangeCost(int soft) = 0;
    virtual int GetHardCurrencyExchangeAmount(int hard) = 0;
    virtual int GetCashVanPurchaseCost(int cashVanValue) = 0;
    virtual bool IsChestAvailable(int index) = 0;
    virtual int GetChestUnlockCost(int index) = 0;
    virtual bool IsChestOpening(int index) = 0;
    virtual bool IsChestReady(int index) = 0;
    virtual int GetChestOpenTime(int index) = 0;
    virtual int ChestOpeningCount() = 0;
    virtual std::string GetChestPackId(int index) = 0;
    virtual bool EventActive() = 0;
    virtual bool CanAwardEventPrizes() = 0;
    virtual int GetEventLevelExperimentPercentage(const std::string& valueName) = 0;
    virtual int GetDecorationHardCost(const std::string& decorationId) = 0;
    virtual int GetDecorationPurchaseCost(const std::string& decorationId) = 0;
    virtual std::string GetDecorationType(const std::string& decorationId) = 0;
    virtual int GetCardPurchaseCost(const std::string& cardId, int amount) = 0;
    virtual int GetCardPurchaseHardCost(const std::string& cardId, int amount) = 0;
    virtual bool CanPurchaseCard(const std::string& cardId, int amount, PurchaseMode mode) = 0;
    virtual float CityLevelProgress() = 0;
    virtual int CityLevel() = 0;
    virtual int CurrentXp() = 0;
    virtual bool MaximumCityLevel() = 0;
};

// ---- templates ----

template <class TManager>
TManager* GameSessionManager::AcquireSessionManager() {
    static_assert(std::is_base_of_v<Quorvale::Networking::ISessionSender, TManager>, "a session manager sends commands");
    auto* initialiser = Initialiser();
    if (!initialiser) throw sys::InvalidOperationException("Session managers are acquired during registration");
    TManager* manager = initialiser->template AcquireManager<TManager>();
    sessionManagerMap.SetItem(std::type_index(typeid(TManager)), SenderEntry{manager, manager});
    return manager;
}

template <class TManager>
TManager* GameSessionManager::GetSessionManager() const {
    SenderEntry entry;
    if (!sessionManagerMap.TryGetValue(std::type_index(typeid(TManager)), entry)) return nullptr;
    return dynamic_cast<TManager*>(entry.manager);
}

template <class TSession, class TManager>
void GameSessionManager::AcquireSession(std::shared_ptr<IGameCommandSession>& session,
                                        std::shared_ptr<IGameSessionAccessor>& accessor) {
    SenderEntry entry;
    if (!sessionManagerMap.TryGetValue(std::type_index(typeid(TManager)), entry)) {
        throw sys::InvalidOperationException("No session manager has been acquired for this session");
    }
    std::shared_ptr<Quorvale::Networking::CommandSessionManager::IApplicationCommandSession> created;
    std::shared_ptr<Quorvale::Networking::CommandSessionManager::ISessionAccessor> registered;
    CommandSessionManager::AcquireSession<TSession>(entry.sender, created, registered);
    auto typed = std::dynamic_pointer_cast<TSession>(registered);
    session = typed;
    accessor = typed;
}

}  // namespace Fennmoor
