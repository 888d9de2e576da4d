/*
 * Wires a game scene to its managers, sessions and error dialogs, and runs the routine that brings
 * the player's session up. OnInitialise acquires the managers. OnActivate then installs this
 * object as the session manager's handler, acquires a local and a remote session and joins the
 * callbacks that send commands through them. PrepareLoadAssets leads to StartSessionSequence, a
 * coroutine that waits step by step for bundles, data, experiments and the session itself, and
 * answers the stored completion callback. Errors from managers and from waits that run out enter
 * one queue, shown a dialog at a time; confirming an error without a recovery leads to the Restart
 * scene. OnDeactivate gives up the handlers and stops a running start before the next scene takes
 * over.
 */
#include "game/shell/CommonInitialiser.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/platform/play_services.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/common/ILocalNotificationRequest.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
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
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/session/GameSessionRizArozar.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/shell/AnalyticsManager.hpp"
#include "game/shell/CloudMessagingManager.hpp"
#include "game/shell/FennmoorLocalNotificationManager.hpp"
#include "game/shell/FennmoorSocialManager.hpp"
#include "game/shell/GameIapManager.hpp"
#include "game/shell/LocalBundleSource.hpp"
#include "game/shell/OnboardingSessionStart.hpp"
#include "game/shell/SocialCommands.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"

namespace Fennmoor {

using Quorvale::Game::BaseSessionManager;

// Only the ConfigurationInitialiser part is copied. The listener base and this class's own members
// are initialised as in a fresh object, so a copy takes over no sessions, queued errors or running
// start.
CommonInitialiser::CommonInitialiser(const CommonInitialiser& other)
    : Quorvale::NotificationManagement::INotificationListener(), ConfigurationInitialiser(other) {}

// False as long as no onboarding manager has been acquired. The answer can change during the
// scene's life, so callers ask again at each step instead of keeping the result.
bool CommonInitialiser::OnboardingGuided() const { return onboardingManager && onboardingManager->Guided(); }

// The result tells whether a remote session accessor exists, not whether the identity has text in
// it. On failure the id is cleared, so a caller that reuses its string does not go on with an old
// identity.
bool CommonInitialiser::TryGetRemoteSessionIdentifier(std::string& id) const {
    auto remote = std::dynamic_pointer_cast<BaseSessionManager::IBaseSesionAccessor>(remoteGameSession);
    if (!remote) {
        id.clear();
        return false;
    }
    id = remote->PlayerIdentity();
    return true;
}

// The order matters: bindings come before the acquisitions that look them up, and the onboarding
// manager comes before the guided check that decides which of the last managers are created. The
// IsBound tests leave a binding made earlier in place.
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
    // Acquired through the interface, so the object may be of another class than
    // OnboardingManager. That is why OnActivate casts it before it asks for the completion.
    onboardingManager = Quorvale::ManagerBinding<IOnboardingManager>::Acquire(*this);
    // The town's HUD finds the social manager through this binding.
    if (!Quorvale::ManagerBinding<IFennmoorSocialManager>::IsBound()) Fennmoor::FennmoorSocialManager::Bind();
    socialManager = AcquireManager<Fennmoor::FennmoorSocialManager>();
    gameModeManager = AcquireManager<Fennmoor::GameModeManager>();
    // The town's HUD finds the challenges and the achievements through these bindings.
    if (!Quorvale::ManagerBinding<IDailyChallengeManager>::IsBound()) DailyChallengeManager::Bind();
    if (!Quorvale::ManagerBinding<IAchievementManager>::IsBound()) Fennmoor::AchievementManager::Bind();
    challengeManager = AcquireManager<DailyChallengeManager>();
    // The map and its HUD find the event onboarding through this binding.
    if (!Quorvale::ManagerBinding<IEventFtueManager>::IsBound()) Fennmoor::EventFtueManager::Bind();
    eventFtueManager = AcquireManager<Fennmoor::EventFtueManager>();
    cloudMessagingManager = AcquireManager<Fennmoor::CloudMessagingManager>();
    achievementManager = AcquireManager<Fennmoor::AchievementManager>();
    // The town's store finds the purchases through this binding.
    if (!Quorvale::ManagerBinding<IGameIapManager>::IsBound()) GameIapManager::Bind();
    iapManager = AcquireManager<GameIapManager>();
    timingManager = AcquireManager<Quorvale::Timing::TimingManager>();
    vehicleVfxManager = AcquireManager<Fennmoor::VehicleVfxManager>();
    // During the guided flow the notification, mission and rating managers are not acquired here.
    // The flow may end later in the same scene, so later code has to test these pointers as well
    // as OnboardingGuided.
    if (!OnboardingGuided()) {
        // The town's HUD finds the notification request through this binding.
        if (!Quorvale::ManagerBinding<ILocalNotificationRequest>::IsBound())
            Quorvale::ManagerBinding<ILocalNotificationRequest>::Bind<FennmoorLocalNotificationManager>();
        localNotificationManager = AcquireManager<FennmoorLocalNotificationManager>();
        // The town's HUD finds the missions through this binding.
        if (!Quorvale::ManagerBinding<IMissionManager>::IsBound()) Fennmoor::MissionManager::Bind();
        missionManager = AcquireManager<Fennmoor::MissionManager>();
        rateGameManager = AcquireManager<Fennmoor::RateGameManager>();
    }
    assetBundleManager = AcquireManager<Quorvale::AssetManagement::AssetBundleManager>();
    experimentManager = AcquireManager<Fennmoor::ExperimentManager>();
    // The rules call back into these while they apply the claim and game-complete commands; the
    // sessions get them when they are acquired (OnActivate).
    rulesAchievementManager = achievementManager;
    rulesChallengeManager = challengeManager;
}

