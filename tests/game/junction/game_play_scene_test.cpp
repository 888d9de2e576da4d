// Whole games on the crossroads: the game manager drives the scene's own light, jam timer, horns,
// roads, pool and camera, and hears the light's toggles and the timer's expiry. Taps go through the
// touch manager; the traffic is the game's lanes and physics. Only the score target is scripted:
// a few player vehicles through the junction reach it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/camera/GameCameraControl.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/game/GamePlayScene.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "tests/game/junction/game_fixture.hpp"
#include "tests/game/junction/played_crossroads.hpp"
#include "tests/game/junction/roots_scene.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

// Records what the endings show; the light's state is how the toggles come back.
class RecordingHud : public GameManager::IGameHud {
public:
    void Load() override {}
    void Update(float laneFullTimerNormalisedTime, int) override {
        highestTimer = std::max(highestTimer, laneFullTimerNormalisedTime);
    }
    void UpdateTrafficLight(bool go) override { lights.push_back(go); }
    std::vector<bool> lights;
    float highestTimer = 0.0f;
};

// The score target: `target` player vehicles through the junction.
class PassCountingStatistics : public GameManager::ISessionStatistics,
                               public Quorvale::NotificationManagement::INotificationListener {
public:
    void Attach(Quorvale::NotificationManagement::NotificationManager& bus) {
        bus.Listen<NotificationVehiclePassedJunction>(this, [this, &bus](const NotificationVehiclePassedJunction& n) {
            if (n.Vehicle == nullptr || !n.Vehicle->InPlayerLane() || passes >= target) return;
            if (++passes == target) bus.Trigger(NotificationTargetScoreReached(true));
        });
    }
    void SetInitialValues(int, int) override {}
    int MiniGameProgressPercentage() const override { return passes * 100 / target; }
    float MiniGameProgressPercentageAsFraction() const override { return static_cast<float>(passes) / static_cast<float>(target); }
    int Score() const override { return passes; }
    int CashCollectedIgnoringBonuses() const override { return 0; }
    int BonusCashCollected() const override { return 0; }
    int TotalCashCollected() const override { return 0; }
    int CashCollectedShyOfFullJunctionCash() const override { return 0; }
    int JunctionCapacityAtStartOfGameplay() const override { return 0; }
    bool HasPassedCashVan() const override { return false; }
    const std::vector<std::string>& CrashedVehicleIds() const override { return crashed; }

    int target = 3;
    int passes = 0;
    std::vector<std::string> crashed;
};

class GamePlaySceneTest : public GameRulesTest {
protected:
    GameRulesInitialiser* AddInitialiser(engine::SceneObject* object) override {
        played = object->AddComponent<PlayedCrossroadsInitialiser>();
        return played;
    }
    void SetUp() override {
        GameRulesTest::SetUp();
        engine::Input::Reset();
        statistics.passes = 0;
        hud.lights.clear();
        hud.highestTimer = 0.0f;
        statistics.Attach(Bus());
    }
    void TearDown() override {
        Bus().StopListener(&statistics);
        engine::Input::Reset();
        GameRulesTest::TearDown();
    }

    // The crossroads and the scene's play components (none registered yet), handed to the game as
    // its loaded asset scene; then the assets' end.
    void Open(const GameCrossroads& crossroads) {
        MakeTemplates({"compact"});
        Build(crossroads);
        auto* components = engine::SceneObject::Create("GameScene");
        light = components->AddComponent<GameTrafficLightControl>();
        timer = components->AddComponent<LaneFullTimer>();
        horns = components->AddComponent<LaneFullHornController>();
        horns->honkDelayRange = {1.0f, 1.0f};
        camera = components->AddComponent<MiniGame::GameCameraControl>();
        camera->victoryTransformLocalPositionTarget = {1.0f, 2.0f, 3.0f};
        std::vector<engine::SceneObject*> sceneRoots = roots;
        sceneRoots.push_back(components);
        Game().SetRoadManager(initialiser->roads);
        Game().SetGameHud(&hud);
        Game().SetStatistics(&statistics);
        Game().OnAssetSceneLoaded(std::make_shared<RootsScene>(sceneRoots), nullptr);
        Game().Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
        Step();
    }
    GameManager& Game() const { return *played->game; }
    // Frames until the game ends (at most a minute of game time), tapping at the given frames.
    bool PlayUntilEnded(const std::vector<int>& tapFrames) {
        engine::InputScript script;
        int frame = 0;
        for (int tap : tapFrames) {
            script.Idle(tap - frame);
            script.Frame().TouchDown(0, 300.0f, 400.0f);
            script.Frame().TouchUp(0, 300.0f, 400.0f);
            frame = tap + 2;
        }
        script.Idle(3000);
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(script));
        for (int i = 0; i < 3000; ++i) {
            Step();
            if (Game().State() != GameState::PlayingGame) return true;
        }
        return false;
    }

    PlayedCrossroadsInitialiser* played = nullptr;
    GameTrafficLightControl* light = nullptr;
    LaneFullTimer* timer = nullptr;
    LaneFullHornController* horns = nullptr;
    MiniGame::GameCameraControl* camera = nullptr;
    RecordingHud hud;
    PassCountingStatistics statistics;
};

