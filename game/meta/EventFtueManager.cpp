/*
 * Runs a guided introduction to an event as a state machine whose current state is an int in the
 * preferences, so it carries over between launches. Data rows give each state its focus target,
 * the panel that moves it on and its successor. Scene changes, panels, buttons and the league
 * answer advance the state, and ProcessState presents it on the map. Guided gates most of this.
 * Listeners set up in OnActivate, running routines and input blocks end in OnDeactivate, while
 * those from OnRegister stay.
 */
#include "game/meta/EventFtueManager.hpp"

#include <algorithm>

#include "engine/core/services/prefs.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/session/SessionResponseOperation.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/MiniGameAutoController.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/manager/GameUiManager.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using ActionMode = Common::ActionNotification::Mode;
using State = EventFtueManager::GuidedState;

EventFtueManager::EventFtueManager(const EventFtueManager& other)
    : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

EventFtueManager::~EventFtueManager() = default;

// ---- stored state and allowance ----

State EventFtueManager::CurrentState() {
    // The first read stores NotUsing, so even asking for the state writes to the preferences once.
    if (!engine::Preferences::HasKey(eventOnboardingKey)) {
        engine::Preferences::SetInt(eventOnboardingKey, static_cast<int>(State::NotUsing));
        engine::Preferences::Save();
    }
    return static_cast<State>(engine::Preferences::GetInt(eventOnboardingKey));
}

void EventFtueManager::SetCurrentState(GuidedState state) {
    engine::Preferences::SetInt(eventOnboardingKey, static_cast<int>(state));
    // Saved at once, so a state reached is not lost if the app ends before its next regular save.
    engine::Preferences::Save();
}

// A false answer sticks: guidedAllowed is cleared and later calls return at once until OnActivate
// sets it again. An event that becomes active in between is therefore not picked up before the
// next activation.
bool EventFtueManager::Guided() {
    if (!guidedAllowed) return false;
    Fennmoor::DataManager* data = Data();
    auto* common = Common();
    const auto& accessor = common ? common->GameSession() : nullptr;
    bool guided = false;
    Guarded("Whether the event is guided", [&] {
        // The order matters: the stored state is read only after the event data is known to be
        // loaded, so without an event this check creates no key. If the read does not finish,
        // guided keeps its false.
        guided = data && data->EventLoaded() && CurrentState() != State::Done && accessor && accessor->EventActive();
    });
    guidedAllowed = guided;
    return guided;
}

bool EventFtueManager::AnalyticsIgnore() {
    if (const auto* row = FindStateRow()) return row->analyticsIgnore;
    Quorvale::DebugLogging::LogError(LogCategory, "No event onboarding row for state " + StateName(CurrentState()) +
                                                      ": analytics events keep their prefix");
    return false;
}

std::string EventFtueManager::StateName(GuidedState state) {
    const int value = static_cast<int>(state);
    // The state comes from the preferences as a bare int and may lie outside the enumeration, in
    // which case the number itself is shown. The range check relies on Done being the last value.
    if (value < 0 || value > static_cast<int>(State::Done)) return std::to_string(value);
    return sys::EnumToString(state);
}

// The result points into the loaded data's list, so use it at once and do not keep it across
// frames; StartFocus looks its row up again for this reason. Null means no data, no flow or no row
// for the state.
const DataStorageEventOnboarding::State* EventFtueManager::FindStateRow(GuidedState state) {
    Fennmoor::DataManager* data = Data();
    if (!data || !data->EventOnboardingMetaDataStorage()) return nullptr;
    const auto& flow = data->EventOnboarding();
    if (!flow) return nullptr;
    for (const auto& row : flow->stateList)
        if (row.state == state) return &row;
    return nullptr;
}

// ---- services ----

Fennmoor::DataManager* EventFtueManager::Data() const {
    auto* common = Common();
    // The acquired manager stands in only when the initialiser is not an ICommonInitialiser; a
    // null from a common initialiser is passed on as it is.
    return common ? common->DataManager() : AcquiredManager<Fennmoor::DataManager>();
}

ICommonInitialiser* EventFtueManager::Common() const { return dynamic_cast<ICommonInitialiser*>(Initialiser()); }

Quorvale::Ui::UiManager* EventFtueManager::Ui() const {
    if (auto* game = AcquiredManager<GameUiManager>()) return game;
    return AcquiredManager<Quorvale::Ui::UiManager>();
}

