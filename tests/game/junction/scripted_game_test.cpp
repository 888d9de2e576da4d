// A scripted tutorial game on the game crossroads (three player lanes, one crossing lane): a
// fixture script animation spawns five vehicles and asks for four taps; the third player vehicle
// through the junction brings the two money tips. Taps go through the touch manager as soon as
// one is awaited; every stage message is recorded with the light's state after it.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/time/clock.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/MiniGameAutoController.hpp"
#include "game/junction/game/IMiniGameVehicle.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "tests/game/junction/played_crossroads.hpp"
#include "tests/game/junction/roots_scene.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

using Stage = MiniGameAutoController::AutoStage;
using StageState = NotificationMiniGameAutoStageEvent::State;

class StageHud : public GameManager::IGameHud {
public:
    void Load() override {}
    void Update(float, int) override {}
};

class ScriptedGameTest : public GameRulesTest {
protected:
    GameRulesInitialiser* AddInitialiser(engine::SceneObject* object) override {
        played = object->AddComponent<PlayedCrossroadsInitialiser>();
        played->withTimers = true;
        return played;
    }
    void SetUp() override {
        GameRulesTest::SetUp();
        engine::Input::Reset();
        for (const char* id : MiniGameAutoController::spawnVehicleOrder) {
            if (VehicleRows().count(id)) continue;
            auto vehicle = std::make_shared<DataStorageVehicle>();
            vehicle->id = id;
            vehicle->explosionId = "Small";
            vehicle->armour = 10.0f;
            vehicle->mass = 1;
            VehicleRows()[id] = vehicle;
        }
        MakeTemplates(
            {MiniGameAutoController::spawnVehicleOrder.begin(), MiniGameAutoController::spawnVehicleOrder.end()});
        Build({3, 1});
        auto* components = engine::SceneObject::Create("GameScene");
        lightControl = components->AddComponent<GameTrafficLightControl>();
        components->AddComponent<LaneFullTimer>();

        // The fixture script: one vehicle a player lane and two crossing ones, which pass before the
        // first request (with the one the lanes' start puts there, three that must not count
        // towards the money tip), then the four requests.
        auto* script = engine::SceneObject::Create("Script");
        auto* animation = script->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        auto clip = std::make_shared<engine::AnimationClip>("fixture_script");
        std::vector<engine::AnimationClip::Event> events;
        for (const auto& [time, operation] :
             std::vector<std::pair<float, const char*>>{{0.0f, "SpawnVehicleInIntersectingLane"},
                                                        {0.1f, "SpawnVehicleInLane1"},
                                                        {0.2f, "SpawnVehicleInLane2"},
                                                        {0.3f, "SpawnVehicleInLane3"},
                                                        {1.5f, "SpawnVehicleInIntersectingLane"},
                                                        {8.0f, "RequestPlayerTapScreen"},
                                                        {12.0f, "RequestPlayerTapScreen"},
                                                        {13.0f, "RequestPlayerTapScreen"},
                                                        {14.0f, "RequestPlayerTapScreen"}}) {
            engine::AnimationClip::Event event;
            event.time = time;
            event.functionName = operation;
            events.push_back(event);
        }
        clip->SetEvents(events);
        animation->AddClip(clip, clip->name());
        controller = script->AddComponent<MiniGameAutoController>();
        controller->onboardingAnimation = animation;
        controller->trafficLightControl = lightControl;
        for (GameLaneController* lane : Lanes(true)) controller->playerLaneControllers.emplace_back(lane);
        controller->intersectingLaneController = Lanes(false).front();

        std::vector<engine::SceneObject*> sceneRoots = roots;
        sceneRoots.push_back(components);
        sceneRoots.push_back(script);
        Game().ControllerAnimation = "fixture_script";
        Game().SetRoadManager(initialiser->roads);
        Game().SetGameHud(&hud);
        Game().OnAssetSceneLoaded(std::make_shared<RootsScene>(sceneRoots), nullptr);
        Game().Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
        Bus().Listen<NotificationMiniGameAutoStageEvent>(
            &stageEar, [this](const NotificationMiniGameAutoStageEvent& stage) {
                stages.push_back(Describe(stage.AutoStage, stage.StageState));
                if (stage.StageState != StageState::Enter) return;
                if (stage.AutoStage == Stage::CollectMoney1) passesAtMoneyTip = {playerPasses, crossingPasses};
            });
        Bus().Listen<NotificationVehiclePassedJunction>(
            &stageEar, [this](const NotificationVehiclePassedJunction& passed) {
                ++(passed.Vehicle && passed.Vehicle->InPlayerLane() ? playerPasses : crossingPasses);
            });
        Frame();
    }
    void TearDown() override {
        Bus().StopListener(&stageEar);
        engine::Input::Reset();
        GameRulesTest::TearDown();
    }
    GameManager& Game() const { return *played->game; }
    // One frame of 20 ms on the steady clock and in game time.
    void Frame() {
        clock->Advance(std::chrono::milliseconds(20));
        Step();
    }
    static std::string Describe(Stage stage, StageState state) {
        return std::string(sys::EnumName(stage)) + (state == StageState::Enter ? " requested" : " tapped");
    }
    std::vector<sys::Vector3> VehiclePositions() const {
        std::vector<sys::Vector3> positions;
        for (GameLaneController* lane : Lanes(true))
            if (lane->lastSpawnedVehicle)
                positions.push_back(lane->lastSpawnedVehicle->sceneObject().transform().position());
        if (GameLaneController* crossing = Lanes(false).front(); crossing->lastSpawnedVehicle)
            positions.push_back(crossing->lastSpawnedVehicle->sceneObject().transform().position());
        return positions;
    }
    void Tap() {
        engine::InputScript tap;
        tap.Frame().TouchDown(0, 300.0f, 400.0f);
        tap.Frame().TouchUp(0, 300.0f, 400.0f);
        tap.Idle(2);
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(tap));
        Frame();  // the touch-down
        Frame();  // the lift
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::ScopedClock scopedClock{clock};
    PlayedCrossroadsInitialiser* played = nullptr;
    MiniGameAutoController* controller = nullptr;
    GameTrafficLightControl* lightControl = nullptr;
    StageHud hud;
    Quorvale::NotificationManagement::INotificationListener stageEar;
    std::vector<std::string> stages;
    int playerPasses = 0, crossingPasses = 0;
    std::pair<int, int> passesAtMoneyTip{-1, -1};
    bool playerRoadOnAtLastRequest = true;
};