struct PlayedGame {
    const char* what;
    int crossingLanes;
    float crossingSpawnTime;  // each crossing lane's interval (no ramp)
    std::vector<int> taps;
    GameState ending;
};

TEST_F(GamePlaySceneTest, SeededGamesOnTheCrossroadsEndThroughTheScenesComponents) {
    const PlayedGame games[] = {
        {"never tapping jams after the 5 s timer", 1, 3.0f, {}, GameState::TrafficJam},
        {"one tap with an empty crossing road wins", 0, 3.0f, {100}, GameState::Victory},
        {"tapping into dense crossing traffic crashes", 2, 0.5f, {100}, GameState::CrashedVehicle},
    };
    for (const PlayedGame& g : games) {
        SCOPED_TRACE(g.what);
        TearDown();
        SetUp();
        auto& row = GameTuning().miniGameDifficultyLevels[0];
        row.enemyMinSpawnTime = row.enemyMaxSpawnTime = g.crossingSpawnTime;
        row.enemyAdditionalSpawnTimeMultiplier = 0.0f;
        Open({1, g.crossingLanes});
        // Before the start: the light is the game's, taps are ignored, the player's light at stop.
        ASSERT_EQ(light->Manager(), &Game());
        EXPECT_TRUE(light->ignoreUserControl);
        EXPECT_FALSE(Light(true)->InGoState());
        Game().OnStartButtonPressed();
        ASSERT_EQ(Game().State(), GameState::PlayingGame);
        EXPECT_FALSE(light->ignoreUserControl);

        ASSERT_TRUE(PlayUntilEnded(g.taps)) << "no ending; passes " << statistics.passes;
        EXPECT_EQ(Game().State(), g.ending);
        EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
        // Each tap came back to the game as a toggle (the HUD's first entry is the assets' end).
        ASSERT_FALSE(hud.lights.empty());
        EXPECT_FALSE(hud.lights.front());
        EXPECT_EQ(hud.lights.size(), g.taps.size() + 1);
        // Every ending: taps ignored, the camera's final framing, no horns, no jam timer.
        EXPECT_TRUE(light->ignoreUserControl);
        EXPECT_EQ(camera->currentVictoryTransformLocalPositionTarget, (sys::Vector3{1.0f, 2.0f, 3.0f}));
        EXPECT_FALSE(horns->IsHonking());
        EXPECT_EQ(timer->TimerNormalizedTime(), 0.0f);
        EXPECT_FALSE(Light(true)->InGoState());
        switch (g.ending) {
            case GameState::TrafficJam:
                // The jam timer ran its 5 s with horns, and both lights went to stop.
                EXPECT_GT(hud.highestTimer, 0.98f);
                EXPECT_GE(recorder.Count("Sound VehicleHorn"), 5);
                EXPECT_FALSE(Light(false)->InGoState());
                EXPECT_TRUE(initialiser->pool->applyOutsideOfNormalGameRulesToSpawnedVehicles);
                break;
            case GameState::Victory:
                EXPECT_EQ(statistics.passes, statistics.target);
                EXPECT_FALSE(recorder.Has("Sound VehicleHorn"));
                EXPECT_FALSE(initialiser->pool->applyOutsideOfNormalGameRulesToSpawnedVehicles);
                break;
            default:
                EXPECT_TRUE(recorder.log.end() != std::find_if(recorder.log.begin(), recorder.log.end(), [](const std::string& line) {
                                return line.rfind("Collision ", 0) == 0;
                            }));
                EXPECT_FALSE(Light(false)->InGoState());
                EXPECT_TRUE(initialiser->pool->applyOutsideOfNormalGameRulesToSpawnedVehicles);
                break;
        }
    }
}

TEST_F(GamePlaySceneTest, APlaySceneShutDownNoLongerCallsTheGameBack) {
    Open({1, 1});
    Game().OnStartButtonPressed();
    // A second play scene over the same components: the game hears each toggle twice until it ends.
    auto second = std::make_unique<GamePlayScene>(Game(), std::vector<engine::SceneObject*>{&light->sceneObject()},
                                                  initialiser->roads, nullptr);
    EXPECT_EQ(second->Light(), light);
    EXPECT_EQ(second->Roads(), initialiser->roads);
    EXPECT_EQ(second->Pool(), initialiser->pool);
    hud.lights.clear();
    light->UserLightStateToggledEvent.Raise(true);
    EXPECT_EQ(hud.lights.size(), 2u);
    second->Shutdown();
    second.reset();
    light->UserLightStateToggledEvent.Raise(false);
    EXPECT_EQ(hud.lights.size(), 3u);
    // The game's own play scene still brings the timer's expiry back.
    timer->TimerExpiredEvent.Raise();
    EXPECT_EQ(Game().State(), GameState::TrafficJam);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