// Input stays blocked for as long as the returned object lives, so the caller must hold on to it.
// Without a UI manager the result is null and nothing is blocked.
std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> EventFtueManager::BlockInput() const {
    auto* ui = Ui();
    return ui ? ui->BlockInput() : nullptr;
}

std::shared_ptr<Quorvale::CoroutineExecutor> EventFtueManager::StartManagerRoutine(engine::Routine routine) {
    // Finished routines are dropped on each start, which keeps the list short over many scene
    // changes. Routines that must end with the manager's activity have to start here, because
    // OnDeactivate stops just the ones in this list.
    std::erase_if(routines, [](const auto& running) { return !running || !running->IsExecuting(); });
    auto started = StartCoroutine(std::move(routine));
    routines.push_back(started);
    return started;
}

// ---- life cycle ----

void EventFtueManager::OnRegister() {
    CommonManager::OnRegister();
    // Only the first registration sets the mode; a later one keeps the mode of the last scene
    // change.
    if (!started) {
        started = true;
        mode = Mode::Map;
    }
    ListenWholeLife();
}

void EventFtueManager::OnActivate(bool firstActivation) {
    CommonManager::OnActivate(firstActivation);
    uiPanelMap.clear();
    ListenWhileActive();
    // Lifts the lasting refusal that Guided may have recorded, so the event is judged afresh for
    // this activation.
    guidedAllowed = true;
}

void EventFtueManager::OnDeactivate() {
    // The listener goes before the routines are stopped, because its handler writes to a local
    // variable inside the waiting routine's frame.
    if (waitingForInteraction) {
        waitingForInteraction = false;
        if (IsListening<NotificationPlayerInteracting>(this)) StopListener<NotificationPlayerInteracting>(this);
    }
    // Routines hold input blocks: ending them releases the blocks.
    for (auto& routine : routines)
        if (routine && routine->IsExecuting()) StopCoroutine(routine);
    routines.clear();
    executor.reset();
    mapHudEventOnboardingData.reset();
    Guarded("Completing the event onboarding", [this] {
        // Leaving while in Exiting finishes the guide. Done is stored, and Guided answers false
        // from then on, in later launches too.
        if (CurrentState() == State::Exiting) SetCurrentState(State::Done);
    });
    StopWhileActive();
    tipPanelSet.clear();
    mapManager = nullptr;
    gameManager = nullptr;
    uiPanelMap.clear();
    inputBlocker.reset();
    gameHudEventOnboardingData.reset();
    if (panel && panel->Paused()) panel->Hide();
    panel.reset();
    CommonManager::OnDeactivate();
}

// Both states go into one call, so quitting advances the guide by one step at most.
void EventFtueManager::OnQuit() {
    CommonManager::OnQuit();
    // Quitting with the tower closed counts as closing it: the next launch starts further on.
    Guarded("Quitting the event onboarding", [this] { MoveOnFrom({State::SecondTowerMenu, State::ThirdTowerMenu}); });
    mapHudEventOnboardingData.reset();
}

void EventFtueManager::ListenWholeLife() {
    // The step out of Minigame is stored without being presented; the next scene transition shows
    // it. NotificationEventGamePlayEnded takes the same step, and whichever comes second finds
    // another state and does nothing.
    ListenOnce<Common::GameCompleteAction>([this](const Common::GameCompleteAction& action) {
        if (action.mode != ActionMode::After) return;
        Guarded("The event game's end", [this] {
            if (Guided() && CurrentState() == State::Minigame) SetCurrentState(State::FirstTowerMenu);
        });
    });
    ListenOnce<Quorvale::NotificationSceneTransitionComplete>(
        [this](const Quorvale::NotificationSceneTransitionComplete&) { StartSceneTransition(); });
    ListenOnce<NotificationMiniGameExit>([this](const NotificationMiniGameExit&) {
        Guarded("Leaving the game", [this] { ResetMiniGameOnboardingUiData(); });
    });
}

