/*
 * Runs one round of the junction mini game, from the loaded scene to the way back to the map.
 * Scene loading builds the HUD, play scene, results screen and sound controller; when the assets
 * are complete the session is told of the start, and the start button sets the traffic going.
 * Notifications then drive play, and state decides which still count: a crash, an expired lane
 * timer or the target score ends the round just while it is PlayingGame. Either ending goes
 * through EndCalls, which reports the result, and later through ContinueToResults. Exit raises the
 * loading screen, and the map loads once that screen covers the view.
 */
#include "game/junction/game/GameManager.hpp"

#include "game/junction/game/GameRoadsAndPool.hpp"

#include <algorithm>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "framework/core/time/UpdateDependentTimer.hpp"
#include "framework/ui/loading/LoadingScreen.hpp"
#include "game/junction/game/FennModeController.hpp"
#include "game/junction/game/GameHud.hpp"
#include "game/junction/game/GamePlayScene.hpp"
#include "game/junction/game/RackUpScreenControl.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IDailyChallengeManager.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageCashVanSpawnRulesNode.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/camera/CrashCameraController.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/MiniGameAutoController.hpp"
#include "game/junction/MiniGameSceneSoundController.hpp"
#include "game/junction/damage/MiniGameObjectDamage.hpp"
#include "game/junction/roads/RoadController.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

namespace {

using Common = GameSessionManager::GameSessionCommon;

}  // namespace

// Registers the listeners under this manager as owner, the same key StopListenerType later uses to
// drop one of them. The road manager and statistics may be absent when a message arrives, so the
// handlers test for them.
void GameManager::OnInitialise() {
    SharedManager::OnInitialise();
    state = GameState::Start;
    Listen<Quorvale::NotificationLoadSceneAssetsComplete>(
        this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) { OnLoadSceneAssetsComplete(); });
    Listen<NotificationCachedVehiclesComplete>(this, [this](const NotificationCachedVehiclesComplete&) {
        // Traffic at the lights waits for the vehicle cache to be complete, while the start button
        // starts the main traffic separately in OnStartButtonPressed.
        if (roadManager) roadManager->StartTrafficAtLights();
    });
    Listen<Common::JunctionGameStartAction>(this, [this](const Common::JunctionGameStartAction& action) {
        // An answer without a body offers no cash van.
        if (action.mode == Common::ActionNotification::Mode::After) OnStartAnswer(action.Response && action.Response->cashVan);
    });
    Listen<NotificationVehicleCollision>(this, [this](const NotificationVehicleCollision& crash) { OnVehicleCollision(crash.Vehicle); });
    Listen<NotificationTargetScoreReached>(this, [this](const NotificationTargetScoreReached&) { OnTargetScoreReached(); });
    Listen<NotificationLaneFull>(this, [this](const NotificationLaneFull&) { OnLaneFull(); });
    Listen<NotificationVehiclePassedJunction>(this, [this](const NotificationVehiclePassedJunction& passed) {
        OnVehiclePassedJunction(passed.Vehicle, passed.Position);
    });
    Listen<NotificationInGameScoreUpdated>(
        this, [this](const NotificationInGameScoreUpdated& updated) { OnInGameScoreUpdated(updated.percentageComplete); });
    // The hand-over's list names components; only crash cameras among them are used.
    std::vector<engine::Ref<CrashCamera>> crashCameras;
    // Without a mode manager the list stays empty, and the crash camera controller is still
    // created, so SceneCamera then falls through to the game camera.
    if (GameModeManager* mode = GameMode()) {
        for (const auto& component : mode->CrashCameraList) {
            if (auto* camera = dynamic_cast<CrashCamera*>(component.get())) crashCameras.emplace_back(camera);
        }
    }
    crashCameraController = CreateManagedObject<MiniGame::CrashCameraController>(std::move(crashCameras));
    crashCameraController->Initialise();
}

// Onboarding is told once, on the first activation; later activations return early.
void GameManager::OnActivate(bool firstActivation) {
    SharedManager::OnActivate(firstActivation);
    if (!firstActivation || Initialiser() == nullptr) return;
    if (auto* onboarding = Quorvale::ManagerBinding<IOnboardingManager>::Get(*Initialiser())) {
        // Overrides is a local that refers back to this manager and ends with this block, so the
        // onboarding manager has to finish with it during the call.
        Overrides overrides(*this);
        onboarding->OnGameManagersReady(overrides);
    }
}

void GameManager::OnShutdown() {
    // A script waiting for a tap holds time still; the next scene must not start frozen.
    if (autoController) autoController->Stop();
    // The play scene was built with a reference to this manager, so it is destroyed before the
    // base class shuts down.
    ownPlayScene.reset();
    SharedManager::OnShutdown();
}

GameModeManager* GameManager::GameMode() const { return AcquiredManager<GameModeManager>(); }

// The level is the number of junctions in the profile, so it rises by one with each new junction.
// A missing profile or list gives level 0, the first row.
int GameManager::CurrentDifficultyLevel() const {
    auto profile = PlayerProfile();
    return profile ? static_cast<int>((profile->JunctionList ? profile->JunctionList->size() : 0)) : 0;
}