// A result other than Success raises the dialog, whatever the cause. Nothing is returned, so the
// caller cannot tell the two outcomes apart.
void CommonInitialiser::CheckPlayServices() {
    if (engine::playservices::IsGooglePlayServicesAvailable() == engine::playservices::Success) return;
    engine::playservices::NativeAlert().DisplayQuitDialog(PlayServicesMessage, PlayServicesButton);
}

// The handlers go in before the sessions are acquired, so that errors and delays have a receiver
// from the start. HandOverMetaManagers must follow both acquisitions, because it works on the
// accessors they fill in.
void CommonInitialiser::OnActivate() {
    ConfigurationInitialiser::OnActivate();
    NotificationManager()->Listen<Quorvale::NotificationSceneTransitionComplete>(
        this, [this](const Quorvale::NotificationSceneTransitionComplete& notification) {
            OnSceneLoadComplete(notification);
        });
    InstallHandlers();
    AcquireLocalSession(localCommandSession, localGameSession);
    AcquireRemoteSession(remoteCommandSession, remoteGameSession);
    HandOverMetaManagers();
    JoinStartSenders();
    // From here on OnDelay and OnUpdate may touch the network delay overlay; until then they leave
    // the UI alone.
    activated = true;
    if (assetBundleManager) {
        // A previous game scene that was never deactivated (it shares this scene) gives it up.
        if (dynamic_cast<CommonInitialiser*>(assetBundleManager->DownloadErrorHandler()))
            assetBundleManager->SetDownloadErrorHandler(nullptr);
        assetBundleManager->SetDownloadErrorHandler(this);
    }
    if (onboardingManager) onboardingManager->ProcessSceneChange();
    // The prepare step's start-session sequence starts the remote session the finished onboarding
    // switched to; a scene whose sessions are started by hand starts it here.
    if (auto* flow = dynamic_cast<Fennmoor::OnboardingManager*>(onboardingManager);
        flow && flow->TakeCompletion() && !RunsStartSessionSequence()) {
        // TakeCompletion stands before RunsStartSessionSequence in the condition, so it is called
        // in both kinds of scene. Only this start depends on the second test.
        StartSessionAfterOnboarding(*this);
    }
    if (eventFtueManager) eventFtueManager->ProcessSceneChange();
}

// Needs sessionManager, which is used without a null check. With no handler set the casts yield
// null, and the old handler is left as it is.
void CommonInitialiser::InstallHandlers() {
    // Only one handler at a time: the previous scene's initialiser gave them up when it was
    // deactivated. One that shares this scene (and so was never deactivated) gives them up here;
    // any other handler makes the installation fail.
    if (dynamic_cast<CommonInitialiser*>(sessionManager->CommandErrorHandler()))
        sessionManager->SetCommandErrorHandler(nullptr);
    if (dynamic_cast<CommonInitialiser*>(sessionManager->DelayHandler())) sessionManager->SetDelayHandler(nullptr);
    sessionManager->SetCommandErrorHandler(this);
    sessionManager->SetDelayHandler(this);
}

// A handler is cleared only while it still points to this object, so one that another initialiser
// has installed meanwhile stays in place. The base class is deactivated last, after the start
// routine has been stopped.
void CommonInitialiser::OnDeactivate() {
    // Before the next scene's initialiser activates: the handlers accept one at a time.
    if (assetBundleManager && assetBundleManager->DownloadErrorHandler() == this)
        assetBundleManager->SetDownloadErrorHandler(nullptr);
    if (sessionManager && sessionManager->CommandErrorHandler() == this)
        sessionManager->SetCommandErrorHandler(nullptr);
    if (sessionManager && sessionManager->DelayHandler() == this) sessionManager->SetDelayHandler(nullptr);
    StopStartSession();
    // The waiting callers are dropped without an answer here. AbortStartSession, in contrast,
    // tells them that the start failed.
    startSessionCompletionAction = nullptr;
    // Errors still queued are discarded and their recoveries do not run. A dialog confirmed
    // afterwards finds no list, and ConfirmError returns at once.
    errorMessageList.reset();
    // The managers may be shut down from here on (a scene without them follows).
    activated = false;
    ConfigurationInitialiser::OnDeactivate();
}

// Preparing the assets means starting the session: the bundles and the game data are loaded as
// steps of that start, so its outcome is also the answer for the assets.
void CommonInitialiser::PrepareLoadAssets(std::function<void(bool)> completionAction) {
    StartSessionIfNeeded(std::move(completionAction));
}

// A session that has already started is answered at once with true. Otherwise the callback is
// stored and answered by the routine, and at most one routine is tracked in startRoutine. An empty
// completion is allowed and just asks for the start.
void CommonInitialiser::StartSessionIfNeeded(std::function<void(bool)> completion) {
    const auto& session = CommandSession();
    if (session && session->State() == BaseSessionManager::State::Started) {
        if (completion) completion(true);
        return;
    }
    if (startSessionCompletionAction && completion) {
        // Asked again while a start runs: both callers hear its outcome.
        startSessionCompletionAction = [first = std::move(startSessionCompletionAction),
                                        second = std::move(completion)](bool ok) {
            first(ok);
            second(ok);
        };
    } else if (completion) {
        startSessionCompletionAction = std::move(completion);
    }
    // The running routine reads the stored callback only when it ends, so the caller joined above
    // is answered by it without a second start.
    if (startRoutine) return;
    if (!RunsStartSessionSequence()) {
        // A session started elsewhere: wait for it.
        startRoutine = StartCoroutine([](CommonInitialiser* self) -> engine::Routine {
            // The pointer comes in as a parameter, not as a capture: parameters are copied into
            // the coroutine's frame, while captures live in the lambda object, which is gone after
            // this statement. This wait does not use StartWaitTimedOut and so has no time limit.
            co_await engine::WaitUntil{[self] {
                const auto& current = self->CommandSession();
                return current && current->State() == BaseSessionManager::State::Started;
            }};
            // The handle and the stored callback are cleared before the answer is given. A
            // callback that asks for another start then meets a clean state instead of being
            // joined to this finished one.
            self->startRoutine.reset();
            self->OnSessionStarted();
            auto answer = std::move(self->startSessionCompletionAction);
            self->startSessionCompletionAction = nullptr;
            if (answer) answer(true);
        }(this));
        return;
    }
    // A timeout reported by an earlier start would otherwise make the first unfinished wait of
    // this one count as timed out, without a new dialog.
    startTimedOut = false;
    startRoutine = StartCoroutine(StartSessionSequence());
}

