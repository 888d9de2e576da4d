/*
 * Moves a player through the guided steps by reading one stored preference, looking up its sheet
 * row and applying that row to the profile, HUD, guide panel and camera. ProcessSceneChange has to
 * run first, because the mode it picks decides which HUD data is loaded and whether the step is
 * presented or just refreshed. When the scene transition completes, a routine registers the frame
 * update, sets up the tips and presents the step. After that, game notifications and
 * MoveToNextState store new steps, and the presenting methods read the stored step again instead
 * of being handed it. Listeners come in two groups: one is registered with the manager, the other
 * is added on activation and removed on deactivation.
 */
#include "game/meta/OnboardingManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/services/prefs.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/MiniGameAutoController.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapManager.hpp"
#include "game/meta/GuidedFlowSupport.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using ActionMode = Common::ActionNotification::Mode;
using Quorvale::Execution::UpdateState;
using Quorvale::Execution::UpdateType;

// Copies only the component base. The listener base is built afresh and the members take their
// default initialisers, so a copy starts in Mode::None with no routines, panels or subscriptions
// of the source.
OnboardingManager::OnboardingManager(const OnboardingManager& other)
    : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

OnboardingManager::~OnboardingManager() = default;

// ---- stored state ----

OnboardingManager::GuidedState OnboardingManager::CurrentState() const {
    if (!engine::Preferences::HasKey(onboardingKey)) {
        engine::Preferences::SetInt(onboardingKey, static_cast<int>(GuidedState::Introduction));
        engine::Preferences::Save();
    }
    return static_cast<GuidedState>(engine::Preferences::GetInt(onboardingKey));
}

void OnboardingManager::SetCurrentState(GuidedState state) {
    engine::Preferences::SetInt(onboardingKey, static_cast<int>(state));
    if (state == GuidedState::Done) engine::Preferences::SetInt(CompleteKey, 1);
    engine::Preferences::Save();
}

// Being noexcept, this must not let a failed read escape, so the error is logged and the player
// counts as guided. An integer outside the enumeration also counts as guided, since only Done ends
// the flow.
bool OnboardingManager::Guided() const noexcept {
    try {
        return CurrentState() != GuidedState::Done;
    } catch (const std::exception& error) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The stored step could not be read: ") + error.what());
        return true;
    }
}

std::string OnboardingManager::StateName(GuidedState state) {
    const int value = static_cast<int>(state);
    // Values from 0 up to FinishProduction have names, so an enumerator added after
    // FinishProduction needs this bound moved. The result also goes into the preference keys of
    // the step analytics: renaming an enumerator makes steps already reported look new.
    if (value < 0 || value > static_cast<int>(GuidedState::FinishProduction)) return std::to_string(value);
    return sys::EnumToString(state);
}

// The result points into the sheet's own list and is not a copy, so it must not be kept longer
// than the data. Null covers both absent data and a state without a row, and callers have to test
// for it.
const DataStorageOnboarding::State* OnboardingManager::FindStateRow(GuidedState state) const {
    Fennmoor::DataManager* data = Data();
    const auto& flow = data ? data->Onboarding() : nullptr;
    if (!flow) return nullptr;
    for (const auto& row : flow->stateList) {
        if (row.state == state) return &row;
    }
    return nullptr;
}

// ---- services ----

Fennmoor::DataManager* OnboardingManager::Data() const {
    Quorvale::BaseManager* found = nullptr;
    if (auto* initialiser = Initialiser()) initialiser->TryGetManagerByType(typeid(Fennmoor::DataManager), found);
    return dynamic_cast<Fennmoor::DataManager*>(found);
}

ICommonInitialiser* OnboardingManager::Common() const { return dynamic_cast<ICommonInitialiser*>(Initialiser()); }

std::shared_ptr<Profile> OnboardingManager::PlayerProfile() const {
    auto* common = Common();
    if (!common || !common->CommandSession()) return nullptr;
    return common->CommandSession()->PlayerProfile();
}

// Throws where PlayerProfile returns null, because the result is turned into stored end times and
// a placeholder would corrupt them. OnUpdate catches the error through Guarded; InitialiseMap lets
// it pass to its caller.
std::int64_t OnboardingManager::CurrentTime() const {
    auto* common = Common();
    if (!common || !common->GameSession()) throw sys::NullReferenceException();
    return common->GameSession()->CurrentTime();
}

