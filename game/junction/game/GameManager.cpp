#include "game/junction/game/GameManager.hpp"

#include "game/junction/game/GameRoadsAndPool.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageCashVanSpawnRulesNode.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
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

void GameManager::OnInitialise() {
    SharedManager::OnInitialise();
    state = GameState::Start;
    Listen<Quorvale::NotificationLoadSceneAssetsComplete>(
        this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) { OnLoadSceneAssetsComplete(); });
    Listen<NotificationCachedVehiclesComplete>(this, [this](const NotificationCachedVehiclesComplete&) {
        if (roadManager) roadManager->StartTrafficAtLights();
    });
    Listen<Common::JunctionGameStartAction>(this, [this](const Common::JunctionGameStartAction& action) {
        // An answer without a body offers no cash van.
        if (action.mode == Common::ActionNotification::Mode::After) OnStartAnswer(action.Response && action.Response->cashVan);
    });
}

GameModeManager* GameManager::GameMode() const { return AcquiredManager<GameModeManager>(); }

int GameManager::CurrentDifficultyLevel() const {
    auto profile = PlayerProfile();
    return profile ? static_cast<int>((profile->JunctionList ? profile->JunctionList->size() : 0)) : 0;
}

const DataStorageMiniGameNode::MiniGameDifficulty* GameManager::CurrentDifficulty() const {
    Fennmoor::DataManager* data = DataManager();
    const auto* tuning = data ? data->MiniGameData().get() : nullptr;
    if (tuning == nullptr || tuning->miniGameDifficultyLevels.empty()) return nullptr;
    const auto& levels = tuning->miniGameDifficultyLevels;
    const int level = CurrentDifficultyLevel();
    if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) return &levels[static_cast<std::size_t>(level)];
    // More junctions than rows: the hardest row the data has.
    if (!difficultyFallbackLogged) {
        difficultyFallbackLogged = true;
        Quorvale::DebugLogging::LogWarning(LogCategory, "No difficulty row for level " + std::to_string(level) +
                                                            "; using the last of " + std::to_string(levels.size()));
    }
    return &levels.back();
}

void GameManager::ShiftSceneObjects(const std::vector<engine::SceneObject*>& roots) const {
    GameModeManager* mode = GameMode();
    if (mode == nullptr) return;
    for (engine::SceneObject* root : roots)
        if (root) root->transform().SetPosition(root->transform().position() + mode->SceneObjectsShift);
}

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
        copy->SetActive(false);
        copy->transform().SetPosition(mode->JunctionPositionList[static_cast<std::size_t>(i)]);
        copy->SetActive(true);
        placed.push_back(copy);
    }
    return placed;
}

void GameManager::OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                                     const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    SharedManager::OnAssetSceneLoaded(scene, parentHandle);
    const std::vector<engine::SceneObject*> roots = scene ? scene->RootGameObjectList() : std::vector<engine::SceneObject*>{};
    ShiftSceneObjects(roots);
    // Parked cars report their explosions to the scene's bus through this manager.
    MiniGame::MiniGameParkedVehicleDamage::WireAll(roots, this, AcquiredManager<MiniGame::MiniGameVfxManager>(),
                                                   AcquiredManager<VehicleVfxManager>());
    if (gameHud != nullptr) gameHud->Load();
    if (resultsScreen != nullptr) resultsScreen->Load();
    Hud().OpenCurrencyOverlay([] {});

    auto* sceneInitialiser = dynamic_cast<Quorvale::SceneInitialiser*>(Initialiser());
    auto* assets = sceneInitialiser ? dynamic_cast<Quorvale::AssetManagement::AssetManager*>(sceneInitialiser->AssetManager()) : nullptr;
    if (assets != nullptr) {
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
            sessionStatistics->SetInitialValues(profile && profile->EventData ? profile->EventData->gamePoints : 0, 100);
        } else {
            sessionStatistics->SetInitialValues(junctionCapacity, junctionPercentageAtStart);
        }
    }

    auto* audio = AcquiredManager<FennmoorAudioManager>();
    auto* soundObject = engine::SceneObject::Create("SceneSoundController");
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

    Trigger(NotificationMiniGameLaunched());

    if (auto* pool = AcquiredManager<VehiclePoolManagerGame>()) pool->LoadCashVanVehicle(parentHandle);

    if (audio != nullptr) {
        auto coins = std::make_shared<Quorvale::AudioManagement::AudioClipProperties>(coinAudioClipName, 0.0f, false);
        coins->volume = 0.25f;
        audio->CacheClip(coins, 12);
    }
}

void GameManager::OnLoadSceneAssetsComplete() {
    updating = true;
    GameModeManager* mode = GameMode();
    const auto& session = Session();
    if (!session || mode == nullptr) return;
    if (mode->eventGame) {
        session->SendMessage(session->CreateCommand<Common::EventGameStartCommand>());
    } else {
        session->JunctionStartGame(mode->JunctionId);
    }
}

void GameManager::OnStartAnswer(bool cashVan) {
    GameModeManager* mode = GameMode();
    if (mode && mode->eventGame) return;  // an event game never gets a cash van
    cashVanIsInPool = cashVan;
    cashVanWasAvailable = cashVan;
    Fennmoor::DataManager* data = DataManager();
    const auto* rules = data ? data->CashVanSpawnRulesData().get() : nullptr;
    if (rules != nullptr)
        returnCashVanAtPercentageComplete = random->Range(rules->minimumScorePercentage, rules->maximumScorePercentage);
}

void GameManager::OnStartButtonPressed() {
    state = GameState::PlayingGame;
    if (ControllerAnimation.empty()) {
        if (roadManager) roadManager->StartTraffic();
    } else if (resultsScreen != nullptr) {
        // The scripted game plays the animation; its results show no chest reveal.
        resultsScreen->SkipChestReveal();
    }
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
        const std::string eventId = session ? session->EventId().value_or("") : "";
        playerGameCurrencyOnGameStart = profile ? profile->GetCurrency(eventId) : 0;
        Trigger(NotificationEventGamePlayStarted(eventId));
    } else {
        playerGameCurrencyOnGameStart = profile ? profile->GetCurrency("soft") : 0;
        Trigger(NotificationGamePlayStarted());
    }
}

void GameManager::Update() {
    if (!updating) return;
    SharedManager::Update();
    // The lane-full timer comes with the player's light; until then it reads 0.
    if (gameHud != nullptr) gameHud->Update(0.0f, sessionStatistics ? sessionStatistics->MiniGameProgressPercentage() : 0);
}

}  // namespace Fennmoor