// Also works when no routine is running. The completion callback is left alone on purpose of the
// callers: OnDeactivate drops it, AbortStartSession answers it with false.
void CommonInitialiser::StopStartSession() {
    if (startRoutine) {
        StopCoroutine(startRoutine);
        startRoutine.reset();
    }
    EndStartTimings();
}

void CommonInitialiser::EndStartTimings() {
    // The counters are kept until ended.
    if (startWaitTiming) Quorvale::PerformanceCounterHelper::EndTiming(startSessionHandle);
    startWaitTiming.reset();
    startWaitSection.clear();
    // The same handle is ended a second time here: the first call closed the nested wait counter,
    // this one closes the start's own counter. Clearing both handles makes a repeated call do
    // nothing.
    if (startSessionHandle) Quorvale::PerformanceCounterHelper::EndTiming(startSessionHandle);
    startSessionHandle.reset();
}

// After an orderly deactivation the handles are already empty and this ends nothing. Otherwise the
// counters of an unfinished start are closed here.
void CommonInitialiser::OnDestroy() {
    EndStartTimings();
    ConfigurationInitialiser::OnDestroy();
}

// The way out when a start cannot go on: stop the routine, tell the callers false, then load
// Restart. The routine is stopped first, so it cannot answer the same callers with true.
void CommonInitialiser::AbortStartSession() {
    StopStartSession();
    // The callback is moved out and the member cleared before the call, so a request made from
    // inside the callback is stored as a new one and not joined to the failed one.
    auto completion = std::move(startSessionCompletionAction);
    startSessionCompletionAction = nullptr;
    if (completion) completion(false);
    LoadRestart();
}

// Loads at once or as soon as the scene manager is idle. If the manager is of another type or
// absent, the failure is only logged and the current scene stays.
void CommonInitialiser::LoadRestart() {
    auto* scenes = dynamic_cast<Quorvale::SceneManager*>(SceneManager());
    if (!scenes) {
        Quorvale::DebugLogging::LogError(LogCategory, "No scene manager to load Restart");
        return;
    }
    // A load while the scene manager is busy throws: wait until it is idle.
    if (!scenes->Busy()) {
        scenes->LoadScene(RestartSceneName);
        return;
    }
    StartCoroutine(LoadSceneWhenIdle(scenes, RestartSceneName));
}

// The name is taken by value, so the coroutine frame holds its own copy over the wait; a reference
// could outlive its string. The manager is a plain pointer and has to live until the wait is over.
engine::Routine CommonInitialiser::LoadSceneWhenIdle(Quorvale::SceneManager* manager, std::string sceneName) {
    co_await engine::WaitUntil{[manager] { return !manager->Busy(); }};
    manager->LoadScene(sceneName);
}

// Opens one wait of the start and sets the clock that StartWaitTimedOut measures against. The
// limit therefore applies to a single wait, not to the start as a whole. EndStartWait has to close
// the wait before the next one begins.
void CommonInitialiser::BeginStartWait(const char* section) {
    // Without a section there is no nested counter and startWaitTiming stays empty. EndStartWait
    // relies on this: ending through the parent without a nested counter would close the parent
    // itself.
    startWaitTiming = section ? Quorvale::PerformanceCounterHelper::BeginTiming(startSessionHandle, section) : nullptr;
    startWaitSection = section ? section : "";
    startWaitBegan = engine::Time::realtimeSinceStartup();
}

// Polled once per frame by the waits. With a limit of 30 and a wait begun at 100, a reading of 130
// is still in time and a later one is reported. Once reported, the flag answers true at once, so a
// start raises only one timeout dialog.
bool CommonInitialiser::StartWaitTimedOut() {
    if (startTimedOut) return true;
    const double limit = engine::Settings::Current().GetFloat(StartWaitLimitSetting, DefaultStartWaitLimit);
    if (engine::Time::realtimeSinceStartup() - startWaitBegan <= limit) return false;
    // Waits opened without a section have no name to log and are reported as "start".
    ReportStartTimeout(startWaitSection.empty() ? "start" : startWaitSection.c_str());
    return true;
}

// Closes what BeginStartWait opened. The clock is not reset here, since the next BeginStartWait
// sets it anew.
void CommonInitialiser::EndStartWait() {
    startWaitSection.clear();
    // A nested counter ends through its parent (the most recent one ends).
    if (startWaitTiming) Quorvale::PerformanceCounterHelper::EndTiming(startSessionHandle);
    startWaitTiming.reset();
}

void CommonInitialiser::ReportStartTimeout(const char* section) {
    startTimedOut = true;
    Quorvale::DebugLogging::LogError(LogCategory, std::string("The start waited too long for ") + section);
    const auto dialog = GameSessionManager::DialogOf(nullptr, false);
    // No recovery is passed, so confirming this dialog takes ConfirmError's restart branch, which
    // aborts a start that is still under way.
    OnError(sessionManager, false, dialog.title, dialog.message, dialog.confirm, nullptr);
}