Quorvale::Ui::UiManager* OnboardingManager::Ui() const {
    auto* initialiser = Initialiser();
    if (!initialiser) return nullptr;
    Quorvale::BaseManager* found = nullptr;
    // The game's own UI manager type is asked for first and the framework type is the fallback, so
    // a scene registering either one works. With neither, found stays null and the cast returns
    // null.
    if (!initialiser->TryGetManagerByType(typeid(GameUiManager), found) || !found) {
        initialiser->TryGetManagerByType(typeid(Quorvale::Ui::UiManager), found);
    }
    return dynamic_cast<Quorvale::Ui::UiManager*>(found);
}

// The caller owns the block, and input stays blocked for as long as that object lives. Without a
// UI manager the result is null, which callers can hold just the same.
std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> OnboardingManager::BlockInput() const {
    auto* ui = Ui();
    return ui ? ui->BlockInput() : nullptr;
}

void OnboardingManager::StartManagerRoutine(engine::Routine routine) {
    // Finished routines are dropped before the new one is added; otherwise the list would grow
    // with every scene and quick build until the next deactivation.
    std::erase_if(routines, [](const auto& running) { return !running || !running->IsExecuting(); });
    routines.push_back(StartCoroutine(std::move(routine)));
}

double OnboardingManager::TimeSinceDragCamera() const { return engine::Time::realtimeSinceStartup() - previousDragCameraTime; }

// ---- life cycle ----

void OnboardingManager::OnCreate() { Manager::OnCreate(); }

void OnboardingManager::OnRegister() {
    Manager::OnRegister();
    ListenWholeLife();
}

void OnboardingManager::OnActivate(bool firstActivation) {
    Manager::OnActivate(firstActivation);
    uiPanelMap.clear();
    ListenWhileActive();
}

// Teardown order matters here. Routines stop first because they work on this manager, then a
// pending Exiting is settled, then listeners go, and finally the scene's pointers and maps are
// cleared so that nothing refers to objects of the scene being left.
void OnboardingManager::OnDeactivate() {
    if (IsRegisteredForUpdate(UpdateType::Update)) UnregisterForUpdate(UpdateType::Update);
    // Routines hold input blocks: ending them releases the blocks.
    for (auto& routine : routines) {
        if (routine && routine->IsExecuting()) StopCoroutine(routine);
    }
    routines.clear();
    mapHudOnboardingData.reset();
    // Guarded, so that a failing preference store cannot cut the rest of the teardown short. The
    // completion flag is set after the save, so an error leaves it false and the step at whatever
    // was stored.
    Guarded("Completing the onboarding", [this] {
        if (CurrentState() != GuidedState::Exiting) return;
        SetCurrentState(GuidedState::Done);
        completedAtSceneChange = true;
    });
    StopWhileActive();
    tipPanelSet.clear();
    mapManager = nullptr;
    gameManager = nullptr;
    chestMap.clear();
    tipVariableEvaluator.reset();
    triggeredTip.reset();
    tipMap.clear();
    uiPanelMap.clear();
    gameHudOnboardingData.reset();
    // A panel that paused the game has to be hidden before it is released, because hiding is what
    // restores the time scale; dropping the pointer alone would leave the next scene frozen.
    if (panel && panel->Paused()) panel->Hide();
    panel.reset();
    Manager::OnDeactivate();
}

void OnboardingManager::OnQuit() {
    Manager::OnQuit();
    mapHudOnboardingData.reset();
}