// Uses the level as an index into the difficulty rows. With 5 rows, 3 junctions pick levels[3],
// the fourth row, while 7 junctions are past the end and get levels[4]. Returns null when there is
// no tuning data or it has no rows, so callers must test the result. The pointer refers into the
// tuning data and is not owned by the caller.
const DataStorageMiniGameNode::MiniGameDifficulty* GameManager::CurrentDifficulty() const {
    Fennmoor::DataManager* data = DataManager();
    const auto* tuning = data ? data->MiniGameData().get() : nullptr;
    if (tuning == nullptr || tuning->miniGameDifficultyLevels.empty()) return nullptr;
    const auto& levels = tuning->miniGameDifficultyLevels;
    const int level = CurrentDifficultyLevel();
    if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) return &levels[static_cast<std::size_t>(level)];
    // More junctions than rows: the hardest row the data has.
    if (!difficultyFallbackLogged) {
        // The flag keeps repeated lookups from filling the log with the same warning. It is set
        // from a const method, so it has to stay mutable.
        difficultyFallbackLogged = true;
        Quorvale::DebugLogging::LogWarning(LogCategory, "No difficulty row for level " + std::to_string(level) +
                                                            "; using the last of " + std::to_string(levels.size()));
    }
    return &levels.back();
}

// Adds the shift to the present position instead of setting an absolute one, so running it twice
// on the same roots would move them twice.
void GameManager::ShiftSceneObjects(const std::vector<engine::SceneObject*>& roots) const {
    GameModeManager* mode = GameMode();
    if (mode == nullptr) return;
    for (engine::SceneObject* root : roots)
        if (root) root->transform().SetPosition(root->transform().position() + mode->SceneObjectsShift);
}

// Puts a copy of the empty junction at the position of each unlocked junction except the one being
// played. Junction ids are taken to run from 0 without gaps: with 4 unlocked and JunctionId 2,
// copies go to positions 0, 1 and 3. Returns an empty list if the mode, the profile or the source
// object is missing.
std::vector<engine::SceneObject*> GameManager::PlaceEmptyJunctionRoads(const engine::SceneObject* emptyJunction) const {
    std::vector<engine::SceneObject*> placed;
    GameModeManager* mode = GameMode();
    auto profile = PlayerProfile();
    if (mode == nullptr || !profile || emptyJunction == nullptr) return placed;
    const int unlocked = static_cast<int>((profile->JunctionList ? profile->JunctionList->size() : 0));
    for (int i = 0; i < unlocked; ++i) {
        if (i == mode->JunctionId) continue;
        // A short position list: the junctions it does not cover get no roads.
        if (static_cast<std::size_t>(i) >= mode->JunctionPositionList.size()) continue;
        engine::SceneObject* copy = engine::InstantiateObject(emptyJunction, nullptr, false);
        // The copy stays inactive while it is moved, so it first becomes active at its final place
        // and not at the position of the source object.
        copy->SetActive(false);
        copy->transform().SetPosition(mode->JunctionPositionList[static_cast<std::size_t>(i)]);
        copy->SetActive(true);
        placed.push_back(copy);
    }
    return placed;
}