// Runs as a coroutine on this object, one numbered step after another; later steps rely on what
// the earlier waits have seen. Completion callers are answered after step 14's receipts, and the
// challenges, rate prompt and missions follow after that. StopStartSession can end it at a
// suspension point while startRoutine still holds it.
engine::Routine CommonInitialiser::StartSessionSequence() {
    using State = BaseSessionManager::State;
    using Timing = Quorvale::PerformanceCounterHelper;
    // A wait that ran out stays here until its dialog is confirmed (which aborts the sequence).
    // (Written out in the routine: a nested routine per wait would outlive its frame's captures.)
#define FM_START_WAIT(section, condition)                                              \
    {                                                                                  \
        auto fmCondition = condition;                                                  \
        BeginStartWait(section);                                                       \
        while (!fmCondition()) {                                                       \
            if (StartWaitTimedOut()) co_await engine::WaitUntil{[] { return false; }}; \
            co_await engine::NextFrame{};                                              \
        }                                                                              \
        EndStartWait();                                                                \
    }
    startSessionHandle = Timing::BeginTiming("StartSession");
    // 1: both sessions past their bootstrap.
    auto active = [](const SessionAccessor& accessor) {
        // An accessor that is null or not a command session counts as not active, so the wait goes
        // on until a usable one appears or the time limit is reached.
        auto base = std::dynamic_pointer_cast<BaseSessionManager::IBaseCommandSession>(accessor);
        return base && base->State() != State::Inactive && base->State() != State::Bootstrap;
    };
    BeginStartWait("WaitForActive");
    // At least one frame passes before the first check, even when both sessions are already
    // active.
    co_await engine::NextFrame{};
    while (!(active(remoteGameSession) && active(localGameSession))) {
        if (StartWaitTimedOut()) co_await engine::WaitUntil{[] { return false; }};
        co_await engine::NextFrame{};
    }
    EndStartWait();
    // 2: the bundles of the remote session's data revision.
    std::string identity;
    // The identity stays empty when there is no session accessor, and the title is then built from
    // the empty string.
    if (auto base = std::dynamic_pointer_cast<BaseSessionManager::IBaseSesionAccessor>(GameSession()))
        identity = base->PlayerIdentity();
    if (debugManager_) {
        // The identity may be the device's: the title names only a number derived from it.
        debugManager_->SetTitle(Quorvale::ApplicationHelper::BundleIdentifier() +
                                ": Player ID: " + GameEmbeddedBackendManager::PlayerIdOf(identity) + ": " +
                                Quorvale::ApplicationHelper::CurrentBranch());
    }
    // Skipped when the bundles are already ready, so a later start with the same manager does not
    // set them up again.
    if (assetBundleManager && !AssetBundlesReady()) {
        auto remote = std::dynamic_pointer_cast<BaseSessionManager::IBaseCommandSession>(remoteGameSession);
        const auto& settings = engine::Settings::Current();
        // The path is bucket, data revision and platform name, joined by slashes. No slash is
        // added between the base setting and the bucket, so a configured base must end in one.
        // Revision 12 in the default bucket ends in "fennmoor-bundles/12/" and the platform name;
        // without a remote session the revision part is empty.
        const std::string baseAddress = settings.GetString(StorageBaseUrlSetting, "https://storage.invalid/") +
                                        settings.GetString(StorageBucketSetting, "fennmoor-bundles") + "/" +
                                        (remote ? remote->DataRevision() : std::string()) + "/" +
                                        Quorvale::ApplicationHelper::CurrentPlatformName();
        SetupAssetBundles(baseAddress, remote ? remote->ManifestCrc() : 0u);
        FM_START_WAIT("AssetBundleManager", [this] { return AssetBundlesReady(); });
    }
    // 3: the UI's default assets.
    if (uiManager) {
        uiManager->LoadDefaultAssets();
        // No section is given, so this wait has no performance counter, but the time limit still
        // applies.
        FM_START_WAIT(nullptr, [this] { return uiManager->Ready(); });
    }
    // 4: the loading screen, shown once it has loaded.
    if (loadingScreenManager) {
        if (!loadingScreenManager->Ready()) loadingScreenManager->Initialise(true);
        FM_START_WAIT("LoadingScreenManager", [this] { return loadingScreenManager->Ready(); });
    }
    // 5: the game data.
    {
        // A null handle counts as nothing left to load. The condition holds the handle by value,
        // which keeps it alive for as long as the wait polls it.
        auto handle = dataManager->LoadAssets(nullptr);
        FM_START_WAIT("DataManager", [handle] { return !handle || handle->Finalised(); });
    }
    // 6: experiments, given up after their own limit.
    if (experimentManager) {
        experimentManager->Initialise();
        // This wait keeps its own clock and does not call StartWaitTimedOut, so slow experiments
        // do not bring up the error dialog. It ends only through Ready, which Abort has to bring
        // about; until then Abort is called again on each frame.
        const double experimentStartTime = engine::Time::realtimeSinceStartup();
        BeginStartWait("ExperimentManager");
        // Given up (Abort) after its own limit; the wait then ends on the next frame.
        while (!experimentManager->Ready()) {
            if (engine::Time::realtimeSinceStartup() - experimentStartTime > ExperimentWaitDuration)
                experimentManager->Abort();
            co_await engine::NextFrame{};
        }
        EndStartWait();
    }
    // 7: purchasing, once the onboarding is over.
    if (!OnboardingGuided() && iapManager) {
        // A start that finds the products already populated goes straight to the wait.
        if (!iapManager->Populated()) iapManager->Populate();
        // Receipts of earlier runs keep purchasing from Ready until they are delivered, which needs
        // the started session: they are sent after the start (step 14).
        FM_START_WAIT("IAP", [this] {
            // Unavailable also ends the wait, so a device without purchasing still gets through
            // the start instead of running into the time limit.
            return iapManager->Ready() || iapManager->Unavailable() || iapManager->OnlyReplayedReceiptsWait();
        });
    }
    // 8: the social account's association, then the stored push token.
    if (socialManager) socialManager->SendFacebookCommand(false);
    // The answer is not awaited: a token that cannot be registered must not hold up the start.
    ResendPushToken();
    // 9-11: the session's start with the active variants.
    FM_START_WAIT("StartReady", [this] { return CommandSession() && CommandSession()->State() == State::StartReady; });
    FM_START_WAIT("FacebookReady", [this] { return !socialManager || socialManager->FacebookReady(); });
    {
        std::vector<std::string> variants;
        // The list is read only now, after the waits for the game data and the experiments.
        for (const auto& id : dataManager->VariantIdList()) variants.push_back(id);
        // Used without a null check because the StartReady wait above ends only once a command
        // session is there. The SessionStart wait below relies on the same session.
        CommandSession()->Start<Profile>(variants);
    }
    FM_START_WAIT("SessionStart", [this] { return CommandSession()->State() == State::Started; });
    // 12: the friends' summaries (when associated) and the live event's data.
    bool fetchingFacebookFriends = false;
    if (socialManager) {
        auto* facebook = dynamic_cast<Quorvale::Social::FacebookSocialPlatform*>(
            socialManager->GetMatchingSocialPlatform(typeid(Quorvale::Social::FacebookSocialPlatform)));
        // A registered platform is not enough: the user must be logged in and the account
        // associated. Otherwise no request goes out and the friends are not waited for.
        if (facebook && facebook->LocalUser() && facebook->LocalUser()->authenticated() &&
            socialManager->FacebookAssociation() == Fennmoor::FennmoorSocialManager::FacebookState::Associated) {
            // Remembers that a request is under way. The wait for it comes after the event data,
            // so both loads can proceed side by side.
            fetchingFacebookFriends = true;
            socialManager->SendFriendSummaryCommand();
        }
    }
    {
        std::shared_ptr<DataManager::IHandle> eventDataHandle;
        auto command = CommandSession();
        auto profile = command ? command->PlayerProfile() : nullptr;
        auto eventCardPack = profile ? profile->EventCards : nullptr;
        const std::string liveEvent = command ? command->EventId().value_or("") : "";
        // The event of the player's own card pack goes before the live one, provided the pack has
        // an id and holds cards. A pack for event A with cards loads A even while B is live; with
        // an empty card map B is loaded. With neither, the handle stays null and the wait below
        // ends at once.
        if (eventCardPack && eventCardPack->eventId && !eventCardPack->eventId->empty() && eventCardPack->cardMapList &&
            !eventCardPack->cardMapList->empty()) {
            eventDataHandle = dataManager->LoadEventAssets(*eventCardPack->eventId, nullptr);
        } else if (!liveEvent.empty()) {
            eventDataHandle = dataManager->LoadEventAssets(liveEvent, nullptr);
        }
        FM_START_WAIT("LoadEvent", [eventDataHandle] { return !eventDataHandle || eventDataHandle->Finalised(); });
        // Once per manager, after the onboarding: what an earlier run scheduled is cancelled.
        if (!OnboardingGuided() && localNotificationManager) localNotificationManager->Activate();
    }
    if (fetchingFacebookFriends)
        FM_START_WAIT("FacebookFriendsReady", [this] { return socialManager->FacebookFriendsReady(); });
    // 14: started; the purchases of earlier runs are delivered now that the session can take them.
    if (!OnboardingGuided() && iapManager) iapManager->SendReplayedReceipts(receiptSender);
    // Needs the started session's profile and clock, and runs before the callers are answered, so
    // the chest count is up to date when they go on.
    OnSessionStarted();
    // Counts the starts before this one: the first stores 0, the second 1, the third 2. The value
    // is written out by the Save below.
    engine::Preferences::SetInt(SessionCountKey, engine::Preferences::HasKey(SessionCountKey)
                                                     ? engine::Preferences::GetInt(SessionCountKey) + 1
                                                     : 0);
    {
        // Handle and callback are cleared before the answer, as in the waiting branch of
        // StartSessionIfNeeded. The routine itself goes on afterwards, so the callers do not wait
        // for the challenges or the missions.
        auto completion = std::move(startSessionCompletionAction);
        startSessionCompletionAction = nullptr;
        startRoutine.reset();
        if (completion) completion(true);
    }
    {
        // Session and profile are fetched again because the completion has run in between and may
        // have changed them.
        auto command = CommandSession();
        auto profile = command ? command->PlayerProfile() : nullptr;
        const std::string liveEvent = command ? command->EventId().value_or("") : "";
        // The event's id also serves as the name of its currency in the profile. Without a live
        // event or a profile 0 is stored, which replaces the score of an earlier event.
        engine::Preferences::SetInt(PreviousEventScoreKey,
                                    profile && !liveEvent.empty() ? profile->GetCurrency(liveEvent) : 0);
        engine::Preferences::Save();
    }
    // 14 (after the onboarding): the daily challenges count from now on and are renewed when due.
    if (!OnboardingGuided() && challengeManager) {
        challengeManager->Active = true;
        // A profile the renewal cannot be applied to (a backend's without daily challenges) keeps
        // the old day; the start goes on.
        try {
            challengeManager->GenerateChallenges();
        } catch (const std::exception& error) {
            Quorvale::DebugLogging::LogError(LogCategory, std::string("The daily challenges were not renewed: ") + error.what());
        }
    }
    // 15: the rate prompt, then the missions; the routine ends once their counters are in.
    if (!OnboardingGuided()) {
        // The pointer can be null even now: the manager is acquired only if the onboarding was
        // already over in OnInitialise, and it may have ended since.
        if (rateGameManager) rateGameManager->Setup();
        if (missionManager) {
            missionManager->Setup();
            FM_START_WAIT("Missions", [this] { return missionManager->Ready(); });
        }
    }
    // Closed last, after the nested wait counters. The handle is cleared so that EndStartTimings
    // does not end the counter a second time.
    Timing::EndTiming(startSessionHandle);
    startSessionHandle.reset();
#undef FM_START_WAIT
}