void OnboardingManager::ListenWholeLife() {
    using StepMap = std::map<GuidedState, std::string>;
    // Each map is keyed by the step stored when the event arrives. The third game is listed under
    // Done because starting it stores Exiting, and leaving the map then turns that into Done.
    ListenOnce<NotificationMiniGameLaunched>([this](const NotificationMiniGameLaunched&) {
        StepAnalytics("MiniGameLaunched", StepMap{{GuidedState::FirstMinigame, "Launched_First_Minigame"},
                                                  {GuidedState::SecondMinigame, "Launched_Second_Minigame"},
                                                  {GuidedState::Done, "Launched_Third_Minigame"}});
    });
    ListenOnce<NotificationGamePlayStarted>([this](const NotificationGamePlayStarted&) {
        StepAnalytics("GamePlayStarted", StepMap{{GuidedState::FirstMinigame, "Started_First_Minigame"},
                                                 {GuidedState::SecondMinigame, "Started_Second_Minigame"},
                                                 {GuidedState::Done, "Started_Third_Minigame"}});
    });
    ListenOnce<NotificationGamePlayEnded>([this](const NotificationGamePlayEnded& ended) {
        std::map<std::string, std::any> parameters;
        // The values are copied into a map of std::any, the type StepAnalytics takes, so the
        // parameters no longer depend on the notification.
        for (const auto& [key, value] : ended.parameters) parameters[key] = value;
        StepAnalytics("GamePlayEnded",
                      StepMap{{GuidedState::FirstMinigame, "Finished_First_Minigame"},
                              {GuidedState::SecondMinigame, "Finished_Second_Minigame"},
                              {GuidedState::Done, "Finished_Third_Minigame"}},
                      parameters);
    });
    // The steps are one further on than in the maps above, because completing a game has already
    // moved the flow. The first game ends in FirstMinigame, OnGameComplete stores
    // BuildFirstBuilding, and the first rackup screen is confirmed in that state.
    ListenOnce<NotificationRackupScreenConfirmed>([this](const NotificationRackupScreenConfirmed&) {
        StepAnalytics("RackupScreenConfirmed", StepMap{{GuidedState::BuildFirstBuilding, "Confirmed_First_Rackup_Screen"},
                                                       {GuidedState::FirstOpenChest, "Confirmed_Second_Rackup_Screen"},
                                                       {GuidedState::Done, "Confirmed_Third_Rackup_Screen"}});
    });
    ListenOnce<NotificationTrafficLightRed>([this](const NotificationTrafficLightRed&) {
        StepAnalytics("TrafficLightRed", StepMap{{GuidedState::FirstMinigame, "Guided_Minigame_Changed_Light_To_Red"}});
    });
    ListenOnce<NotificationTrafficLightGreen>([this](const NotificationTrafficLightGreen&) { TrafficLightGreen(); });
    ListenOnce<Common::GameCompleteAction>([this](const Common::GameCompleteAction& action) {
        if (action.mode == ActionMode::After) OnGameComplete();
    });
    ListenOnce<Quorvale::NotificationSceneTransitionComplete>([this](const Quorvale::NotificationSceneTransitionComplete&) {
        // The lambda captures nothing and takes the manager as a parameter on purpose. Parameters
        // are copied into the coroutine's frame, while captures belong to the temporary lambda and
        // would be gone once the routine resumes after its first wait.
        StartManagerRoutine([](OnboardingManager* self) -> engine::Routine {
            // The block is released on every way out: the routine's end, an error, or a stop.
            auto block = self->BlockInput();
            co_await engine::NextFrame{};
            if (!self->IsRegisteredForUpdate(UpdateType::Update)) self->RegisterForUpdate(UpdateType::Update);
            // Tips and step are guarded separately, so an error in the tip set-up is logged and
            // the step is still presented. Tips are set up for every player, while the second part
            // returns at once when the flow is Done.
            self->Guarded("Setting up the tips", [self] { self->SetupTipEvaluation(); });
            self->Guarded("Presenting the step", [self] {
                if (!self->Guided()) return;
                if (self->mode == Mode::Map) self->ProcessState();
                else if (self->mode == Mode::Game) self->RefreshHudState();
            });
        }(this));
    });
    ListenOnce<NotificationMiniGameExit>([this](const NotificationMiniGameExit&) {
        Guarded("Leaving the game", [this] {
            if (gameHudOnboardingData && gameHudOnboardingData->miniGameSelector && FindStateRow()) {
                gameHudOnboardingData->miniGameSelector->SetCurrentState(OnboardingMiniGameState::Normal);
            }
        });
    });
    ListenOnce<Quorvale::NotificationSingleTouchAndLift>([this](const Quorvale::NotificationSingleTouchAndLift&) { DismissTip(); });
    ListenOnce<Quorvale::NotificationSingleUiTouchAndLift>([this](const Quorvale::NotificationSingleUiTouchAndLift&) { DismissTip(); });
}

