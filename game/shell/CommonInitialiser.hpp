#pragma once
// The base of the game's scene initialisers. It acquires the game's managers in one fixed order,
// takes the command errors and long delays of the game session manager, and holds the two game
// sessions: the local one (the emulated server) answers while the guided onboarding runs, the
// remote one afterwards. The rules reach the achievement and daily-challenge managers through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

class GameUiManager;

class AnalyticsManager;
class DataManager;
class FennmoorAudioManager;
class FennmoorLocalNotificationManager;
class FennmoorSocialManager;
class GameIapManager;
class IAchievementManager;
class IDailyChallengeManager;
class IOnboardingManager;

class GameModeManager;
class VehicleVfxManager;

class CommonInitialiser : public Quorvale::SceneInitialiser,
                          public ICommonInitialiser,
                          public Quorvale::BaseManager::IErrorHandler,
                          public Quorvale::Game::BaseSessionManager::IDelayHandler {
public:
    using CommandSessionPtr = std::shared_ptr<GameSessionManager::IGameCommandSession>;
    using SessionAccessor = std::shared_ptr<GameSessionManager::IGameSessionAccessor>;

    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.CommonInitialiser"};

    FennmoorAudioManager* GetAudioManager() const noexcept { return audioManager_; }
    Fennmoor::DataManager* GetDataManager() const noexcept override { return dataManager_; }
    // The hand-over record of the junction game, kept across scenes.
    Fennmoor::GameModeManager* GetGameModeManager() const noexcept { return gameModeManager_; }
    // The vehicles' effect pool; every scene acquires it, so it carries across scenes.
    Fennmoor::VehicleVfxManager* GetVehicleVfxManager() const noexcept { return vehicleVfxManager_; }
    Fennmoor::AnalyticsManager* GetAnalyticsManager() const noexcept { return analyticsManager_; }
    FennmoorSocialManager* GetSocialManager() const noexcept { return socialManager_; }
    GameIapManager* GetIapManager() const noexcept { return iapManager_; }
    Fennmoor::GameSessionManager* GetGameSessionManager() const noexcept { return gameSessionManager_; }
    // Null while the guided onboarding ran at acquisition.
    FennmoorLocalNotificationManager* GetLocalNotificationManager() const noexcept { return localNotificationManager_; }

    // The guided first-time flow (game/meta binds it); null while unbound.
    IOnboardingManager* GetOnboardingManager() const noexcept { return onboardingManager_; }
    // True while the guided first-time flow is not finished (no onboarding manager: false).
    bool Guided() const;
    // The session features use: the local one while guided, else the remote one.
    const SessionAccessor& GameSession() const override { return Guided() ? localAccessor_ : remoteAccessor_; }
    const CommandSessionPtr& GameCommandSession() const { return Guided() ? localSession_ : remoteSession_; }
    // The names the game's managers use.
    const CommandSessionPtr& CommandSession() const override { return GameCommandSession(); }
    const CommandSessionPtr& SessionManager() const { return GameCommandSession(); }
    bool OnboardingGuided() const override { return Guided(); }
    const SessionAccessor& LocalSession() const noexcept { return localAccessor_; }
    const SessionAccessor& RemoteSession() const noexcept { return remoteAccessor_; }

    // The meta-game's managers; the sessions are handed each one as it is set.
    IAchievementManager* AchievementManager() const noexcept { return achievementManager_; }
    IDailyChallengeManager* ChallengeManager() const noexcept { return challengeManager_; }
    void SetAchievementManager(IAchievementManager* manager);
    void SetChallengeManager(IDailyChallengeManager* manager);

    // Once the onboarding is over, hands the purchase catalogue over (unless it went already) and
    // calls started when purchasing is ready or known unavailable; while guided, at once.
    void StartSession(std::function<void()> started);
    bool StartingSession() const noexcept { return static_cast<bool>(pendingStart_); }

    // Without a UI layer the base logs the error and keeps the recovery for the caller to run.
    void OnError(Quorvale::Manager* manager, const std::string& message, std::function<void()> recoveryAction) override;
    void OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message,
                 const std::string& confirm, std::function<void()> recoveryAction) override;
    void OnDelay(Quorvale::Game::BaseSessionManager* manager, float delay) override;

    Quorvale::Execution::UpdateState OnUpdate() override;

protected:
    CommonInitialiser() = default;
    CommonInitialiser(const CommonInitialiser& other) = default;

    void OnInitialise() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The game's sessions: the local one on the emulated server, the remote one on the backend.
    virtual void AcquireLocalSession(CommandSessionPtr& session, SessionAccessor& accessor);
    virtual void AcquireRemoteSession(CommandSessionPtr& session, SessionAccessor& accessor);

private:
    void HandOverMetaManagers();
    GameUiManager* GameUi();

    IOnboardingManager* onboardingManager_ = nullptr;
    FennmoorAudioManager* audioManager_ = nullptr;
    Fennmoor::DataManager* dataManager_ = nullptr;
    Fennmoor::AnalyticsManager* analyticsManager_ = nullptr;
    FennmoorSocialManager* socialManager_ = nullptr;
    GameIapManager* iapManager_ = nullptr;
    Fennmoor::GameSessionManager* gameSessionManager_ = nullptr;
    Fennmoor::GameModeManager* gameModeManager_ = nullptr;
    Fennmoor::VehicleVfxManager* vehicleVfxManager_ = nullptr;
    FennmoorLocalNotificationManager* localNotificationManager_ = nullptr;
    IAchievementManager* achievementManager_ = nullptr;
    IDailyChallengeManager* challengeManager_ = nullptr;
    CommandSessionPtr localSession_, remoteSession_;
    SessionAccessor localAccessor_, remoteAccessor_;
    std::function<void()> pendingStart_;
};

}  // namespace Fennmoor
