#pragma once
// The base of the game's scene initialisers. Every game scene acquires the same managers in one
// fixed order, so a scene change carries them over; three of them only once the guided onboarding
// is over. It takes the command errors and long delays of the game session manager and the
// download errors of the bundles, and holds the two game sessions: the local one (the emulated
// server) answers while the guided onboarding runs, the remote one afterwards, decided on every
// read. The rules reach the achievement and daily-challenge managers through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ConfigurationInitialiser.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Quorvale {
class DebugManager;
class NotificationSceneTransitionComplete;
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
class GameIapManager;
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
    const SessionAccessor& GameSession() const override { return OnboardingGuided() ? localGameSession : remoteGameSession; }
    const SessionAccessor& LocalSession() const noexcept { return localGameSession; }
    const SessionAccessor& RemoteSession() const noexcept { return remoteGameSession; }
    // The remote session's player identity, also while guided; false and "" before activation.
    bool TryGetRemoteSessionIdentifier(std::string& id) const;

    // The rules' achievement and daily-challenge managers, handed to both sessions as each is set
    // (the acquired managers are shells until the meta-game fills them, so they are not handed).
    void SetAchievementManager(IAchievementManager* manager);
    void SetChallengeManager(IDailyChallengeManager* manager);

    // Once the onboarding is over, hands the purchase catalogue over (unless it went already) and
    // calls started when purchasing is ready or known unavailable; while guided, at once.
    void StartSession(std::function<void()> started);
    // The prepare step waits for the session's start.
    bool SessionStarting() const noexcept { return static_cast<bool>(startRoutine); }
    // Stops the start-session wait; the scene manager's prepare step is answered with false.
    void AbortStartSession();

    // Without a UI manager the base logs the error and keeps the recovery for the caller to run.
    void OnError(Quorvale::Manager* manager, const std::string& message, std::function<void()> recoveryAction) override;
    void OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message,
                 const std::string& confirm, std::function<void()> recoveryAction) override;
    void OnDelay(Quorvale::Game::BaseSessionManager* manager, float delay) override;

    Quorvale::Execution::UpdateState OnUpdate() override;

protected:
    CommonInitialiser() = default;
    CommonInitialiser(const CommonInitialiser& other);

    void OnInitialise() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // At once with true once the session in use has started; otherwise the completion waits for
    // the start (the start-session sequence itself comes with the shell's start-up).
    void PrepareLoadAssets(std::function<void(bool)> completionAction) override;

    // Every completed scene transition.
    virtual void OnSceneLoadComplete(const Quorvale::NotificationSceneTransitionComplete& notification);
    // Once, when the start wait sees the session started.
    virtual void OnSessionStarted() {}

    // The game's sessions: the local one on the emulated server; the remote one on the backend
    // the setting "backend.mode" chooses (the embedded one by default).
    virtual void AcquireLocalSession(CommandSessionPtr& session, SessionAccessor& accessor);
    virtual void AcquireRemoteSession(CommandSessionPtr& session, SessionAccessor& accessor);

private:
    void CheckPlayServices();
    void InstallHandlers();
    void HandOverMetaManagers();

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
    std::function<void()> pendingStart;
};

}  // namespace Fennmoor