// The flag makes a second activation without a deactivation harmless. Each type listened to here
// needs its counterpart in StopWhileActive, or its handler would go on running after the scene's
// objects were released.
void OnboardingManager::ListenWhileActive() {
    if (whileActive) return;
    whileActive = true;
    ListenOnce<Common::AddBuildingAction>([this](const Common::AddBuildingAction& action) {
        if (action.mode != ActionMode::After || CurrentState() != GuidedState::BuildFirstBuilding) return;
        Guarded("The first building", [this] {
            // The new step is stored before presenting, because ProcessState reads the stored
            // value. The other way round it would find BuildFirstBuilding, already processed, and
            // return without showing anything.
            SetCurrentState(GuidedState::SecondMinigame);
            HidePanel();
            ProcessState();
        });
    });
    ListenOnce<NotificationStartedQuickBuild>([this](const NotificationStartedQuickBuild& started) {
        // The shared pointer is copied and then moved into the routine's parameter, which keeps
        // the panel object alive during the delay, when the notification itself may be gone.
        UiPanel from = started.panel;
        StartManagerRoutine([](OnboardingManager* self, UiPanel from) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime{QuickBuildTipDelay};
            if (from) self->Guarded("A quick-build tip", [&] { self->CheckPanelTip(from, MiniGameAutoStage::CollectMoney1); });
        }(this, std::move(from)));
    });
    ListenOnce<Common::OpenChestAction>([this](const Common::OpenChestAction& action) {
        if (action.mode != ActionMode::After) return;
        Guarded("Opening a chest", [this] {
            const GuidedState state = CurrentState();
            // The local state keeps the value from before the change, so the Done test below
            // concerns the step in which the chest was opened. The refresh calls read the
            // preference again and so already use the SecondOpenChest row.
            if (state == GuidedState::FirstOpenChest) SetCurrentState(GuidedState::SecondOpenChest);
            if (state == GuidedState::Done) return;
            RefreshHudState();
            RefreshCurrency();
        });
    });
    ListenOnce<Common::UpgradeBuildingAction>([this](const Common::UpgradeBuildingAction& action) {
        if (action.mode != ActionMode::After || !Guided() || mode != Mode::Game) return;
        Guarded("An upgrade", [this] { RefreshHudState(); });
    });
    ListenOnce<Quorvale::Ui::NotificationUiPanel>([this](const Quorvale::Ui::NotificationUiPanel& notification) {
        OnUiPanel(notification.Panel, notification.PanelState == Quorvale::Ui::NotificationUiPanel::State::Opened);
    });
    ListenOnce<NotificationBuildingRadial>([this](const NotificationBuildingRadial& radial) {
        if (!Guided() || !radial.Panel) return;
        // The suffix keeps a radial's tip apart from the tip of the panel itself: a panel named
        // "shop" is tracked as "shop/radial" here. Opening and closing must use the same
        // identifier, or the tip would never be marked closed.
        const std::string identifier = radial.Panel->Name() + RadialSuffix;
        Guarded("A radial tip", [&] {
            if (radial.Mode == NotificationBuildingRadial::RadialMode::Opened) CheckPanelTip(radial.Panel, identifier, MiniGameAutoStage::None);
            else TipPanelClosed(identifier);
        });
    });
    ListenOnce<NotificationPlayJunction>([this](const NotificationPlayJunction&) {
        // Only the intermediate Exiting is stored here, so the map stays guided until the scene is
        // really left; OnDeactivate then stores Done.
        if (CurrentState() == GuidedState::ThirdMinigame) SetCurrentState(GuidedState::Exiting);
    });
    ListenOnce<NotificationMiniGameAutoStageEvent>([this](const NotificationMiniGameAutoStageEvent& stage) {
        if (!Guided() || !stage.CurrentPanel) return;
        Guarded("A scripted-game tip", [&] {
            if (stage.StageState == NotificationMiniGameAutoStageEvent::State::Enter) CheckPanelTip(stage.CurrentPanel, stage.AutoStage);
            else TipPanelClosed(stage.CurrentPanel->Name());
        });
    });
    ListenOnce<NotificationDragCamera>([this](const NotificationDragCamera&) { previousDragCameraTime = engine::Time::realtimeSinceStartup(); });
}