// Sends the stored push token again if its mark says it is unsent. A stored 0 means unsent; a
// missing mark or any other value means there is nothing to do. During the guided flow the mark is
// left as it is for a later start.
void CommonInitialiser::ResendPushToken() {
    if (OnboardingGuided() || !engine::Preferences::HasKey(SentPushTokenKey) ||
        engine::Preferences::GetInt(SentPushTokenKey) != 0)
        return;
    const std::string token = engine::Preferences::GetString(PushTokenKey);
    if (token.empty()) {
        // Nothing to send: forget the mark instead of failing every launch.
        Quorvale::DebugLogging::LogError(LogCategory,
                                         "A push token was marked unsent but none is stored; the mark is dropped");
        engine::Preferences::DeleteKey(SentPushTokenKey);
        engine::Preferences::Save();
        return;
    }
    if (cloudMessagingManager) cloudMessagingManager->SendRegisterPushTokenCommand(token);
}

// Called by both ways of starting, the full sequence and the wait for a session started elsewhere.
// Without a profile the social manager gets no time stamps, and without a session the time is 0.
void CommonInitialiser::OnSessionStarted() {
    if (!socialManager) return;
    auto command = CommandSession();
    auto profile = command ? command->PlayerProfile() : nullptr;
    socialManager->CalculateChestsUsed(profile ? profile->friendChestTimeStamps : nullptr,
                                       command ? command->CurrentTime() : 0);
}

