#include "game/shell/CommonInitialiser.hpp"

#include "framework/assets/AssetManager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/session/GameSessionRizArozar.hpp"
#include "game/shell/AnalyticsManager.hpp"
#include "game/shell/FennmoorLocalNotificationManager.hpp"
#include "game/shell/FennmoorSocialManager.hpp"
#include "game/shell/GameIapManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"

namespace Fennmoor {

bool CommonInitialiser::Guided() const {
    return onboardingManager_ && onboardingManager_->Guided();
}

void CommonInitialiser::OnInitialise() {
    // The scene initialiser acquires its scene and asset managers through these bindings.
    Quorvale::AssetManagement::AssetManager::Bind();
    Quorvale::SceneManager::Bind();
    SceneInitialiser::OnInitialise();
    // The data manager finds the guided flow through this binding; a test may have bound its own.
    if (!Quorvale::ManagerBinding<IOnboardingManager>::IsBound()) OnboardingManager::Bind();
    onboardingManager_ = Quorvale::ManagerBinding<IOnboardingManager>::Acquire(*this);
    audioManager_ = AcquireManager<FennmoorAudioManager>();
    dataManager_ = AcquireManager<Fennmoor::DataManager>();
    analyticsManager_ = AcquireManager<Fennmoor::AnalyticsManager>();
    socialManager_ = AcquireManager<FennmoorSocialManager>();
    gameModeManager_ = AcquireManager<Fennmoor::GameModeManager>();
    iapManager_ = AcquireManager<GameIapManager>();
    vehicleVfxManager_ = AcquireManager<Fennmoor::VehicleVfxManager>();
    gameSessionManager_ = AcquireManager<Fennmoor::GameSessionManager>();
    if (!Guided()) localNotificationManager_ = AcquireManager<FennmoorLocalNotificationManager>();
}

void CommonInitialiser::OnActivate() {
    SceneInitialiser::OnActivate();
    // The previous scene's initialiser may still hold the handlers (it deactivates after this
    // one activates): this scene takes them over.
    gameSessionManager_->SetCommandErrorHandler(nullptr);
    gameSessionManager_->SetDelayHandler(nullptr);
    gameSessionManager_->SetCommandErrorHandler(this);
    gameSessionManager_->SetDelayHandler(this);
    AcquireLocalSession(localSession_, localAccessor_);
    AcquireRemoteSession(remoteSession_, remoteAccessor_);
    HandOverMetaManagers();
}

void CommonInitialiser::OnDeactivate() {
    // The next scene's initialiser takes the errors over; none may reach one that is going.
    if (gameSessionManager_ && gameSessionManager_->CommandErrorHandler() == this) {
        gameSessionManager_->SetCommandErrorHandler(nullptr);
        gameSessionManager_->SetDelayHandler(nullptr);
    }
    pendingStart_ = nullptr;
    SceneInitialiser::OnDeactivate();
}

void CommonInitialiser::AcquireLocalSession(CommandSessionPtr& session, SessionAccessor& accessor) {
    gameSessionManager_->AcquireSession<Fennmoor::GameSessionManager::GameSessionLocal, GameLocalSessionManager>(session, accessor);
}

void CommonInitialiser::AcquireRemoteSession(CommandSessionPtr& session, SessionAccessor& accessor) {
    gameSessionManager_->AcquireSession<Fennmoor::GameSessionManager::GameSessionRizArozar, Quorvale::Game::RizArozarSessionManager>(
        session, accessor);
}

void CommonInitialiser::SetAchievementManager(IAchievementManager* manager) {
    achievementManager_ = manager;
    HandOverMetaManagers();
}

void CommonInitialiser::SetChallengeManager(IDailyChallengeManager* manager) {
    challengeManager_ = manager;
    HandOverMetaManagers();
}

void CommonInitialiser::HandOverMetaManagers() {
    for (const SessionAccessor* accessor : {&localAccessor_, &remoteAccessor_}) {
        auto common = std::dynamic_pointer_cast<Fennmoor::GameSessionManager::GameSessionCommon>(*accessor);
        if (!common) continue;
        common->SetAchievementManager(achievementManager_);
        common->SetChallengeManager(challengeManager_);
    }
}

void CommonInitialiser::StartSession(std::function<void()> started) {
    if (Guided() || !iapManager_) {
        if (started) started();
        return;
    }
    if (!iapManager_->Populated()) iapManager_->Populate();
    pendingStart_ = started ? std::move(started) : [] {};
    OnUpdate();
}

Quorvale::Execution::UpdateState CommonInitialiser::OnUpdate() {
    if (pendingStart_ && iapManager_ && (iapManager_->Ready() || iapManager_->Unavailable())) {
        auto started = std::move(pendingStart_);
        pendingStart_ = nullptr;
        started();
    }
    return SceneInitialiser::OnUpdate();
}

// The scene's game UI manager, when it has one: it shows the error dialogs.
GameUiManager* CommonInitialiser::GameUi() {
    Quorvale::BaseManager* manager = nullptr;
    if (!TryGetManagerByType(typeid(GameUiManager), manager)) return nullptr;
    return dynamic_cast<GameUiManager*>(manager);
}

void CommonInitialiser::OnError(Quorvale::Manager* manager, const std::string& message, std::function<void()> recovery) {
    if (auto* ui = GameUi()) return ui->OnError(manager, message, std::move(recovery));
    Quorvale::DebugLogging::LogError(LogCategory, message);
}

void CommonInitialiser::OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message,
                                const std::string& confirm, std::function<void()> recovery) {
    if (auto* ui = GameUi()) return ui->OnError(manager, title, message, confirm, std::move(recovery));
    Quorvale::DebugLogging::LogError(LogCategory, title + ": " + message);
}

void CommonInitialiser::OnDelay(Quorvale::Game::BaseSessionManager*, float delay) {
    Quorvale::DebugLogging::LogWarning(LogCategory, "Commands are delayed by " + std::to_string(delay) + " s");
}

}  // namespace Fennmoor