void OnboardingManager::StopWhileActive() {
    if (!whileActive) return;
    // The flag is cleared before the early return, so the next activation listens again even if
    // the notification manager had already gone. A subscription left behind is then replaced by
    // ListenOnce and not doubled.
    whileActive = false;
    if (!Initialiser() || !Initialiser()->NotificationManager()) return;
    StopListener<Common::AddBuildingAction>(this);
    StopListener<NotificationStartedQuickBuild>(this);
    StopListener<Common::OpenChestAction>(this);
    StopListener<Common::UpgradeBuildingAction>(this);
    StopListener<Quorvale::Ui::NotificationUiPanel>(this);
    StopListener<NotificationBuildingRadial>(this);
    StopListener<NotificationPlayJunction>(this);
    StopListener<NotificationMiniGameAutoStageEvent>(this);
    StopListener<NotificationDragCamera>(this);
}

// ---- scene set-up ----

void OnboardingManager::OnGameManagersReady(IMiniGameOverrides& game) {
    if (!Guided()) return;
    const DataStorageOnboarding::State* row = FindStateRow();
    if (!row) return;
    game.SetOverrideChest(true);
    game.SetControllerAnimation(row->controllerAnimation);
    if (row->awardChest) game.SetOverriddenChest(ConvertRewardChest(row->rewardChest));
}

// Both pointers are cleared first so that neither can outlive its scene. A scene with a game
// manager counts as Game even if it also has a map manager. The mode is set before InitialiseMap,
// and it is what OnLoadSceneAssets and the transition routine later branch on.
void OnboardingManager::ProcessSceneChange() {
    mapManager = nullptr;
    gameManager = nullptr;
    auto* initialiser = Initialiser();
    Quorvale::BaseManager* found = nullptr;
    if (initialiser && initialiser->TryGetManagerByType(typeid(Fennmoor::GameManager), found) && found) {
        gameManager = dynamic_cast<Fennmoor::GameManager*>(found);
        mode = Mode::Game;
        return;
    }
    found = nullptr;
    if (initialiser && initialiser->TryGetManagerByType(typeid(Fennmoor::MapManager), found) && found) {
        mapManager = dynamic_cast<Fennmoor::MapManager*>(found);
        mode = Mode::Map;
        InitialiseMap();
        return;
    }
    mode = Mode::None;
}

void OnboardingManager::InitialiseMap() {
    if (!Guided()) return;
    const GuidedState state = CurrentState();
    const DataStorageOnboarding::State* row = FindStateRow(state);
    if (mapManager) mapManager->motdDisabled = true;
    if (!row) return;
    auto profile = PlayerProfile();
    Fennmoor::DataManager* data = Data();
    if (!profile || !data || !data->OnboardingGlobals()) throw sys::NullReferenceException();
    // The reset must come before the additions: the currency amounts of the row are added in full
    // and are right only on a profile returned to its starting values. This discards whatever the
    // local profile held at each guided map entry.
    profile->Reset(*data->OnboardingGlobals());
    for (const auto& currency : row->currencyList) profile->AddCurrency(currency.id, currency.amount);
    chestMap.clear();
    for (const auto& chestRow : row->chestList) {
        auto chest = ConvertChest(chestRow);
        // The row's address is the key, so FreezeTimers can get back from a chest to its duration.
        // The pointer stored here is the one handed to the profile on the next line.
        chestMap[&chestRow] = chest;
        profile->AddChest(chest);
    }
    // The time is read once, so all the production slots count from the same moment. With now at
    // 1000 and a duration of 60, a slot ends at 1060.
    const std::int64_t now = CurrentTime();
    for (const auto& buildingRow : row->buildingList) {
        auto building = std::make_shared<Profile::Building>(buildingRow.id, buildingRow.junction, buildingRow.location, 0);
        building->level = buildingRow.level;
        building->previousLevel = buildingRow.level;
        for (const auto& production : buildingRow.productionList) {
            building->Productions()->push_back(
                std::make_shared<Profile::Building::ProductionSlot>(production.id, static_cast<int>(now + production.duration)));
        }
        profile->AddBuilding(building);
    }
}

std::shared_ptr<Profile::Chest> OnboardingManager::ConvertRewardChest(const DataStorageOnboarding::RewardChest& row) {
    auto cards = std::make_shared<Profile::CardCounts>();
    for (const auto& card : row.cardList) cards->Add(card.id, card.count);
    return std::make_shared<Profile::Chest>(cards, row.packId, row.duration);
}

std::shared_ptr<Profile::Chest> OnboardingManager::ConvertChest(const DataStorageOnboarding::Chest& row) const {
    auto chest = ConvertRewardChest(row);
    // Only a chest marked as opening gets an end time, for example 1000 + 30 = 1030; others keep
    // what the constructor gave them.
    if (row.opening) chest->openTime = static_cast<int>(CurrentTime() + row.duration);
    return chest;
}