// Builds what the round needs from the loaded scene. The order matters: the roots are shifted
// before the play scene is made from them, the HUD exists before it is loaded, and capacity and
// percentage are read before the statistics receive them. The play scene, results screen and HUD
// are made or looked up just while their pointers are null, so a further scene load keeps those
// already there.
void GameManager::OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                                     const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    SharedManager::OnAssetSceneLoaded(scene, parentHandle);
    const std::vector<engine::SceneObject*> roots = scene ? scene->RootGameObjectList() : std::vector<engine::SceneObject*>{};
    ShiftSceneObjects(roots);
    if (!ownPlayScene) ownPlayScene = std::make_unique<GamePlayScene>(*this, roots, roadManager, random);
    // Parked cars report their explosions to the scene's bus through this manager.
    MiniGame::MiniGameParkedVehicleDamage::WireAll(roots, this, AcquiredManager<MiniGame::MiniGameVfxManager>(),
                                                   AcquiredManager<VehicleVfxManager>());
    GameModeManager* playMode = GameMode();
    const bool eventPlay = playMode && playMode->eventGame;
    auto* ui = SceneUiManager();
    // The first results screen found under the roots is used and the search stops there. If none
    // is found the pointer stays null, which is why later uses test it.
    if (resultsScreen == nullptr) {
        for (engine::SceneObject* root : roots) {
            auto* screen = root ? root->GetComponentInChildren<RackUpScreenControl>(true) : nullptr;
            if (screen == nullptr) continue;
            RegisterManagedBehaviour(screen);
            screen->SetServices(ui, AcquiredManager<FennmoorAudioManager>(), eventPlay);
            screen->OnBuyCashVanButtonPressedAction.Subscribe([this] { OnBuyCashVanButtonPressed(); });
            screen->ContinueButtonPressedEvent.Subscribe([this] { Exit(); });
            resultsScreen = screen;
            break;
        }
    }
    if (gameHud == nullptr) {
        // These asset names stay empty outside event games, and are passed to the HUD as they are.
        std::string coin, icon;
        if (eventPlay && DataManager() != nullptr) {
            const std::string eventId = Session() ? Session()->EventId().value_or("") : "";
            Fennmoor::DataManager::ParameterMap parameters{{"Category", "ui"},      {"AssetType", "sprite"}, {"Resolution", "sd"},
                                                           {"ObjectType", "gamehud"}, {"EventId", eventId},   {"Image", "coin"}};
            coin = DataManager()->GetAssetName(parameters);
            // The same map serves the second lookup: category, type, resolution and event id carry
            // over, and just the object type and image change.
            parameters.SetItem("ObjectType", "tower");
            parameters.SetItem("Image", "icon");
            icon = DataManager()->GetAssetName(parameters);
        }
        auto hud = std::make_unique<Fennmoor::GameHud>(*this, ui, AcquiredManager<FennmoorAudioManager>(), eventPlay, coin, icon);
        hud->SetStatistics(sessionStatistics);
        hud->startButtonPressedEvent.Subscribe([this] { OnStartButtonPressed(); });
        hud->BackButtonPressedEvent.Subscribe([this] { Exit(); });
        // gameHud is a plain pointer for use and ownHud holds the ownership. Moving the unique_ptr
        // does not move the HUD itself, so the pointer taken here stays valid.
        gameHud = hud.get();
        ownHud = std::move(hud);
    }
    SetUpSceneControllers(roots);
    // Needs no null test, because the block above has made a HUD if there was none. The
    // controllers are looked up first, so they are in place when the HUD loads.
    gameHud->Load();
    if (resultsScreen != nullptr) resultsScreen->Load();
    Hud().OpenCurrencyOverlay([] {});

    auto* sceneInitialiser = dynamic_cast<Quorvale::SceneInitialiser*>(Initialiser());
    auto* assets = sceneInitialiser ? dynamic_cast<Quorvale::AssetManagement::AssetManager*>(sceneInitialiser->AssetManager()) : nullptr;
    if (assets != nullptr) {
        // The load can finish after this method has returned, so the callback holds a ref and
        // tests it instead of capturing a bare this.
        engine::Ref<GameManager> self(this);
        assets->LoadAsset<engine::SceneObject>(
            EmptyJunctionAsset, std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>(
                                    [self](engine::SceneObject* empty) {
                                        if (self) self->PlaceEmptyJunctionRoads(empty);
                                    }),
            parentHandle);
    }

    GameModeManager* mode = GameMode();
    const bool eventGame = mode && mode->eventGame;
    const int junctionId = mode ? mode->JunctionId : 0;
    if (const auto& accessor = GameSession()) {
        // Both values are read at load, before the round can change them. The percentage is also
        // reported when the round ends, as the fullness at the start.
        junctionCapacity = accessor->GetJunctionCapacity(junctionId);
        junctionPercentageAtStart = accessor->GetJunctionProductionPercentage(junctionId);
    }
    // An event game's player vehicles leave the junction along their end-of-route animation.
    auto* roads = AcquiredManager<RoadManagerGame>();
    if (RoadControllerGame* playerRoad = roads ? roads->PlayerRoadController() : nullptr)
        for (const auto& lane : playerRoad->LaneControllers())
            if (lane) lane->SetEndOfRouteAnimationFlag(eventGame);
    if (sessionStatistics != nullptr) {
        if (eventGame) {
            auto profile = PlayerProfile();
            // An event game has no junction to fill, so it starts from the event points in the
            // profile, or 0 without event data, and passes a fixed 100 in place of the junction's
            // percentage.
            sessionStatistics->SetInitialValues(profile && profile->EventData ? profile->EventData->gamePoints : 0, 100);
        } else {
            sessionStatistics->SetInitialValues(junctionCapacity, junctionPercentageAtStart);
        }
    }

    auto* audio = AcquiredManager<FennmoorAudioManager>();
    auto* soundObject = engine::SceneObject::Create("SceneSoundController");
    // The controller is created and registered even if Setup is skipped or throws, so the rest of
    // the round can rely on it being there.
    sceneSoundController = soundObject->AddComponent<MiniGame::MiniGameSceneSoundController>();
    RegisterManagedBehaviour(sceneSoundController.get());
    if (audio != nullptr && DataManager() != nullptr) {
        try {
            sceneSoundController->Setup(audio, DataManager());
        } catch (const sys::Exception& e) {
            // Data without the junction's sound rows: the game plays without world sounds.
            Quorvale::DebugLogging::LogError(LogCategory, std::string("The scene sounds are not set up: ") + e.what());
        }
    }

    // Sent after the HUD, statistics and sounds are set up, so that listeners reacting to the
    // launch find them in place.
    Trigger(NotificationMiniGameLaunched());

    if (auto* pool = AcquiredManager<VehiclePoolManagerGame>()) pool->LoadCashVanVehicle(parentHandle);

    if (audio != nullptr) {
        auto coins = std::make_shared<Quorvale::AudioManagement::AudioClipProperties>(coinAudioClipName, 0.0f, false);
        // The volume is set before the clip is handed to the cache. OnVehiclePassedJunction later
        // plays the coin by the same clip name, so the name used in both places must match.
        coins->volume = 0.25f;
        audio->CacheClip(coins, 12);
    }
}