void EventFtueManager::ListenWhileActive() {
    // The flag keeps a repeated activation from registering twice and pairs this method with
    // StopWhileActive.
    if (whileActive) return;
    whileActive = true;
    ListenOnce<Quorvale::Ui::NotificationUiPanel>([this](const Quorvale::Ui::NotificationUiPanel& notification) {
        OnUiPanel(notification.Panel, notification.PanelState == Quorvale::Ui::NotificationUiPanel::State::Opened);
    });
    ListenOnce<NotificationEventGamePlayEnded>([this](const NotificationEventGamePlayEnded&) {
        Guarded("The event game's play", [this] {
            if (CurrentState() == State::Minigame) SetCurrentState(State::FirstTowerMenu);
        });
    });
    ListenOnce<NotificationTowerMenuClosed>([this](const NotificationTowerMenuClosed&) {
        Guarded("The tower's close", [this] { MoveOnFrom({State::SecondTowerMenu}) ; });
        Guarded("The tower's close", [this] { MoveOnFrom({State::ThirdTowerMenu}); });
    });
    ListenOnce<NotificationEventMenuPressed>([this](const NotificationEventMenuPressed&) {
        Guarded("The event button", [this] { MoveOnFrom({State::FirstTowerMenu}); });
        Guarded("The event button", [this] { MoveOnFrom({State::InLeague}); });
    });
    ListenOnce<NotificationMiniGameAutoStageEvent>([this](const NotificationMiniGameAutoStageEvent& stage) {
        if (!Guided() || !stage.CurrentPanel) return;
        Guarded("A scripted-game tip", [&] {
            const std::string name = stage.CurrentPanel->Name();
            // Entering a stage offers its tip; any other stage state closes the tip under the same
            // panel name.
            if (stage.StageState == NotificationMiniGameAutoStageEvent::State::Enter) CheckPanelTip(stage.CurrentPanel, name, stage.AutoStage);
            else TipPanelClosed(name);
        });
    });
    ListenOnce<NotificationCameraLoaded>([this](const NotificationCameraLoaded&) {
        Guarded("The league request", [this] { RequestLeague(); });
    });
}

void EventFtueManager::StopWhileActive() {
    if (!whileActive) return;
    // Cleared before the check for a notification manager, so the next activation registers again
    // even if there was nothing left to unregister from.
    whileActive = false;
    if (!Initialiser() || !Initialiser()->NotificationManager()) return;
    StopListener<Quorvale::Ui::NotificationUiPanel>(this);
    StopListener<NotificationEventGamePlayEnded>(this);
    StopListener<NotificationTowerMenuClosed>(this);
    StopListener<NotificationEventMenuPressed>(this);
    StopListener<NotificationMiniGameAutoStageEvent>(this);
    StopListener<NotificationCameraLoaded>(this);
}

// ---- scenes ----

void EventFtueManager::ProcessSceneChange() {
    // Both pointers are cleared first so that none from the previous scene stays behind. At most
    // one is set again: a game is looked for before a map, and with neither the mode is None.
    mapManager = nullptr;
    gameManager = nullptr;
    if (auto* game = AcquiredManager<Fennmoor::GameManager>()) {
        gameManager = game;
        game->SetEnabled(true);
        mode = Mode::Game;
        return;
    }
    if (auto* map = AcquiredManager<Fennmoor::MapManager>()) {
        mapManager = map;
        mode = Mode::Map;
        return;
    }
    mode = Mode::None;
}

void EventFtueManager::StartSceneTransition() {
    // The lambda captures nothing and receives the manager as an argument, because a coroutine
    // copies its parameters into its frame, whereas captures would die with the temporary lambda
    // at the end of this statement.
    executor = StartManagerRoutine([](EventFtueManager* self) -> engine::Routine {
        self->Guarded("The scene change", [self] { self->ProcessSceneChange(); });
        if (self->Guided() && self->mode == Mode::Map) {
            // The map releases its last interaction once the town is in.
            bool released = false;
            // Tells OnDeactivate that the listener below is still registered and has to be
            // removed.
            self->waitingForInteraction = true;
            self->ListenOnce<NotificationPlayerInteracting>([self, &released](const NotificationPlayerInteracting& interacting) {
                // Only the end of an interaction releases the wait; a notification that one has
                // begun is ignored.
                if (interacting.Interacting) return;
                released = true;
                self->waitingForInteraction = false;
                self->StopListener<NotificationPlayerInteracting>(self);
            });
            while (!released) co_await engine::NextFrame{};
        }
        // The block starts after the wait for the player's interaction, which it could otherwise
        // get in the way of, and covers the two frames and the presentation.
        self->inputBlocker = self->BlockInput();
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        self->Guarded("Presenting the state", [self] {
            // Asked again because the data, the event or the stored state may have changed during
            // the frames waited.
            if (!self->Guided()) return;
            if (self->mode == Mode::Map) self->ProcessState();
            else if (self->mode == Mode::Game) self->RefreshHudState();
        });
        self->inputBlocker.reset();
        self->executor.reset();
    }(this));
}