void OnboardingManager::OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    Manager::OnLoadSceneAssets(parentHandle);
    auto* ui = Ui();
    if (!ui) return;
    // Relies on ProcessSceneChange having chosen the mode already. In Mode::None the asset name is
    // null, although slot still points at the game HUD's member.
    const char* hudAsset = mode == Mode::Map ? MapHudDataAsset : mode == Mode::Game ? GameHudDataAsset : nullptr;
    auto slot = mode == Mode::Map ? &OnboardingManager::mapHudOnboardingData : &OnboardingManager::gameHudOnboardingData;
    GuidedFlowSupport::LoadSceneAssets(*this, *ui, hudAsset, slot, true, PanelName, "", parentHandle);
}

std::shared_ptr<UiDataStorageNodeOnboarding> OnboardingManager::FindOnboardingNode(const Quorvale::Ui::UiDataStorage& storage) {
    return GuidedFlowSupport::FindNode<UiDataStorageNodeOnboarding>(storage);
}

// ---- presenting a step ----

void OnboardingManager::ProcessState() {
    const GuidedState state = CurrentState();
    if (processedStateSet.count(state)) return;
    // The state is recorded before anything is presented, so a nested call for the same step
    // returns at once. OnDeactivate does not empty this set, and a state without a row is recorded
    // too.
    processedStateSet.insert(state);
    const DataStorageOnboarding::State* row = FindStateRow(state);
    if (!row) return;
    if (row->useFocusTarget && mapManager && mapManager->Camera()) GuidedFlowSupport::FocusThenPresent(*this, *row, "Presenting the focused step");
    else ProcessPanelState(*row);
    // The camera is locked whichever branch ran, and also for rows without a focus target.
    if (mapManager) mapManager->LockCamera(true);
    RefreshHudState();
    RefreshCurrency();
}

void OnboardingManager::RefreshHudState() {
    if (mapHudOnboardingData) {
        const DataStorageOnboarding::State* row = FindStateRow();
        if (!row) {
            // On the map a missing row is an error, while the game HUD further down is just left
            // as it is. Listeners therefore call this method inside Guarded, which logs the
            // exception.
            throw sys::InvalidOperationException("There is no data defined in the onboarding meta-data for state: " +
                                                 StateName(CurrentState()));
        }
        auto& node = *mapHudOnboardingData;
        if (node.onboardingSelector) node.onboardingSelector->SetCurrentState(row->hudState);
        if (node.ringCanvasGroup) node.ringCanvasGroup->interactable.SetValue(row->ringsInteractable);
        if (node.buttonCanvasGroup) node.buttonCanvasGroup->interactable.SetValue(row->buttonsInteractable);
        if (node.chestsCanvasGroup) node.chestsCanvasGroup->interactable.SetValue(row->chestsInteractable);
    }
    if (gameHudOnboardingData && gameHudOnboardingData->miniGameSelector) {
        if (const DataStorageOnboarding::State* row = FindStateRow()) {
            gameHudOnboardingData->miniGameSelector->SetCurrentState(row->miniGameSelectorState);
        }
    }
}

void OnboardingManager::RefreshCurrency() {
    const DataStorageOnboarding::State* row = FindStateRow();
    if (!row) return;
    auto profile = PlayerProfile();
    if (!profile) return;
    // Adds the difference, which brings the balance to the row's amount instead of raising it on
    // each call. With a row amount of 100, a balance of 30 gets 70 and a balance of 130 gets -30.
    // Currencies the row does not list are not touched.
    for (const auto& currency : row->currencyList) profile->AddCurrency(currency.id, currency.amount - profile->GetCurrency(currency.id));
}

// The row has to be looked up before the new state is stored, since its nextState belongs to the
// step being left. If the row is missing, the panel is already hidden but the stored step is
// unchanged.
void OnboardingManager::MoveToNextState() {
    if (!Guided()) return;
    HidePanel();
    const DataStorageOnboarding::State* row = FindStateRow();
    if (!row) {
        throw sys::InvalidOperationException("There is no data defined in the onboarding meta-data for state: " +
                                             StateName(CurrentState()));
    }
    SetCurrentState(row->nextState);
    ProcessState();
}

