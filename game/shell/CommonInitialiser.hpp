#pragma once
// The base of the game's scene initialisers. Every game scene acquires the same managers in one
// fixed order, so a scene change carries them over; three of them only once the guided onboarding
// is over. It takes the command errors and long delays of the game session manager and the
// download errors of the bundles, and holds the two game sessions: the local one (the emulated
// server) answers while the guided onboarding runs, the remote one afterwards, decided on every
// read. The rules reach the achievement and daily-challenge managers through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/time/routine.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"
#include "framework/core/managers/ConfigurationInitialiser.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/shell/GameIapManager.hpp"

namespace Quorvale {
class DebugManager;
class NotificationSceneTransitionComplete;
class SceneManager;
namespace Timing {
class TimingManager;
}
namespace AssetManagement {
class AssetBundleManager;
}
}  // namespace Quorvale

namespace Fennmoor {

class AchievementManager;
class AnalyticsManager;
class CloudMessagingManager;
class DailyChallengeManager;
class DataManager;
class EvaluatingManager;
class EventFtueManager;
class ExperimentManager;
class FennmoorAudioManager;
class FennmoorLocalNotificationManager;
class FennmoorSocialManager;
class GameLoadingScreenManager;
class GameModeManager;
class GameUiManager;
class IAchievementManager;
class IDailyChallengeManager;
class IOnboardingManager;
class MissionManager;
class RateGameManager;
class VehicleVfxManager;

class CommonInitialiser : public Quorvale::Utilities::Hierarchy::ConfigurationInitialiser,
                          public ICommonInitialiser,
                          public Quorvale::BaseManager::IErrorHandler,
                          public Quorvale::Game::BaseSessionManager::IDelayHandler {
public:
    using CommandSessionPtr = std::shared_ptr<GameSessionManager::IGameCommandSession>;
    using SessionAccessor = std::shared_ptr<GameSessionManager::IGameSessionAccessor>;

    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.CommonInitialiser"};
    // The quit dialog shown when the store services are missing.
    static inline const char* const PlayServicesMessage = "Your device requires updates to play Fenn Moor";
    static inline const char* const PlayServicesButton = "Quit";
    // Seconds the delay indicator stays after the last delay report, and the start waits for
    // experiments (real time).
    static constexpr float NetworkDelayDuration = 5.0f;
    static constexpr float ExperimentWaitDuration = 5.0f;
    // Every other wait of the start ends after this many seconds of real time (default 60) in the
    // general network-error dialog without recovery, so a lost answer restarts.
    static inline const char* const StartWaitLimitSetting = "startup.waitLimit";
    static constexpr float DefaultStartWaitLimit = 60.0f;
    static inline const char* const RestartSceneName = "Restart";
    // Where the asset bundles are stored: a base address ending in "/" and a bucket.
    static inline const char* const StorageBaseUrlSetting = "storage.baseUrl";
    static inline const char* const StorageBucketSetting = "storage.bucket";
    // The game's page link on the social network, for its app-invite dialog.
    static inline const char* const SocialPageLinkSetting = "social.pageLink";
    // Stored preferences of the start.
    static inline const char* const SentPushTokenKey = "SentPushToken";
    static inline const char* const PushTokenKey = "PushToken";
    static inline const char* const SessionCountKey = "Session_Count";
    static inline const char* const PreviousEventScoreKey = "previousEventScore";

    // One queued error: raw (Message shown as it is) or three localisation keys.
    struct ErrorMessage {
        ErrorMessage(bool rawMessage, std::optional<std::string> titleKey, std::string messageKey,
                     std::optional<std::string> confirmKey, std::function<void()> errorRecoveryAction)
            : Raw(rawMessage),
              Title(std::move(titleKey)),
              Message(std::move(messageKey)),
              Confirm(std::move(confirmKey)),
              RecoveryAction(std::move(errorRecoveryAction)) {}
        bool Raw;
        std::optional<std::string> Title;
        std::string Message;
        std::optional<std::string> Confirm;
        std::function<void()> RecoveryAction;
    };

    // The game's managers, in the order of acquisition.
    FennmoorAudioManager* AudioManager() const noexcept { return audioManager; }
    Fennmoor::DataManager* DataManager() const noexcept override { return dataManager; }
    Fennmoor::AnalyticsManager* AnalyticsManager() const noexcept { return analyticsManager; }
    Fennmoor::EvaluatingManager* EvaluatingManager() const noexcept { return evaluatingManager; }
    GameSessionManager* SessionManager() const noexcept { return sessionManager; }
    Quorvale::DebugManager* DebugManager() const noexcept { return debugManager_; }
    GameUiManager* UiManager() const noexcept { return uiManager; }
    GameLoadingScreenManager* LoadingScreenManager() const noexcept { return loadingScreenManager; }
    // The guided first-time flow (the game's OnboardingManager unless something else is bound).
    IOnboardingManager* OnboardingManager() const noexcept { return onboardingManager; }
    Fennmoor::FennmoorSocialManager* FennmoorSocialManager() const noexcept { return socialManager; }
    // The hand-over record of the junction game.
    Fennmoor::GameModeManager* GameModeManager() const noexcept { return gameModeManager; }
    DailyChallengeManager* ChallengeManager() const noexcept { return challengeManager; }
    Fennmoor::EventFtueManager* EventFtueManager() const noexcept { return eventFtueManager; }
    Fennmoor::CloudMessagingManager* CloudMessagingManager() const noexcept { return cloudMessagingManager; }
    Fennmoor::AchievementManager* AchievementManager() const noexcept { return achievementManager; }
    GameIapManager* IapManager() const noexcept { return iapManager; }
    Quorvale::Timing::TimingManager* TimingManager() const noexcept { return timingManager; }
    Fennmoor::VehicleVfxManager* VehicleVfxManager() const noexcept { return vehicleVfxManager; }
    // These three are null in a scene initialised while the guided onboarding ran.
    FennmoorLocalNotificationManager* LocalNotificationManager() const noexcept { return localNotificationManager; }
    Fennmoor::MissionManager* MissionManager() const noexcept { return missionManager; }
    Fennmoor::RateGameManager* RateGameManager() const noexcept { return rateGameManager; }
    Quorvale::AssetManagement::AssetBundleManager* AssetBundleManager() const noexcept { return assetBundleManager; }
    Fennmoor::ExperimentManager* ExperimentManager() const noexcept { return experimentManager; }

    // True while the guided first-time flow is not finished (no onboarding manager: false).
    bool OnboardingGuided() const override;
    // The session in use: the local one while guided, else the remote one, on every read.
    const CommandSessionPtr& CommandSession() const override {
        return OnboardingGuided() ? localCommandSession : remoteCommandSession;
    }
    const SessionAccessor& GameSession() const override {
        return OnboardingGuided() ? localGameSession : remoteGameSession;
    }
    const SessionAccessor& LocalSession() const noexcept { return localGameSession; }
    const SessionAccessor& RemoteSession() const noexcept { return remoteGameSession; }
    // The remote session's player identity, also while guided; false and "" before activation.
    bool TryGetRemoteSessionIdentifier(std::string& id) const override;

    // The rules' achievement and daily-challenge managers, handed to both sessions as each is set
    // (the acquired managers are shells until the meta-game fills them, so they are not handed).
    void SetAchievementManager(IAchievementManager* manager);
    void SetChallengeManager(IDailyChallengeManager* manager);

    // The start-session sequence runs (from the prepare step until the session has started).
    bool SessionStarting() const noexcept { return static_cast<bool>(startRoutine); }
    // The timing section the sequence waits in ("" between sections and for unnamed waits).
    const std::string& StartWaitSection() const noexcept { return startWaitSection; }
    // Stops the sequence, answers the scene manager's prepare step with false and loads "Restart".
    void AbortStartSession();
    // Runs the start-session sequence again when the session in use has not started, e.g. when
    // the guided onboarding ends and the remote session takes over: the next scene's prepare step
    // calls this (PrepareLoadAssets does). Answers completion with true once started.
    void StartSessionIfNeeded(std::function<void(bool)> completion);

    // Loads the scene once the scene manager is idle (a load while it is busy throws).
    static engine::Routine LoadSceneWhenIdle(Quorvale::SceneManager* manager, std::string sceneName);

    // The error-dialog queue: the head is on screen, the others wait.
    const Quorvale::Collections::Generic::List<ErrorMessage>* ErrorMessages() const noexcept {
        return errorMessageList.get();
    }

    // Errors are queued and shown one dialog at a time; confirming one without recovery drops the
    // queue and restarts.
    void OnError(Quorvale::Manager* manager, const std::string& message, std::function<void()> recoveryAction) override;
    void OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message,
                 const std::string& confirm, std::function<void()> recoveryAction) override;
    // The form both call: queues the error and shows it when it is the only one.
    virtual void OnError(Quorvale::Manager* manager, bool raw, const std::optional<std::string>& title,
                         const std::string& message, const std::optional<std::string>& confirm,
                         std::function<void()> recoveryAction);
    void OnDelay(Quorvale::Game::BaseSessionManager* manager, float delay) override;