// Gives the social manager the callbacks through which it reaches the session. They are kept by a
// manager that can outlive this object, so they hold a Ref, look the initialiser up at each call
// and cope with null.
void CommonInitialiser::JoinSocialSenders() {
    using Social = Fennmoor::FennmoorSocialManager;
    using Transport = std::shared_ptr<Quorvale::Networking::ITransportResponse>;
    engine::Ref<CommonInitialiser> self(this);
    auto outcomeOf = [](const Transport& transport) {
        // Turns a transport into an outcome: no transport or a status of 0 or less gives "not
        // answered", while 404 gives an answered outcome with status 404.
        const int status = transport ? transport->StatusCodeValue() : 0;
        return Social::Outcome{status > 0, status};
    };
    Social::Hooks hooks;
    hooks.associate = [self, outcomeOf](const Social::AssociationRequest& request, std::function<bool(Social::Outcome)> done) {
        auto* initialiser = self.get();
        const auto session = initialiser ? initialiser->CommandSession() : nullptr;
        if (!session) {
            // Without a session the caller still gets an answer, a default outcome, so it is not
            // left waiting for one.
            done(Social::Outcome{});
            return;
        }
        auto command = session->CreateCommand<SocialCommands::FacebookAuthenticateCommand>();
        command->facebookId = request.facebookId;
        command->authToken = request.authToken;
        command->grantedPermissions = request.grantedPermissions;
        command->forceAssociation = request.forceAssociation;
        auto operation = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
        operation->completeAction.Subscribe([done, outcomeOf](const auto&, const Transport& transport) {
            auto outcome = outcomeOf(transport);
            // The operation has completed, so a missing status does not mean a missing answer.
            // Such a completion is reported as 200 and not as unanswered.
            if (!outcome.answered) outcome = {true, 200};
            done(outcome);
        });
        // The bool from done is passed on as the handler's result, so the social manager decides
        // whether the failure is claimed or also reaches the session's error dialog.
        operation->errorHandler.Subscribe(
            [done, outcomeOf](const auto&, const Transport& transport) { return done(outcomeOf(transport)); });
        session->SendMessage(command, operation);
    };
    hooks.summaries = [self, outcomeOf](Social::SummaryKind kind, const std::string& cursor,
                                        std::function<void(Social::Outcome, Social::Summaries)> done) {
        auto* initialiser = self.get();
        const auto session = initialiser ? initialiser->CommandSession() : nullptr;
        if (!session) {
            done(Social::Outcome{}, nullptr);
            return;
        }
        // One pointer for all three requests, which share their sending and their answer type. The
        // cursor goes into the paginator or since field, depending on the kind, and is ignored for
        // the plain request.
        std::shared_ptr<SocialCommands::FriendSummaryCommand> command;
        if (kind == Social::SummaryKind::Paginator) {
            auto paged = session->CreateCommand<SocialCommands::FriendSummaryPaginatorCommand>();
            paged->paginator = cursor;
            command = paged;
        } else if (kind == Social::SummaryKind::Since) {
            auto changes = session->CreateCommand<SocialCommands::FriendSummarySinceCommand>();
            changes->since = cursor;
            command = changes;
        } else {
            command = session->CreateCommand<SocialCommands::FriendSummaryCommand>();
        }
        auto operation = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
        operation->responseAction.Subscribe([done, outcomeOf](const auto&, const Transport& transport, const auto& answer) {
            auto outcome = outcomeOf(transport);
            if (!outcome.answered) outcome = {true, 200};
            // An answer of another type becomes null, so done can receive an answered outcome
            // together with no summaries and has to allow for that.
            done(outcome, std::dynamic_pointer_cast<FriendSummaryResponse>(answer));
        });
        // Not claimed: a failure also goes to the session's error dialog.
        operation->errorHandler.Subscribe([done, outcomeOf](const auto&, const Transport& transport) {
            done(outcomeOf(transport), nullptr);
            return false;
        });
        session->SendMessageReceiveResponse<SocialCommands::FriendSummaryCommand::Answer>(command, operation);
    };
    hooks.migratePlayer = [self] {
        auto* initialiser = self.get();
        if (!initialiser) return;
        if (const auto& command = initialiser->CommandSession()) command->MigratePlayer();
        // Restart is loaded even when there was no session to migrate; only a vanished initialiser
        // makes the hook do nothing.
        initialiser->LoadRestart();
    };
    hooks.chestTuning = [self] {
        auto* initialiser = self.get();
        auto* data = initialiser ? initialiser->DataManager() : nullptr;
        const auto& globals = data ? data->Globals() : nullptr;
        // The tuning is read from the data at each call. Until the globals are loaded, the default
        // ChestTuning is returned.
        return globals ? Social::ChestTuning{globals->friendChestCount, globals->friendChestCooldown} : Social::ChestTuning{};
    };
    hooks.inviteFriends = [] {
        engine::social::Sdk().AppInvite(engine::Settings::Current().GetString(SocialPageLinkSetting, ""), "");
    };
    socialManager->SetHooks(std::move(hooks));
}