void OnboardingManager::HidePanel() {
    if (panel) panel->Hide();
}

// ---- coded moves ----

void OnboardingManager::OnGameComplete() {
    const GuidedState state = CurrentState();
    if (state == GuidedState::Done) return;
    // The new step is stored but not presented, because the game scene is still showing.
    // ProcessState picks it up when the transition back to the map completes.
    if (state == GuidedState::FirstMinigame) return SetCurrentState(GuidedState::BuildFirstBuilding);
    if (state == GuidedState::SecondMinigame) return SetCurrentState(GuidedState::FirstOpenChest);
    // Raised inside the rules' announcement it would undo the applied result: logged, state kept.
    Quorvale::DebugLogging::LogError(LogCategory, "Not expecting a game complete while in state: " + StateName(state));
}

void OnboardingManager::OnUiPanel(const UiPanel& uiPanel, bool opened) {
    GuidedFlowSupport::PanelChanged(*this, uiPanel, opened, "A panel of the flow");
}

// ---- timer freeze and tips ----

UpdateState OnboardingManager::OnUpdate() {
    // An error is logged and the update still returns Updating, so one bad frame does not end the
    // updates. Timers are rewritten only while the time scale is exactly zero, and at most one tip
    // is handled per frame to spread the cost.
    Guarded("The onboarding's frame", [this] {
        if (engine::Time::timeScale() == 0.0) FreezeTimers();
        ProcessTips(1);
    });
    return UpdateState::Updating;
}

// Holds countdowns still by moving their end along with the clock. A chest with a duration of 30
// ends at 1030 when now is 1000 and at 1035 when now is 1005, so 30 always remain. Each paused
// frame thus sets a timer back to its full duration, not to what was left before the pause.
void OnboardingManager::FreezeTimers() {
    auto profile = PlayerProfile();
    Fennmoor::DataManager* data = Data();
    if (!profile || !data) return;
    const std::int64_t now = CurrentTime();
    for (const auto& [row, chest] : chestMap) {
        if (chest) chest->openTime = static_cast<int>(now + row->duration);
    }
    if (!profile->BuildingList) return;
    const auto& resources = data->BuildingResourceMap();
    for (const auto& building : *profile->BuildingList) {
        if (!building) continue;
        for (const auto& slot : *building->Productions()) {
            DataStorageBuilding::Resource resource;
            // Slots that are null or whose id has no resource entry keep their end time.
            if (slot && resources.TryGetValue(slot->id, resource)) slot->endTime = static_cast<int>(now + resource.duration);
        }
    }
}

// ---- step analytics ----

void OnboardingManager::StepAnalytics(const std::string& suffix, const std::map<GuidedState, std::string>& steps,
                                      const std::map<std::string, std::any>& parameters) {
    const GuidedState state = CurrentState();
    // State and suffix together form the key, so each event is reported once per step, across
    // sessions as well. The key is stored even if steps has no entry for the state; such an event
    // is marked as seen and triggers nothing. Saving comes before the trigger, so a listener that
    // raises the event again cannot report it twice.
    const std::string key = StateName(state) + suffix;
    if (engine::Preferences::HasKey(key)) return;
    engine::Preferences::SetInt(key, 1);
    engine::Preferences::Save();
    const auto step = steps.find(state);
    if (step != steps.end()) Trigger(NotificationOnboardingStepCompleted(step->second, parameters));
}

// Uses the preference as a counter up to two, which the yes-or-no key of StepAnalytics cannot do.
// The first green light finds no key, stores 1 and reports One; the second finds 1, stores 2 and
// reports Two; later ones return before saving or triggering.
void OnboardingManager::TrafficLightGreen() {
    const GuidedState state = CurrentState();
    if (state != GuidedState::FirstMinigame) return;
    const std::string key = StateName(state) + "TrafficLightGreen";
    const char* step = nullptr;
    if (!engine::Preferences::HasKey(key)) {
        engine::Preferences::SetInt(key, 1);
        step = "Guided_Minigame_Changed_Light_To_Green_One";
    } else if (engine::Preferences::GetInt(key) < 2) {
        engine::Preferences::SetInt(key, 2);
        step = "Guided_Minigame_Changed_Light_To_Green_Two";
    } else {
        return;
    }
    engine::Preferences::Save();
    Trigger(NotificationOnboardingStepCompleted(step, {}));
}

}  // namespace Fennmoor