// Looks through the roots for the two optional scene controllers and keeps the first of each. The
// flags taken at the top record what was already known, so a second scene load does not subscribe
// again and make one Fenn mode ending call the handler twice.
void GameManager::SetUpSceneControllers(const std::vector<engine::SceneObject*>& roots) {
    const bool hadFenn = static_cast<bool>(fennModeController), hadScript = static_cast<bool>(autoController);
    for (engine::SceneObject* root : roots) {
        if (root == nullptr) continue;
        if (!fennModeController) fennModeController = root->GetComponentInChildren<FennModeController>(true);
        if (!autoController) autoController = root->GetComponentInChildren<MiniGameAutoController>(false);
    }
    engine::Ref<GameManager> self(this);
    if (fennModeController && !hadFenn) {
        // A controller that already has a manager is left with it; registering it again here would
        // give it a second registration.
        if (fennModeController->Manager() == nullptr) RegisterManagedBehaviour(fennModeController.get());
        fennModeController->FennModeEndedEvent.Subscribe([self] {
            // Tests resultsShown so that an ending event arriving after the results have opened
            // does not initialise them again.
            if (self && !self->resultsShown) self->ContinueToResults();
        });
    }
    if (autoController && !hadScript) {
        if (autoController->Manager() == nullptr) RegisterManagedBehaviour(autoController.get());
        auto* roads = AcquiredManager<RoadManagerGame>();
        // Prefers the acquired road manager and falls back to the one held by this class. The cast
        // gives null if that one is of another type, so the controller may receive null.
        autoController->SetRoadManager(roads ? roads : dynamic_cast<RoadManagerGame*>(roadManager));
    }
}

FennModeController* GameManager::FennMode() const { return fennModeController.get(); }
MiniGameAutoController* GameManager::AutoController() const { return autoController.get(); }

// Returns the camera the player is looking through: the one of the current crash request if it is
// active and enabled, otherwise the game camera under the same condition. Returns null if neither
// qualifies.
engine::Camera* GameManager::SceneCamera() const {
    auto shown = [](engine::Camera* camera) {
        return camera != nullptr && camera->isActiveAndEnabled() ? camera : nullptr;
    };
    const auto* crash = crashCameraController ? crashCameraController->CurrentRequest() : nullptr;
    if (crash != nullptr && crash->Camera)
        if (engine::Camera* camera = shown(crash->Camera->kilnCamera.get())) return camera;
    return shown(Play().GameCamera());
}

// Opens the round once the scene's assets are there. Update does nothing until this has run,
// because it waits for the updating flag.
void GameManager::OnLoadSceneAssetsComplete() {
    updating = true;
    // The map showed the loading screen on its way here; a scene entered without one has none to hide.
    auto* loading = AcquiredManager<GameLoadingScreenManager>();
    if (loading != nullptr && loading->CurrentScreen()) loading->Hide(nullptr);
    if (gameHud != nullptr) gameHud->UpdateTrafficLight(Play().IsPlayerLightInGoState());
    GameModeManager* mode = GameMode();
    const auto& session = Session();
    if (!session || mode == nullptr) return;
    if (mode->eventGame) {
        // Event games and junction games start with different commands. The answer to the junction
        // start comes back as JunctionGameStartAction and reaches OnStartAnswer, which decides on
        // the cash van.
        session->SendMessage(session->CreateCommand<Common::EventGameStartCommand>());
    } else {
        session->JunctionStartGame(mode->JunctionId);
    }
}

void GameManager::OnStartAnswer(bool cashVan) {
    GameModeManager* mode = GameMode();
    if (mode && mode->eventGame) return;  // an event game never gets a cash van
    // Two flags hold the same answer for different ends: cashVanIsInPool is cleared when the van
    // is sent out, while cashVanWasAvailable is left alone so that Exit can still report it.
    cashVanIsInPool = cashVan;
    cashVanWasAvailable = cashVan;
    Fennmoor::DataManager* data = DataManager();
    const auto* rules = data ? data->CashVanSpawnRulesData().get() : nullptr;
    if (rules != nullptr)
        returnCashVanAtPercentageComplete = random->Range(rules->minimumScorePercentage, rules->maximumScorePercentage);
}

// Begins actual play. Until state is PlayingGame, crashes, full lanes and a reached target score
// are ignored. An empty ControllerAnimation means a normal game with traffic and player control;
// otherwise the scripted controller plays that animation, and neither is switched on here.
void GameManager::OnStartButtonPressed() {
    state = GameState::PlayingGame;
    if (ControllerAnimation.empty()) {
        if (roadManager) roadManager->StartTraffic();
        Play().IgnoreUserControl(false);
    } else {
        // The scripted game plays the animation; its results show no chest reveal.
        if (autoController) autoController->Play(ControllerAnimation);
        else
            Quorvale::DebugLogging::LogError(LogCategory, "No scripted-game controller for \"" + ControllerAnimation + "\"");
        if (resultsScreen != nullptr) resultsScreen->SkipChestReveal();
    }
    // A monotonic clock is used so that a change of the device's clock during play does not
    // distort the game length EndCalls works out.
    gameStartTime = Quorvale::Timing::MonotonicTime::now();
    if (auto* music = AcquiredManager<FennmoorMusicManager>()) {
        try {
            music->PlayMusic(FennmoorMusicManager::MusicTrack::music_minigame, 1.0f, true, true);
        } catch (const sys::Exception& e) {
            // A track missing from the data: the game plays on in silence.
            Quorvale::DebugLogging::LogError(LogCategory, std::string("No game music: ") + e.what());
        }
    }
    GameModeManager* mode = GameMode();
    auto profile = PlayerProfile();
    const auto& session = Session();
    if (mode && mode->eventGame) {
        // The event id doubles as the key of the event's currency. The balance is noted before any
        // winnings, as the starting amount for the results screen.
        const std::string eventId = session ? session->EventId().value_or("") : "";
        playerGameCurrencyOnGameStart = profile ? profile->GetCurrency(eventId) : 0;
        Trigger(NotificationEventGamePlayStarted(eventId));
    } else {
        playerGameCurrencyOnGameStart = profile ? profile->GetCurrency("soft") : 0;
        Trigger(NotificationGamePlayStarted());
    }
}

