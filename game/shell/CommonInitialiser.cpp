#include "game/shell/CommonInitialiser.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/platform/play_services.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"
#include "game/meta/AchievementManager.hpp"
#include "game/meta/DailyChallengeManager.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/EventFtueManager.hpp"
#include "game/meta/ExperimentManager.hpp"
#include "game/meta/MissionManager.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/meta/RateGameManager.hpp"
#include "game/shell/OnboardingSessionStart.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/session/GameSessionRizArozar.hpp"
#include "game/shell/AnalyticsManager.hpp"
#include "game/shell/CloudMessagingManager.hpp"
#include "game/shell/FennmoorLocalNotificationManager.hpp"
#include "game/shell/FennmoorSocialManager.hpp"
#include "game/shell/GameIapManager.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"

namespace Fennmoor {

using Quorvale::Game::BaseSessionManager;

CommonInitialiser::CommonInitialiser(const CommonInitialiser& other)
    : Quorvale::NotificationManagement::INotificationListener(), ConfigurationInitialiser(other) {}

bool CommonInitialiser::OnboardingGuided() const { return onboardingManager && onboardingManager->Guided(); }

bool CommonInitialiser::TryGetRemoteSessionIdentifier(std::string& id) const {
    auto remote = std::dynamic_pointer_cast<BaseSessionManager::IBaseSesionAccessor>(remoteGameSession);
    if (!remote) {
        id.clear();
        return false;
    }
    id = remote->PlayerIdentity();
    return true;
}

void CommonInitialiser::OnInitialise() {
    // The scene initialiser acquires its scene and asset managers through these bindings.
    Quorvale::AssetManagement::AssetManager::Bind();
    Quorvale::SceneManager::Bind();
    ConfigurationInitialiser::OnInitialise();
    // Initialisation goes on under the quit dialog: the dialog's button ends the application.
    CheckPlayServices();
    audioManager = AcquireManager<FennmoorAudioManager>();
    dataManager = AcquireManager<Fennmoor::DataManager>();
    analyticsManager = AcquireManager<Fennmoor::AnalyticsManager>();
    evaluatingManager = AcquireManager<Fennmoor::EvaluatingManager>();
    sessionManager = AcquireManager<GameSessionManager>();
    debugManager_ = AcquireManager<Quorvale::DebugManager>();
    uiManager = AcquireManager<GameUiManager>();
    loadingScreenManager = AcquireManager<GameLoadingScreenManager>();
    // The data manager finds the guided flow through this binding; a test may have bound its own.
    if (!Quorvale::ManagerBinding<IOnboardingManager>::IsBound()) Fennmoor::OnboardingManager::Bind();
    onboardingManager = Quorvale::ManagerBinding<IOnboardingManager>::Acquire(*this);
    socialManager = AcquireManager<Fennmoor::FennmoorSocialManager>();
    gameModeManager = AcquireManager<Fennmoor::GameModeManager>();
    challengeManager = AcquireManager<DailyChallengeManager>();
    eventFtueManager = AcquireManager<Fennmoor::EventFtueManager>();
    cloudMessagingManager = AcquireManager<Fennmoor::CloudMessagingManager>();
    achievementManager = AcquireManager<Fennmoor::AchievementManager>();
    iapManager = AcquireManager<GameIapManager>();
    timingManager = AcquireManager<Quorvale::Timing::TimingManager>();
    vehicleVfxManager = AcquireManager<Fennmoor::VehicleVfxManager>();
    if (!OnboardingGuided()) {
        localNotificationManager = AcquireManager<FennmoorLocalNotificationManager>();
        missionManager = AcquireManager<Fennmoor::MissionManager>();
        rateGameManager = AcquireManager<Fennmoor::RateGameManager>();
    }
    assetBundleManager = AcquireManager<Quorvale::AssetManagement::AssetBundleManager>();
    experimentManager = AcquireManager<Fennmoor::ExperimentManager>();
}

void CommonInitialiser::CheckPlayServices() {
    if (engine::playservices::IsGooglePlayServicesAvailable() == engine::playservices::Success) return;
    engine::playservices::NativeAlert().DisplayQuitDialog(PlayServicesMessage, PlayServicesButton);
}

void CommonInitialiser::OnActivate() {
    ConfigurationInitialiser::OnActivate();
    NotificationManager()->Listen<Quorvale::NotificationSceneTransitionComplete>(
        this, [this](const Quorvale::NotificationSceneTransitionComplete& notification) { OnSceneLoadComplete(notification); });
    InstallHandlers();
    AcquireLocalSession(localCommandSession, localGameSession);
    AcquireRemoteSession(remoteCommandSession, remoteGameSession);
    HandOverMetaManagers();
    activated = true;
    if (assetBundleManager) {
        // A previous game scene that was never deactivated (it shares this scene) gives it up.
        if (dynamic_cast<CommonInitialiser*>(assetBundleManager->DownloadErrorHandler())) assetBundleManager->SetDownloadErrorHandler(nullptr);
        assetBundleManager->SetDownloadErrorHandler(this);
    }
    if (onboardingManager) onboardingManager->ProcessSceneChange();
    if (auto* flow = dynamic_cast<Fennmoor::OnboardingManager*>(onboardingManager); flow && flow->TakeCompletion()) {
        StartSessionAfterOnboarding(*this);
    }
    if (eventFtueManager) eventFtueManager->ProcessSceneChange();
}

void CommonInitialiser::InstallHandlers() {
    // Only one handler at a time: the previous scene's initialiser gave them up when it was
    // deactivated. One that shares this scene (and so was never deactivated) gives them up here;
    // any other handler makes the installation fail.
    if (dynamic_cast<CommonInitialiser*>(sessionManager->CommandErrorHandler())) sessionManager->SetCommandErrorHandler(nullptr);
    if (dynamic_cast<CommonInitialiser*>(sessionManager->DelayHandler())) sessionManager->SetDelayHandler(nullptr);
    sessionManager->SetCommandErrorHandler(this);
    sessionManager->SetDelayHandler(this);
}

void CommonInitialiser::OnDeactivate() {
    // Before the next scene's initialiser activates: the handlers accept one at a time.
    if (assetBundleManager && assetBundleManager->DownloadErrorHandler() == this) assetBundleManager->SetDownloadErrorHandler(nullptr);
    if (sessionManager && sessionManager->CommandErrorHandler() == this) sessionManager->SetCommandErrorHandler(nullptr);
    if (sessionManager && sessionManager->DelayHandler() == this) sessionManager->SetDelayHandler(nullptr);
    pendingStart = nullptr;
    if (startRoutine) {
        StopCoroutine(startRoutine);
        startRoutine.reset();
    }
    startSessionCompletionAction = nullptr;
    ConfigurationInitialiser::OnDeactivate();
}

void CommonInitialiser::PrepareLoadAssets(std::function<void(bool)> completionAction) {
    const auto& session = CommandSession();
    if (session && session->State() == BaseSessionManager::State::Started) {
        if (completionAction) completionAction(true);
        return;
    }
    startSessionCompletionAction = std::move(completionAction);
    if (startRoutine) return;
    startRoutine = StartCoroutine([](CommonInitialiser* self) -> engine::Routine {
        for (;;) {
            const auto& current = self->CommandSession();
            if (current && current->State() == BaseSessionManager::State::Started) break;
            co_await engine::NextFrame{};
        }
        self->startRoutine.reset();
        self->OnSessionStarted();
        auto completion = std::move(self->startSessionCompletionAction);
        self->startSessionCompletionAction = nullptr;
        if (completion) completion(true);
    }(this));
}

void CommonInitialiser::AbortStartSession() {
    if (startRoutine) {
        StopCoroutine(startRoutine);
        startRoutine.reset();
    }
    pendingStart = nullptr;
    auto completion = std::move(startSessionCompletionAction);
    startSessionCompletionAction = nullptr;
    if (completion) completion(false);
}

void CommonInitialiser::OnSceneLoadComplete(const Quorvale::NotificationSceneTransitionComplete&) {}

void CommonInitialiser::AcquireLocalSession(CommandSessionPtr& session, SessionAccessor& accessor) {
    sessionManager->AcquireSession<GameSessionManager::GameSessionLocal, GameLocalSessionManager>(session, accessor);
}

void CommonInitialiser::AcquireRemoteSession(CommandSessionPtr& session, SessionAccessor& accessor) {
    if (GameSessionManager::Mode() == GameSessionManager::BackendMode::Remote) {
        sessionManager->AcquireSession<GameSessionManager::GameSessionRizArozar, Quorvale::Game::RizArozarSessionManager>(session,
                                                                                                                        accessor);
    } else {
        sessionManager->AcquireSession<GameSessionManager::GameSessionEmbedded, GameEmbeddedBackendManager>(session, accessor);
    }
}

void CommonInitialiser::SetAchievementManager(IAchievementManager* manager) {
    rulesAchievementManager = manager;
    HandOverMetaManagers();
}

void CommonInitialiser::SetChallengeManager(IDailyChallengeManager* manager) {
    rulesChallengeManager = manager;
    HandOverMetaManagers();
}

void CommonInitialiser::HandOverMetaManagers() {
    for (const SessionAccessor* accessor : {&localGameSession, &remoteGameSession}) {
        auto common = std::dynamic_pointer_cast<GameSessionManager::GameSessionCommon>(*accessor);
        if (!common) continue;
        common->SetAchievementManager(rulesAchievementManager);
        common->SetChallengeManager(rulesChallengeManager);
    }
}

void CommonInitialiser::StartSession(std::function<void()> started) {
    if (OnboardingGuided() || !iapManager) {
        if (started) started();
        return;
    }
    if (!iapManager->Populated()) iapManager->Populate();
    pendingStart = started ? std::move(started) : [] {};
    OnUpdate();
}

Quorvale::Execution::UpdateState CommonInitialiser::OnUpdate() {
    if (pendingStart && iapManager && (iapManager->Ready() || iapManager->Unavailable())) {
        auto started = std::move(pendingStart);
        pendingStart = nullptr;
        started();
    }
    return ConfigurationInitialiser::OnUpdate();
}

void CommonInitialiser::OnError(Quorvale::Manager* manager, const std::string& message, std::function<void()> recovery) {
    if (uiManager) return uiManager->OnError(manager, message, std::move(recovery));
    Quorvale::DebugLogging::LogError(LogCategory, message);
}

void CommonInitialiser::OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message,
                                const std::string& confirm, std::function<void()> recovery) {
    if (uiManager) return uiManager->OnError(manager, title, message, confirm, std::move(recovery));
    Quorvale::DebugLogging::LogError(LogCategory, title + ": " + message);
}

void CommonInitialiser::OnDelay(Quorvale::Game::BaseSessionManager*, float delay) {
    Quorvale::DebugLogging::LogWarning(LogCategory, "Commands are delayed by " + std::to_string(delay) + " s");
}

}  // namespace Fennmoor