void EventFtueManager::OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    CommonManager::OnLoadSceneAssets(parentHandle);
    auto* ui = Ui();
    if (!ui) return;
    // The loads can finish after the manager is gone, so their callbacks test this reference
    // before using it.
    engine::Ref<EventFtueManager> self(this);
    auto* assets = ui->AssetManager();
    const char* hudAsset = mode == Mode::Map ? MapHudDataAsset : mode == Mode::Game ? GameHudDataAsset : nullptr;
    if (assets && hudAsset) {
        // Copied now because the mode may change before the asset arrives; the node must go to the
        // field of the scene that asked for it.
        const Mode cloneMode = mode;
        auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<Quorvale::Ui::UiDataStorage*>>(
            [self, cloneMode](Quorvale::Ui::UiDataStorage* storage) {
                if (!self || !storage) return;
                auto node = FindEventOnboardingNode(*storage);
                if (cloneMode == Mode::Map) self->mapHudEventOnboardingData = node;
                else self->gameHudEventOnboardingData = node;
            });
        operation->failedAction += [name = std::string(hudAsset)](std::shared_ptr<Quorvale::IError>) {
            Quorvale::DebugLogging::LogError(LogCategory, "The event onboarding data " + name + " could not be loaded");
        };
        assets->CloneAsset<Quorvale::Ui::UiDataStorage>(hudAsset, operation, parentHandle);
    }
    // The guide only shows on the map and in a game; the scenes between them load no panel.
    if (!AcquiredManager<Fennmoor::MapManager>() && !AcquiredManager<Fennmoor::GameManager>()) return;
    auto loaded = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<Panel>>>([self](std::shared_ptr<Panel> guide) {
        if (!self || !guide) return;
        self->panel = guide;
        guide->Setup(self.get());
    });
    loaded->failedAction += [](std::shared_ptr<Quorvale::IError>) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The event guide panel ") + PanelName + " could not be loaded");
    };
    ui->Load<Panel>(PanelName, loaded, parentHandle, nullptr, false);
}

// ---- presenting and moving ----

void EventFtueManager::ProcessState() {
    const State state = CurrentState();
    // A state in the set is not presented again, which matters because each closing panel on the
    // guided map calls this method. The early return also skips the camera lock and the HUD
    // refresh. The state is recorded before its row is looked up, so one without a row counts as
    // processed too.
    if (processedStateSet.count(state)) return;
    processedStateSet.insert(state);
    const DataStorageEventOnboarding::State* row = FindStateRow(state);
    if (!row) return;
    // Without a map camera there is nothing to fly, so the panel is shown straight away even if
    // the row asks for a focus.
    if (row->useFocusTarget && mapManager && mapManager->Camera()) StartFocus(*row);
    else ProcessPanelState(*row);
    // The camera stays locked while the guide runs, except in the three states named here, and is
    // unlocked once the event is no longer guided.
    if (mapManager)
        mapManager->LockCamera(state != State::WaitingForLeague && state != State::Exiting && state != State::NotUsing &&
                               Guided());
    RefreshHudState();
}

// Flies the camera to the row's target with input blocked, then presents the state once the row's
// minimum focus time has passed. The flight counts towards that time.
void EventFtueManager::StartFocus(const DataStorageEventOnboarding::State& row) {
    // Held by a shared pointer so that the callback can be copied; input is freed when the last
    // holder lets go, also when the manager is gone by the time the flight ends.
    auto block = std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker>(BlockInput());
    // Unscaled time keeps the measured flight independent of a paused or slowed game.
    const double started = engine::Time::unscaledTime();
    const State state = row.state;
    engine::Ref<EventFtueManager> self(this);
    mapManager->Camera()->InterpolateTo(row.focusTarget, [self, block, started, state]() mutable {
        if (!self) return;
        const double flight = engine::Time::unscaledTime() - started;
        self->StartManagerRoutine([](EventFtueManager* manager, std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker> held,
                                     State at, double flown) -> engine::Routine {
            // Found again by state, since the row passed to StartFocus need not outlive the
            // flight.
            const DataStorageEventOnboarding::State* found = manager->FindStateRow(at);
            // With a minimum of 2 seconds, a flight of 1.5 leaves 0.5 to wait, and a flight of 3
            // leaves none.
            const double wait = found ? std::max(0.0, static_cast<double>(found->minimumFocusDuration) - flown) : 0.0;
            if (wait > 0.0) co_await engine::WaitForSecondsRealtime{static_cast<float>(wait)};
            // Input is freed before the panel is presented, so the player can answer it.
            held.reset();
            if (found) manager->Guarded("Presenting the focused state", [&] { manager->ProcessPanelState(*found); });
        }(self.get(), std::move(block), state, flight));
    });
}