// Runs the actions that came due, then the base update, then the HUD. The delayed list is filled
// by After just when there is no timing manager.
void GameManager::Update() {
    if (!updating) return;
    for (std::size_t i = 0; i < delayed.size();) {
        if (engine::Time::time() < delayed[i].at) {
            ++i;
            continue;
        }
        // The action is moved out and its entry erased before the call, because the action may
        // itself add to the list and so move its storage. The index does not advance after an
        // erase, since the next entry has slid into this slot.
        auto action = std::move(delayed[i].action);
        delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
        action();
    }
    SharedManager::Update();
    if (gameHud != nullptr)
        gameHud->Update(Play().LaneFullTimerNormalizedTime(), sessionStatistics ? sessionStatistics->MiniGameProgressPercentage() : 0);
}

// ---- play and endings ----

void GameManager::OnVehiclePassedJunction(const IMiniGameVehicle* vehicle, const sys::Vector3& position) {
    // The icon and coin sound are for the player's lane, but the progress check below runs for a
    // vehicle from any lane.
    if (vehicle != nullptr && vehicle->InPlayerLane()) {
        if (gameHud != nullptr) gameHud->PlayPassedJunctionIcon(position);
        if (auto* audio = AcquiredManager<FennmoorAudioManager>()) audio->PlayCachedClip(coinAudioClipName, 0.0f);
    }
    if (sessionStatistics == nullptr) return;
    // The flag makes the switch to the closing phase happen once, although this handler runs for
    // each passing vehicle.
    if (!gameAlmostComplete && sessionStatistics->MiniGameProgressPercentage() >= gameAlmostCompletePercentage) {
        gameAlmostComplete = true;
        if (gameHud != nullptr) gameHud->EnableAlmostCompleteWobbleMode(true);
        Play().EnableAlmostCompleteMode(true);
    }
    if (gameAlmostComplete && state == GameState::PlayingGame) {
        const float percent = sessionStatistics->MiniGameProgressPercentageAsFraction() * 100.0f;
        // Maps the rest of the way to the target onto 0 to 1. If the threshold were 80, progress
        // of 90 percent would give (90 - 80) / (100 - 80) = 0.5. The clamp holds the value at 1
        // when the score goes past 100 percent. The threshold must stay below 100, or the divisor
        // would be zero.
        const float f = std::clamp((percent - static_cast<float>(gameAlmostCompletePercentage)) /
                                       static_cast<float>(100 - gameAlmostCompletePercentage),
                                   0.0f, 1.0f);
        Play().AlmostCompleteZoom(f);
        if (gameHud != nullptr) gameHud->SetAlmostCompleteFraction(f);
    }
}

// Sends the cash van out at the first update that reaches the drawn percentage. If 50 was drawn,
// updates of 45 and 52 send it at 52, and a later 60 does nothing because the flag is already
// cleared.
void GameManager::OnInGameScoreUpdated(int percentageComplete) {
    if (cashVanIsInPool && percentageComplete >= returnCashVanAtPercentageComplete) {
        cashVanIsInPool = false;
        Play().ForceRandomLaneToSpawnVehicle(cashVanId);
    }
    if (sessionStatistics != nullptr && sessionStatistics->HasPassedCashVan() && gameHud != nullptr) gameHud->ShowCashVanIcon();
}

// A full lane starts the countdown to a traffic jam, but not while the player's light is on go,
// since the lane can then empty.
void GameManager::OnLaneFull() {
    if (state != GameState::PlayingGame || Play().IsPlayerLightInGoState()) return;
    Play().EnableLaneFullTimer();
    if (gameHud != nullptr) gameHud->DisplayLaneFullTimer();
    Play().BeginHonking();
}

// Takes back the three things OnLaneFull starts: the timer, its display and the honking. It does
// so for a switch in either direction and whether or not a countdown is running.
void GameManager::OnUserLightStateToggled(bool inGoState) {
    if (gameHud != nullptr) gameHud->UpdateTrafficLight(inGoState);
    Play().DisableLaneFullTimer();
    if (gameHud != nullptr) gameHud->HideLaneFullTimer();
    Play().EndHonking();
}

// Honking ends even if the round was already over for another reason, so an expired timer does not
// leave it running.
void GameManager::OnLaneFullTimerExpired() {
    if (state == GameState::PlayingGame) Fail(GameState::TrafficJam);
    Play().EndHonking();
}

void GameManager::OnVehicleCollision(const IMiniGameVehicle* vehicle) {
    if (state != GameState::PlayingGame) return;
    // The statistics hear the same message, perhaps after this handler: the payload must name the
    // vehicle whose crash ends the game.
    if (vehicle != nullptr && sessionStatistics != nullptr) sessionStatistics->OnVehicleCollision(*vehicle);
    // Fail changes state first, so a second collision in the same pile-up is stopped by the test
    // at the top and the round ends once. The crash notification follows when the ending has been
    // reported.
    Fail(GameState::CrashedVehicle);
    Trigger(NotificationMiniGameFailedDueToCrash());
}

void GameManager::OnTargetScoreReached() {
    if (state == GameState::PlayingGame) Victory();
}

int GameManager::CashVanValue() const {
    return sessionStatistics ? CashVanValueOf(*sessionStatistics) : 0;
}