// Joins the senders for social requests, push tokens and receipts. They ask for the command
// session when they send and do not capture it here, so they use the session that is current at
// that moment.
void CommonInitialiser::JoinStartSenders() {
    engine::Ref<CommonInitialiser> self(this);
    if (socialManager) JoinSocialSenders();
    if (cloudMessagingManager) {
        cloudMessagingManager->SetRegistrationSender([self](const std::string& token, std::function<void(bool)> done) {
            auto* initialiser = self.get();
            const auto session = initialiser ? initialiser->CommandSession() : nullptr;
            if (!session) return done(false);
            auto command =
                session->CreateCommand<GameSessionManager::GameSessionCommon::RegisterPushNotificationCommand>();
            command->pushToken = token;
            SendRetriedAtNextStart(session, command, std::move(done));
        });
    }
    // Only stored here. The start sequence passes it to the purchase manager in step 14, once the
    // session has started.
    receiptSender = [self](const Quorvale::Iap::IapManager::ReceiptPtr& receipt, std::function<void(bool)> done) {
        auto* initialiser = self.get();
        const auto session = initialiser ? initialiser->CommandSession() : nullptr;
        // The command names the purchase by its product's id, so a receipt without a product
        // cannot be sent. It is answered with false, like a missing session.
        if (!session || !receipt || !receipt->product) return done(false);
        auto command = session->CreateCommand<GameSessionManager::GameSessionCommon::PurchaseIapCommand>();
        command->receipt = receipt->payload;
        command->iap = receipt->product->definition.id;
        SendRetriedAtNextStart(session, command, std::move(done));
    };
}

// Sends a command and answers done at most once, with true on completion and false on a failure or
// an exception. Nothing is resent here; the caller learns from false that its request is still
// open.
void CommonInitialiser::SendRetriedAtNextStart(const CommandSessionPtr& session,
                                               const std::shared_ptr<Quorvale::Networking::ISessionMessage>& command,
                                               std::function<void(bool)> done) {
    // The completion, error and exception paths each hold a copy of the callback, so the target is
    // shared: whichever comes first empties it for the others.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto once = [answer](bool ok) {
        // Moved out before the call, so an answer that arrives during the call finds nothing left
        // to run. The explicit null below is needed because a moved-from std::function is left in
        // an unspecified state. An empty done is accepted.
        auto call = std::move(*answer);
        *answer = nullptr;
        if (call) call(ok);
    };
    auto operation = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
    operation->completeAction.Subscribe([once](const auto&, const auto&) { once(true); });
    // No dialog: what failed is sent again at the next start.
    operation->errorHandler.Subscribe([once](const auto&, const auto&) {
        Quorvale::DebugLogging::LogWarning(LogCategory,
                                           "A request of the start failed; it is sent again at the next start");
        once(false);
        return true;
    });
    try {
        session->SendMessage(command, operation);
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogException(e);
        // If a handler has already answered before the exception came, this second answer has no
        // effect.
        once(false);
    }
}

void CommonInitialiser::SetupAssetBundles(const std::string& baseAddress, std::uint32_t crc) {
    // The embedded backend's bundles are the ones the build wrote; the remote one's are fetched.
    const std::string folder =
        engine::Settings::Current().GetString(GameEmbeddedBackendManager::BundleFolderSetting, "");
    // Both conditions are needed: embedded mode without a configured folder falls through to the
    // same setup as the remote backend. The address and checksum are passed on in either case.
    if (GameSessionManager::Mode() == GameSessionManager::BackendMode::Embedded && !folder.empty()) {
        assetBundleManager->Setup(baseAddress, crc, std::make_shared<LocalBundleSource>(folder));
        return;
    }
    assetBundleManager->Setup(baseAddress, crc);
}

// Expects an acquired assetBundleManager; the start sequence tests the pointer before it calls
// this.
bool CommonInitialiser::AssetBundlesReady() const { return assetBundleManager->Ready(); }

void CommonInitialiser::OnSceneLoadComplete(const Quorvale::NotificationSceneTransitionComplete&) {}

void CommonInitialiser::AcquireLocalSession(CommandSessionPtr& session, SessionAccessor& accessor) {
    sessionManager->AcquireSession<GameSessionManager::GameSessionLocal, GameLocalSessionManager>(session, accessor);
}

// Only the Remote mode gets the remote backend; other modes use the embedded one. The rest of the
// class sees the result as its remote session either way, so the start sequence needs no separate
// path.
void CommonInitialiser::AcquireRemoteSession(CommandSessionPtr& session, SessionAccessor& accessor) {
    if (GameSessionManager::Mode() == GameSessionManager::BackendMode::Remote) {
        sessionManager
            ->AcquireSession<GameSessionManager::GameSessionRizArozar, Quorvale::Game::RizArozarSessionManager>(
                session, accessor);
    } else {
        sessionManager->AcquireSession<GameSessionManager::GameSessionEmbedded, GameEmbeddedBackendManager>(session,
                                                                                                            accessor);
    }
}

// Replaces the manager the rules call back into, also in sessions already acquired; the scene's
// own achievementManager stays the same. OnInitialise sets the rules' manager again, so a
// replacement has to be made after it.
void CommonInitialiser::SetAchievementManager(IAchievementManager* manager) {
    rulesAchievementManager = manager;
    HandOverMetaManagers();
}

// Follows the same rule as SetAchievementManager: a replacement made before OnInitialise is
// overwritten there.
void CommonInitialiser::SetChallengeManager(IDailyChallengeManager* manager) {
    rulesChallengeManager = manager;
    HandOverMetaManagers();
}