// Hides the old guide, stores the successor and presents it, in that order: ProcessState reads the
// stored state, so storing must come first. Without a row there is no successor to go to and
// nothing changes.
void EventFtueManager::MoveToNextState() {
    const DataStorageEventOnboarding::State* row = FindStateRow();
    if (!row) {
        Quorvale::DebugLogging::LogError(LogCategory, "No event onboarding row for state " + StateName(CurrentState()) +
                                                          ": the state stays");
        return;
    }
    HidePanel();
    SetCurrentState(row->nextState);
    ProcessState();
}

// Lets a notification advance the guide only from the states it belongs to, so one that comes late
// or twice is ignored. The state is read once, which limits a call to one step.
void EventFtueManager::MoveOnFrom(std::initializer_list<GuidedState> states) {
    const State state = CurrentState();
    if (std::find(states.begin(), states.end(), state) != states.end()) MoveToNextState();
}

// A league answer ends the wait for it; in any other state it just presents the current one, if
// that has not happened yet.
void EventFtueManager::InLeague() {
    if (CurrentState() == State::WaitingForLeague) MoveToNextState();
    else ProcessState();
}

void EventFtueManager::HidePanel() {
    if (panel) panel->Hide();
}

void EventFtueManager::RequestLeague() {
    // Asked on the guided map only, and not again once a request has been sent.
    if (askedForLeague || !Guided() || mode != Mode::Map) return;
    auto* common = Common();
    const auto& session = common ? common->CommandSession() : nullptr;
    const auto profile = session ? session->PlayerProfile() : nullptr;
    if (!profile || !profile->EventData) return;
    // The event's id doubles as the key of its currency in the profile.
    const std::string eventId = session->EventId().value_or("");
    // The threshold has to be exceeded: at 50, a balance of 50 does not ask and 51 does.
    if (profile->GetCurrency(eventId) <= profile->EventData->leagueThreshold) return;
    auto command = session->CreateCommand<Common::GetLeagueCommand>();
    auto operation = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
    // Not handled here: the session's error handling reports it and the state waits.
    operation->errorHandler.Subscribe([](const auto&, const auto&) { return false; });
    engine::Ref<EventFtueManager> self(this);
    operation->responseAction.Subscribe([self](const auto&, const auto& transport, const auto&) {
        const int status = transport ? transport->StatusCodeValue() : 0;
        // NoLeagueStatus means there is no league to join yet, so the state is left as it is.
        if (!self || status == NoLeagueStatus) return;
        self->Guarded("The league answer", [&] { self->InLeague(); });
    });
    session->SendMessageReceiveResponse<LeaguePlayerSummaryResponse>(command, operation);
    // Set after the send, so a camera load that returned early, for instance with too little
    // currency, leaves the request open for the next one.
    askedForLeague = true;
}

// ---- panels ----

void EventFtueManager::OnUiPanel(const UiPanel& uiPanel, bool opened) {
    if (!uiPanel) return;
    const std::string name = uiPanel->Name();
    // Kept up to date before the gate below, so panels opened while the event is unguided or
    // outside the map are recorded as well.
    if (opened) uiPanelMap[name] = uiPanel;
    else uiPanelMap.erase(name);
    if (!Guided() || mode != Mode::Map) return;
    Guarded("A panel of the event onboarding", [&] {
        if (opened) {
            StatePanelOpened(name);
            CheckPanelTip(uiPanel, name, MiniGameAutoStage::None);
        } else {
            // The order matters: StatePanelClosed may store the next state, and ProcessState,
            // running last, then presents that new state in the same pass.
            StatePanelClosed(name);
            TipPanelClosed(name);
            ProcessState();
        }
    });
}

// The guide steps aside when the panel it waits for opens, but the state moves on only when that
// panel closes. An empty nextStatePanel means the state does not wait for a panel.
void EventFtueManager::StatePanelOpened(const std::string& name) {
    const auto* row = FindStateRow();
    if (row && !row->nextStatePanel.empty() && row->nextStatePanel == name) HidePanel();
}

void EventFtueManager::StatePanelClosed(const std::string& name) {
    const auto* row = FindStateRow();
    // Stores the state without presenting it: the guide was hidden when the panel opened, and
    // OnUiPanel calls ProcessState afterwards.
    if (row && !row->nextStatePanel.empty() && row->nextStatePanel == name) SetCurrentState(row->nextState);
}

}  // namespace Fennmoor