// Prices the van by the cash it is worth. The lower limit of 1 also applies when there is no
// session to ask, because cost is then 0.
int GameManager::CashVanCost() const {
    const auto& accessor = GameSession();
    const int cost = accessor ? accessor->GetCashVanPurchaseCost(CashVanValue()) : 0;
    // A van is never free.
    return cost == 0 ? 1 : cost;
}

// Turns score and progress into stars. No score gives 0 whatever the fraction; otherwise 0.2 gives
// 1, 0.5 gives 2 and 0.8 gives 3. The limits are exclusive, so exactly 0.66f still gives 2.
int GameManager::StarsFor(int score, float fraction) {
    if (score <= 0) return 0;
    if (fraction > 0.66f) return 3;
    if (fraction > 0.33f) return 2;
    return 1;
}

IDailyChallengeManager* GameManager::ChallengeManager() const {
    auto* sessions = AcquiredManager<GameSessionManager>();
    return sessions ? sessions->DailyChallengesManager() : nullptr;
}

// The part both endings share: hands the cash van's price to the results screen, leaves the
// closing phase, reports the round and sends the result to the session. The caller must set state
// first, because the end report carries it.
void GameManager::EndCalls() {
    GameModeManager* mode = GameMode();
    const bool eventGame = mode && mode->eventGame;
    const bool passedVan = sessionStatistics != nullptr && sessionStatistics->HasPassedCashVan();
    if (passedVan && resultsScreen != nullptr) resultsScreen->SetCashVanValues(CashVanValue(), CashVanCost());
    Play().EnableAlmostCompleteMode(false);
    Play().EnterVictoryMode();
    if (gameHud != nullptr) gameHud->EnableAlmostCompleteWobbleMode(false);

    const int score = sessionStatistics ? sessionStatistics->Score() : 0;
    const int main = sessionStatistics ? sessionStatistics->CashCollectedIgnoringBonuses() : 0;
    const int bonus = sessionStatistics ? sessionStatistics->BonusCashCollected() : 0;
    const int percentage = sessionStatistics ? sessionStatistics->MiniGameProgressPercentage() : 0;
    std::string crashed;
    if (sessionStatistics != nullptr) {
        // Joins the ids with ",_" between them and none in front, so a and b become "a,_b". The
        // building types below are joined the same way.
        for (const std::string& id : sessionStatistics->CrashedVehicleIds()) crashed += (crashed.empty() ? "" : ",_") + id;
    }
    const double seconds = (Quorvale::Timing::MonotonicTime::now() - gameStartTime).TotalSeconds();
    AnalyticsParameters payload;
    if (eventGame) {
        payload.Add("Junction_Id", std::string("Event_Junction"));
        // The two reports differ in form: an event game adds the state value itself and the length
        // in milliseconds, a junction game adds the state's name and the length in seconds. A
        // round of 90 seconds is 90000 in the first and 90 in the second.
        payload.Add("End_State", state);
        payload.Add("Crashed_Vehicle_Ids", crashed);
        payload.Add("Game_Length", seconds * 1000.0);
    } else {
        std::string buildings;
        if (auto profile = PlayerProfile()) {
            for (const auto& building : profile->GetJunctionBuildingList(mode ? mode->JunctionId : 0))
                if (building) buildings += (buildings.empty() ? "" : ",_") + building->type;
        }
        payload.Add("Junction_Id", mode ? mode->JunctionId : 0);
        payload.Add("Buidlings_on_Junction", buildings);
        payload.Add("Junction_fullness_Percentage_at_start", junctionPercentageAtStart);
        payload.Add("End_State", std::string(sys::EnumName(state)));
        payload.Add("Crashed_Vehicle_Ids", crashed);
        payload.Add("Game_Length", seconds);
    }
    payload.Add("Score", std::to_string(score));
    payload.Add("CashCollectedIgnoringBonuses", std::to_string(main));
    payload.Add("BonusCashCollected", std::to_string(bonus));
    if (eventGame) Trigger(NotificationEventGamePlayEnded(std::move(payload)));
    else Trigger(NotificationGamePlayEnded(std::move(payload), state));

    SendCompleteCommand(main, bonus, percentage);
    // Cleared after the command has been sent, because SendCompleteCommand reads the amounts from
    // here. Clearing them earlier would send an empty set.
    if (auto* challenges = ChallengeManager()) challenges->challengeAmounts.Clear();
}