    Quorvale::Execution::UpdateState OnUpdate() override;

protected:
    CommonInitialiser() = default;
    CommonInitialiser(const CommonInitialiser& other);

    void OnInitialise() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    // At once with true once the session in use has started; otherwise the start-session sequence
    // runs and answers it.
    void PrepareLoadAssets(std::function<void(bool)> completionAction) override;
    // Shows one error; without a UI manager it is logged and confirmed at once.
    virtual void CreateErrorDialog(bool raw, const std::optional<std::string>& title, const std::string& message,
                                   const std::optional<std::string>& confirm, std::function<void()> confirmationAction);
    // Whether an error dialog is open or loading.
    virtual bool ErrorDialogShown() const;
    // Where the sequence sets the bundles up: with the embedded backend and its bundle folder set,
    // from that folder (LocalBundleSource), else over https; tests script it.
    virtual void SetupAssetBundles(const std::string& baseAddress, std::uint32_t crc);
    virtual bool AssetBundlesReady() const;
    // Whether this initialiser's prepare step runs the sequence; test scenes whose sessions are
    // started by hand wait for that start instead.
    virtual bool RunsStartSessionSequence() const { return true; }

    // Every completed scene transition.
    virtual void OnSceneLoadComplete(const Quorvale::NotificationSceneTransitionComplete& notification);
    // Once per sequence, when the session has started (before the prepare step is answered).
    // Here: the friend gift chests of the cool-down window are counted.
    virtual void OnSessionStarted();