TEST_F(ScriptedGameTest, TheScriptAsksForSixTapsAndThePlayerTakesOverAfterTheLast) {
    ASSERT_EQ(controller->Manager(), &Game());
    Game().OnStartButtonPressed();
    // The start button leaves the traffic and the light to the script.
    EXPECT_FALSE(Lanes(true).front()->spawnVehicles);
    EXPECT_TRUE(Light(true) != nullptr && !Light(true)->InGoState());

    std::vector<std::string> lightAfterTaps;
    double takeoverAt = -1.0, crossingStartedAt = -1.0;
    for (int frame = 0; frame < 1200 && (crossingStartedAt < 0.0 || engine::Time::time() < crossingStartedAt + 2.0);
         ++frame) {
        if (controller->AwaitingTap() || engine::Time::timeScale() == 0.0) {
            // Time stands still while a tap is awaited (and during the money tip's short delay). A
            // drive places its vehicle where its last step took it before it steps: one frame on.
            Frame();
            const std::vector<sys::Vector3> before = VehiclePositions();
            const double gameTime = engine::Time::time();
            for (int i = 0; i < 3; ++i) Frame();
            EXPECT_EQ(VehiclePositions(), before) << "a vehicle moved while time stood still";
            EXPECT_EQ(engine::Time::time(), gameTime);
            if (!controller->AwaitingTap()) continue;
            if (stages.back() == Describe(Stage::PlayerInCharge, StageState::Enter))
                playerRoadOnAtLastRequest = Lanes(true).front()->spawnVehicles;
            const std::size_t messages = stages.size();
            Tap();
            ASSERT_EQ(stages.size(), messages + 1) << "a tap made no stage message";
            lightAfterTaps.push_back(stages.back() + (Light(true)->InGoState() ? ", go" : ", stop"));
            if (stages.back() == Describe(Stage::PlayerInCharge, StageState::Complete))
                takeoverAt = engine::Time::time();
            continue;
        }
        Frame();
        if (crossingStartedAt < 0.0 && Lanes(false).front()->spawnVehicles) crossingStartedAt = engine::Time::time();
    }

    // Each tap's message names the stage its request announced, one below the next one.
    EXPECT_EQ(stages,
              (std::vector<std::string>{"GoGreen1 requested", "GoGreen1 tapped", "CollectMoney1 requested",
                                        "CollectMoney1 tapped", "CollectMoney2 requested", "CollectMoney2 tapped",
                                        "GoRed1 requested", "GoRed1 tapped", "GoGreen2 requested", "GoGreen2 tapped",
                                        "PlayerInCharge requested", "PlayerInCharge tapped"}));
    // The money taps leave the light alone; the script's own taps switch it.
    EXPECT_EQ(lightAfterTaps,
              (std::vector<std::string>{"GoGreen1 tapped, go", "CollectMoney1 tapped, go", "CollectMoney2 tapped, go",
                                        "GoRed1 tapped, stop", "GoGreen2 tapped, go", "PlayerInCharge tapped, stop"}));
    // The tip comes with the third player vehicle; the three crossing ones, through first, do not count.
    EXPECT_EQ(passesAtMoneyTip, std::make_pair(3, 3));
    EXPECT_EQ(controller->nextAutoStage, MiniGameAutoController::TotalAutoStages);
    EXPECT_EQ(controller->nextVehicleSpawnIndex, 5);
    // The takeover: the player's road on that tap, the crossing road 2 s of game time later, and the
    // light in the player's hands.
    ASSERT_GT(takeoverAt, 0.0);
    EXPECT_FALSE(playerRoadOnAtLastRequest) << "the takeover came with the request";
    EXPECT_TRUE(Lanes(true).front()->spawnVehicles);
    ASSERT_GT(crossingStartedAt, 0.0) << "the crossing road never started";
    EXPECT_NEAR(crossingStartedAt - takeoverAt,
                MiniGameAutoController::delayBetweenEnablingPlayerAndIntersectingTraffic, 0.03);
    EXPECT_FALSE(lightControl->ignoreUserControl);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
}

TEST_F(ScriptedGameTest, LeavingWhileATapIsAwaitedRestoresTheTimeScale) {
    Game().OnStartButtonPressed();
    for (int frame = 0; frame < 600 && !controller->AwaitingTap(); ++frame) Frame();
    ASSERT_TRUE(controller->AwaitingTap());
    ASSERT_EQ(engine::Time::timeScale(), 0.0);
    Game().Exit();
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_FALSE(controller->AwaitingTap());
    // The script is stopped: no later request holds time still again.
    for (int frame = 0; frame < 400; ++frame) Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_EQ(stages, (std::vector<std::string>{"GoGreen1 requested"}));
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