// Reports the finished round to the session. The listeners for the answers are registered before
// the command goes out, so even an answer given during the call is heard. The action handlers act
// on the After mode alone.
void GameManager::SendCompleteCommand(int main, int bonus, int percentage) {
    using Mode = Common::ActionNotification::Mode;
    Listen<Common::GameCompleteAction>(this, [this](const Common::GameCompleteAction& answer) {
        if (answer.mode == Mode::After && resultsScreen != nullptr) resultsScreen->LiftChestDelay();
    });
    Listen<Common::EventGameCompleteAction>(this, [this](const Common::EventGameCompleteAction& answer) {
        if (answer.mode == Mode::After && resultsScreen != nullptr) resultsScreen->LiftChestDelay();
    });
    Listen<Common::AddChestAction>(this, [this](const Common::AddChestAction& added) {
        // An answer without a chest is no chest to show.
        if (added.mode != Mode::After || !added.Chest || resultsScreen == nullptr || DataManager() == nullptr) return;
        resultsScreen->SetReceivedChest(DataManager()->GetChestType(*added.Chest));
    });
    Listen<Common::NoChestReceivedAction>(this, [this](const Common::NoChestReceivedAction& none) {
        if (none.mode != Mode::After || resultsScreen == nullptr) return;
        const int score = sessionStatistics ? sessionStatistics->Score() : 0;
        // No chest came, and the score picks the explanation: with any score the slots are taken
        // to be full, with a score of 0 the server simply gave none.
        resultsScreen->SetNoChestReason(score != 0 ? NoChestReason::ChestSlotsFull : NoChestReason::NoChestFromServer);
    });
    Listen<NotificationGameCompleteFailed>(this, [this](const NotificationGameCompleteFailed&) {
        if (resultsScreen != nullptr) resultsScreen->CompleteFailed();
    });

    GameModeManager* mode = GameMode();
    const auto& session = Session();
    if (!session || mode == nullptr) return;
    auto* challenges = ChallengeManager();
    // A copy by value, so the caller can clear the challenge manager's amounts afterwards without
    // touching this set.
    const GameSessionManager::IGameCommandSession::ChallengeAmounts gathered =
        challenges ? challenges->challengeAmounts : GameSessionManager::IGameCommandSession::ChallengeAmounts();
    if (mode->eventGame) {
        // An event game's amounts are dropped: the daily challenges decide them for event games.
        session->CompleteEventGame(main, bonus, GameSessionManager::IGameCommandSession::ChallengeAmounts());
    } else if (OverrideChest) {
        // An overriding chest counts for one game. It is passed on here and then reset, so the
        // next completion takes the normal path below.
        session->CompleteGameExtended(mode->JunctionId, main, bonus, percentage, gathered, OverriddenChest);
        OverriddenChest.reset();
        OverrideChest = false;
    } else {
        session->CompleteGame(mode->JunctionId, main, bonus, percentage, gathered);
    }
}

// Runs an action after the given game time. With a timing manager it starts a timer; otherwise the
// action waits in the delayed list until Update finds it due, which also requires updating to be
// set.
void GameManager::After(double seconds, std::function<void()> action) {
    auto* timing = TimingManager();
    if (timing == nullptr) {
        // No timing manager in the scene: the per-frame step counts the same game time.
        delayed.push_back({engine::Time::time() + seconds, std::move(action)});
        return;
    }
    engine::Ref<GameManager> self(this);
    auto callbacks = std::make_shared<Quorvale::Timing::Timer::UpdateDependentTimer::Callbacks>(
        [self, action = std::move(action)](Quorvale::Timing::Timer::UpdateDependentTimer&) {
            // The actions passed in this class capture a bare this, so the ref is tested before
            // they run, in case the timer fires when the manager is gone.
            if (self) action();
        });
    auto timer = std::make_shared<Quorvale::Timing::Timer::UpdateDependentTimer>(sys::TimeSpan::FromSeconds(seconds), callbacks);
    timers.push_back(timer);
    timing->StartTimer(timer);
}

// Ends a round that reached the target. Collisions are switched off first, for vehicles on the
// road and for those still to spawn, so that traffic rolling on cannot crash during the
// celebration.
void GameManager::Victory() {
    state = GameState::Victory;
    Trigger(NotificationDisableVehicleCollisions());
    Play().DisableCollisionsOnSpawnOnIntersectingRoad();
    EndCalls();
    Play().IgnoreUserControl(true);
    Play().SetPlayerLightToGo(false);
    Play().DisablePlayerRoad();
    if (gameHud != nullptr) {
        gameHud->DisplayEndMainGameplay(GameState::Victory);
        if (GameModeManager* mode = GameMode()) gameHud->LoadParticleAsset(mode->SceneObjectsShift);
    }
    After(delayBeforeDisplayingResults, [this] { ContinueToResults(); });
}

// Ends a round that was lost, with ending as the reason. state is set before anything else, which
// shuts out further endings and lets EndCalls report the right one.
void GameManager::Fail(GameState ending) {
    state = ending;
    EndCalls();
    Trigger(NotificationStopDriving());
    Play().IgnoreUserControl(true);
    Play().SetBothSetsOfLightsToGo(false);
    Play().ApplyOutsideOfNormalGameRulesToSpawnedVehicles();
    // Traffic goes on spawning for a while behind the crash or jam and is then switched off. This
    // delay runs apart from the one for the results, also when Fenn mode takes over below.
    After(keepSpawningTrafficAfterCrashDurationInSeconds, [this] {
        if (roadManager) roadManager->EnableSpawnVehicles(false);
    });
    if (gameHud != nullptr) gameHud->DisplayEndMainGameplay(ending);
    // Fenn mode ends with its continue button; a scene without its controller goes on after the delay.
    if (enabledFennMode && fennModeController) {
        fennModeController->EnableFennMode();
        // Returns without a results timer, because FennModeEndedEvent leads to ContinueToResults
        // instead. Starting the timer as well would open the results while Fenn mode is still
        // running.
        return;
    }
    if (enabledFennMode)
        Quorvale::DebugLogging::LogError(LogCategory, "Fenn mode is on but the scene has no FennModeController");
    After(delayBeforeDisplayingResults, [this] { ContinueToResults(); });
}