    // The game's sessions: the local one on the emulated server; the remote one on the backend
    // the setting "backend.mode" chooses (the embedded one by default).
    virtual void AcquireLocalSession(CommandSessionPtr& session, SessionAccessor& accessor);
    virtual void AcquireRemoteSession(CommandSessionPtr& session, SessionAccessor& accessor);

private:
    void CheckPlayServices();
    void InstallHandlers();
    void HandOverMetaManagers();
    engine::Routine StartSessionSequence();
    void StopStartSession();
    void EndStartTimings();
    void BeginStartWait(const char* section);
    bool StartWaitTimedOut();
    void EndStartWait();
    void ReportStartTimeout(const char* section);
    void ResendPushToken();
    // The push registration and the delivery of earlier runs' receipts, through the session in use.
    void JoinStartSenders();
    // The social manager's backend requests, migration restart, gift tuning and invite dialog.
    void JoinSocialSenders();
    static void SendRetriedAtNextStart(const CommandSessionPtr& session,
                                       const std::shared_ptr<Quorvale::Networking::ISessionMessage>& command,
                                       std::function<void(bool)> done);
    void ConfirmError();
    void LoadRestart();

    FennmoorAudioManager* audioManager = nullptr;
    Fennmoor::DataManager* dataManager = nullptr;
    Fennmoor::AnalyticsManager* analyticsManager = nullptr;
    Fennmoor::EvaluatingManager* evaluatingManager = nullptr;
    GameSessionManager* sessionManager = nullptr;
    Quorvale::DebugManager* debugManager_ = nullptr;
    GameUiManager* uiManager = nullptr;
    GameLoadingScreenManager* loadingScreenManager = nullptr;
    IOnboardingManager* onboardingManager = nullptr;
    Fennmoor::FennmoorSocialManager* socialManager = nullptr;
    Fennmoor::GameModeManager* gameModeManager = nullptr;
    DailyChallengeManager* challengeManager = nullptr;
    Fennmoor::EventFtueManager* eventFtueManager = nullptr;
    Fennmoor::CloudMessagingManager* cloudMessagingManager = nullptr;
    Fennmoor::AchievementManager* achievementManager = nullptr;
    GameIapManager* iapManager = nullptr;
    Quorvale::Timing::TimingManager* timingManager = nullptr;
    Fennmoor::VehicleVfxManager* vehicleVfxManager = nullptr;
    FennmoorLocalNotificationManager* localNotificationManager = nullptr;
    Fennmoor::MissionManager* missionManager = nullptr;
    Fennmoor::RateGameManager* rateGameManager = nullptr;
    Quorvale::AssetManagement::AssetBundleManager* assetBundleManager = nullptr;
    Fennmoor::ExperimentManager* experimentManager = nullptr;

    IAchievementManager* rulesAchievementManager = nullptr;
    IDailyChallengeManager* rulesChallengeManager = nullptr;
    CommandSessionPtr remoteCommandSession, localCommandSession;
    SessionAccessor remoteGameSession, localGameSession;
    bool activated = false;
    std::shared_ptr<Quorvale::CoroutineExecutor> startRoutine;
    std::function<void(bool)> startSessionCompletionAction;
    std::shared_ptr<Quorvale::IPerformanceCounterHandle> startSessionHandle;
    bool startTimedOut = false;
    GameIapManager::ReceiptSender receiptSender;
    std::string startWaitSection;
    std::shared_ptr<Quorvale::IPerformanceCounterHandle> startWaitTiming;
    double startWaitBegan = 0.0;
    std::unique_ptr<Quorvale::Collections::Generic::List<ErrorMessage>> errorMessageList;
    // Game time of the last delay report (double: a float would shift the 5 s by its rounding).
    double networkDelayStartTime = 0.0;
};

}  // namespace Fennmoor