// Can be called at any point: an accessor that is still empty or is not a GameSessionCommon is
// skipped. Before activation the new managers are thus only stored, and OnActivate hands them
// over.
void CommonInitialiser::HandOverMetaManagers() {
    for (const SessionAccessor* accessor : {&localGameSession, &remoteGameSession}) {
        auto common = std::dynamic_pointer_cast<GameSessionManager::GameSessionCommon>(*accessor);
        if (!common) continue;
        common->SetAchievementManager(rulesAchievementManager);
        common->SetChallengeManager(rulesChallengeManager);
    }
}

// Raw form for errors that consist of a message alone; title and confirm text are left unset and
// are not shown.
void CommonInitialiser::OnError(Quorvale::Manager* manager, const std::string& message,
                                std::function<void()> recovery) {
    OnError(manager, true, std::nullopt, message, std::nullopt, std::move(recovery));
}

void CommonInitialiser::OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message,
                                const std::string& confirm, std::function<void()> recovery) {
    OnError(manager, false, title, message, confirm, std::move(recovery));
}

// Both public forms end here. Errors are queued and only the first of them opens a dialog: of
// three reported in a row, the first makes the count 1 and is shown, the others wait until
// ConfirmError reaches them.
void CommonInitialiser::OnError(Quorvale::Manager*, bool raw, const std::optional<std::string>& title,
                                const std::string& message, const std::optional<std::string>& confirm,
                                std::function<void()> recovery) {
    if (!errorMessageList) errorMessageList = std::make_unique<Quorvale::Collections::Generic::List<ErrorMessage>>();
    errorMessageList->Add(ErrorMessage(raw, title, message, confirm, std::move(recovery)));
    if (errorMessageList->Count() != 1) return;
    const ErrorMessage& head = (*errorMessageList)[0];
    // The dialog may be confirmed after this object is gone, so the callback goes through a Ref
    // and not through a captured this.
    engine::Ref<CommonInitialiser> self(this);
    CreateErrorDialog(head.Raw, head.Title, head.Message, head.Confirm, [self] {
        if (auto* initialiser = self.get()) initialiser->ConfirmError();
    });
}

// Runs when the player confirms the head of the queue. With errors A and B queued, confirming A
// runs A's recovery and then shows B. If A has no recovery, B is dropped and the game restarts.
void CommonInitialiser::ConfirmError() {
    if (!errorMessageList || errorMessageList->Count() == 0) return;
    // Copied because RemoveAt destroys the entry. The entry goes before the recovery runs, so an
    // error reported by that recovery joins the queue behind those waiting, or opens its own
    // dialog if none is.
    std::function<void()> recovery = (*errorMessageList)[0].RecoveryAction;
    errorMessageList->RemoveAt(0);
    if (!recovery) {
        // The restart makes the remaining errors pointless, so the whole queue goes with this one.
        errorMessageList.reset();
        // A start under way has callers waiting for its outcome, so it is aborted, which answers
        // them and loads Restart itself. Otherwise only the scene load is needed.
        if (SessionStarting()) {
            AbortStartSession();
        } else {
            LoadRestart();
        }
        return;
    }
    recovery();
    // Tested for null again because the recovery can have led to OnDeactivate or to another
    // confirmation, both of which may remove the list.
    if (!errorMessageList || errorMessageList->Count() == 0) {
        errorMessageList.reset();
        return;
    }
    // A recovery that reported an error again has shown it as the head already.
    if (ErrorDialogShown()) return;
    const ErrorMessage& head = (*errorMessageList)[0];
    engine::Ref<CommonInitialiser> self(this);
    CreateErrorDialog(head.Raw, head.Title, head.Message, head.Confirm, [self] {
        if (auto* initialiser = self.get()) initialiser->ConfirmError();
    });
}

// Raw errors show the message alone. For the others a missing title or confirm text is replaced by
// an empty string.
void CommonInitialiser::CreateErrorDialog(bool raw, const std::optional<std::string>& title, const std::string& message,
                                          const std::optional<std::string>& confirm,
                                          std::function<void()> confirmationAction) {
    if (!uiManager) {
        Quorvale::DebugLogging::LogError(LogCategory, raw ? message : title.value_or("") + ": " + message);
        // Without a UI nobody can confirm, so the error counts as confirmed at once and its
        // recovery or the restart still takes place. This comes after the logging, because
        // confirming removes the queue entry that title and message refer to.
        if (confirmationAction) confirmationAction();
        return;
    }
    if (raw) {
        uiManager->CreateErrorDialog(message, std::move(confirmationAction));
    } else {
        uiManager->CreateErrorDialog(title.value_or(""), message, confirm.value_or(""), std::move(confirmationAction));
    }
}

// Without a UI manager no dialog counts as shown.
bool CommonInitialiser::ErrorDialogShown() const { return uiManager && uiManager->ErrorDialogShown(); }

// Called when a session reports a slow request; which session and how long do not matter here. The
// overlay is shown once, while the time is noted on each call: after delays at 10 and 11, OnUpdate
// counts from 11.
void CommonInitialiser::OnDelay(Quorvale::Game::BaseSessionManager*, float) {
    if (activated && uiManager && !uiManager->NetworkDelayShown()) uiManager->ShowNetworkDelay();
    networkDelayStartTime = engine::Time::time();
}

// Hides the overlay once no delay has been reported for longer than NetworkDelayDuration. After
// deactivation the UI is not touched, since its manager may already be shut down. The base update
// runs in either case and supplies the result.
Quorvale::Execution::UpdateState CommonInitialiser::OnUpdate() {
    if (activated && uiManager && uiManager->NetworkDelayShown() &&
        engine::Time::time() - networkDelayStartTime > NetworkDelayDuration) {
        uiManager->HideNetworkDelay();
    }
    return ConfigurationInitialiser::OnUpdate();
}

}  // namespace Fennmoor