// Opens the results screen for both endings, reached by the delay or by the end of Fenn mode.
// Missing statistics count as zeros, so the screen still opens and the player can go on.
void GameManager::ContinueToResults() {
    if (sceneSoundController) sceneSoundController->StopListeningForSoundNotifications();
    const int main = sessionStatistics ? sessionStatistics->CashCollectedIgnoringBonuses() : 0;
    const int bonus = sessionStatistics ? sessionStatistics->BonusCashCollected() : 0;
    const int maximum = sessionStatistics ? sessionStatistics->JunctionCapacityAtStartOfGameplay() : 0;
    const float fraction = sessionStatistics ? sessionStatistics->MiniGameProgressPercentageAsFraction() : 0.0f;
    const int stars = StarsFor(sessionStatistics ? sessionStatistics->Score() : 0, fraction);
    auto profile = PlayerProfile();
    const int hard = profile ? profile->GetCurrency("hard") : 0;
    // Set before the screen opens, so that a late Fenn mode ending finds it set and does not open
    // the results again.
    resultsShown = true;
    if (crashCameraController) crashCameraController->Deactivate();
    if (resultsScreen != nullptr) {
        // Gets the balance from before the round together with the main and bonus cash as separate
        // amounts, so the opening balance must not already include the winnings.
        resultsScreen->InitialiseRackUpData(playerGameCurrencyOnGameStart, hard, main, bonus, maximum, stars, starIntervalFraction);
        resultsScreen->Display();
    }
    if (gameHud != nullptr) gameHud->HideMainGameplayHud();
    if (auto* music = AcquiredManager<FennmoorMusicManager>()) {
        try {
            music->StopAllMusic(1.0f, nullptr);
        } catch (const sys::Exception& e) {
            // A mixer missing from the data: the results open all the same.
            Quorvale::DebugLogging::LogError(LogCategory, std::string("The music did not stop: ") + e.what());
        }
    }
}

// Buys at once if the hard currency covers the cost, a balance equal to the cost included.
// Otherwise the mini store opens for that cost and the purchase follows from its callback. A
// missing profile also leads to the store.
void GameManager::OnBuyCashVanButtonPressed() {
    auto profile = PlayerProfile();
    const int cost = CashVanCost();
    if (profile && profile->GetCurrency("hard") >= cost) {
        BuyCashVan();
        return;
    }
    engine::Ref<GameManager> self(this);
    Hud().OpenMiniStore(cost, [self] {
        if (self) self->BuyCashVan();
    });
}

void GameManager::BuyCashVan() {
    const auto& session = Session();
    const int value = CashVanValue();
    const int cost = CashVanCost();
    if (session) {
        auto command = session->CreateCommand<Common::BuyCashVanCommand>();
        // Value and cost are worked out again here and not passed in, so both ways into this
        // method use the same figures.
        command->softAmount = value;
        command->hardCost = cost;
        session->SendMessage(command);
    }
    if (resultsScreen != nullptr) resultsScreen->OnSuccessfulCashVanPurchase(0.0f);
    // Kept for Exit, which reports whether the van was paid for and how much it cost.
    paidToRefillPot = true;
    amountPaidToRefillPot = cost;
}

// Leaves for the map from either the back button or the results screen. The map is loaded in
// OnExitLoadingScreenVisible, when the loading screen hides the change of scene.
void GameManager::Exit() {
    // A second continue or back press while the loading screen comes up starts nothing.
    if (exiting) return;
    exiting = true;
    // Leaving while a script waits for a tap would start the map with time standing still.
    if (autoController) autoController->Stop();
    engine::Time::SetTimeScale(1.0);
    // Registered before Display is called, so the notification is not missed if the screen is
    // fully visible straight away.
    Listen<Quorvale::Ui::NotificationOnLoadingScreenFullyVisible>(
        this, [this](const Quorvale::Ui::NotificationOnLoadingScreenFullyVisible&) { OnExitLoadingScreenVisible(); });
    Trigger(NotificationRackupScreenConfirmed(cashVanWasAvailable, sessionStatistics && sessionStatistics->HasPassedCashVan(),
                                              paidToRefillPot, amountPaidToRefillPot,
                                              sessionStatistics ? sessionStatistics->TotalCashCollected() : 0));
    // Every game scene has the loading-screen manager; its screen exists once the start-up made it.
    if (auto* loading = AcquiredManager<GameLoadingScreenManager>(); loading && loading->Ready()) {
        loading->Display(GameLoadingScreenManager::LoadedToState::Map, Quorvale::Ui::LoadingScreen::DisplayFlags::None, nullptr);
        return;
    }
    // Without a screen to wait for, the player would stay on the results for ever.
    Quorvale::DebugLogging::LogError(LogCategory, "No loading screen to show on the way to the map; leaving at once");
    OnExitLoadingScreenVisible();
}

// Reached by the loading screen's notification or directly from Exit when there is no such screen.
// The listener is dropped first, so that a later showing of the loading screen does not start the
// exit again.
void GameManager::OnExitLoadingScreenVisible() {
    StopListenerType(this, typeid(Quorvale::Ui::NotificationOnLoadingScreenFullyVisible));
    Trigger(NotificationMiniGameExit());
    if (gameHud != nullptr) gameHud->Close();
    if (resultsScreen != nullptr) resultsScreen->Close();
    auto* scenes = SceneManager();
    if (scenes == nullptr) return;
    try {
        // A failed load is logged and not passed on, so the exception does not escape into
        // whatever sent the notification.
        scenes->LoadScene(MapScene);
    } catch (const sys::Exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The map did not load: ") + e.what());
    }
}

}  // namespace Fennmoor
