// A whole junction game headless, on the endings tests' Game scene over the emulated server, with
// real traffic: the game's own roads, lanes, lights, pool and physics on a crossroads of three
// player lanes and two crossing lanes, the real statistics, and taps through the touch manager.
// Timed: the scene's set-up, the start, about 90 s of play to a jam, the 2 s to the results and
// 10 s of results, with the game HUD and the results screen on their panels from content/, against
// the same game (the same seeded traffic) without the two panels. The landing, the session's start,
// the Game scene's initialiser and the crossroads' building before each game are not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/physics/registration.hpp"
#include "engine/ui/components.hpp"
#include "framework/assets/AssetRegistration.hpp"
#include "framework/data/DataRegistration.hpp"
#include "framework/platform/PlatformRegistration.hpp"
#include "framework/session/SessionRegistration.hpp"
#include "framework/ui/UiComponents.hpp"
#include "game/data/DataRegistration.hpp"
#include "game/junction/camera/GameCameraControl.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "game/junction/JunctionRegistration.hpp"
#include "game/session/SessionRegistration.hpp"
#include "game/shell/ShellRegistration.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/game/junction/game_fixture.hpp"
#include "tests/game/shell/game_endings_fixture.hpp"

namespace {

using namespace Fennmoor;

constexpr int LightOnFrame = 50;      // the player turns the light to go after 1 s
constexpr int LightOffFrame = 4200;   // and back to stop at 84 s: the queue fills and the jam timer runs
constexpr int FrameLimit = 6000;      // 120 s: a game that has not ended by then is an error
constexpr int ResultsFrames = 500;    // 10 s of results
constexpr std::uint32_t Seed = 31;
constexpr float TapX = 300.0f, TapY = 400.0f;

// The game manager's HUD when the panels are left out: it shows nothing.
class NoHud : public GameManager::IGameHud {
public:
    void Load() override {}
    void Update(float, int) override {}
};

class WholeGame : public ShellTests::GameEndingsTest {
public:
    explicit WholeGame(bool withPanels) : panels(withPanels) {}
    void TestBody() override {}

    // The landing, the session and the Game scene's initialiser; the crossroads, the vehicle
    // templates and the traffic's tuning; a target no game reaches.
    void Prepare() {
        SetUp();
        if (game == nullptr || rackObject == nullptr) throw std::runtime_error("the Game scene did not start");
        auto* data = initialiser->DataManager();
        auto& tuning = *data->MiniGameData();
        tuning.vehicleAccelerationTimeToReachTopSpeed = 2.0f;
        tuning.vehicleBrakeTimeToComeToHaltFromTopSpeed = 1.0f;
        tuning.vehicleMinDistanceFromVehicleInFront = 1.0f;
        tuning.spawnVehicleRequiredWorldSpace = 2.0f;
        tuning.nearMissProximity = 1.0f;
        for (auto& level : tuning.miniGameDifficultyLevels) {
            level.targetScore = 1000000;
            level.vehicleTopSpeed = 10.0f;
            level.playerMinSpawnTime = level.enemyMinSpawnTime = 1.0f;
            level.playerMaxSpawnTime = level.enemyMaxSpawnTime = 3.0f;
            level.playerTimeToMaxDifficulty = level.enemyTimeToMaxDifficulty = 60.0f;
            level.playerAdditionalSpawnTimeMultiplier = level.enemyAdditionalSpawnTimeMultiplier = 2.0f;
        }
        std::shared_ptr<DataStorageVehicle> compact;
        if (data->VehicleMap().TryGetValue("compact", compact) && compact) {
            compact->armour = 10.0f;
            compact->mass = 1;
        }
        auto* pool = initialiser->VehiclePoolManager();
        pool->SetRandom(std::make_shared<sys::RandomGenerator>(Seed));
        GameRulesTests::MakeVehicleTemplates(*pool, {"compact"});
        pool->availableVehiclesWithWeighting.reset();
        pool->AddVehicleWeighting("compact", 1);
        pool->EstablishVehicleSpawnProbabilities();
        GameRulesTests::GameCrossroads crossroads;
        crossroads.playerLanes = 3;
        crossroads.crossingLanes = 0;
        roots = GameRulesTests::BuildCrossroads(crossroads);
        Step();
        initialiser->RoadManager()->EstablishReferences(roots, nullptr);
        initialiser->RoadManager()->InitialiseComponents();
        auto* components = engine::SceneObject::Create("GameScene");
        components->AddComponent<GameTrafficLightControl>();
        components->AddComponent<LaneFullTimer>();
        components->AddComponent<LaneFullHornController>()->honkDelayRange = {1.0f, 1.0f};
        components->AddComponent<MiniGame::GameCameraControl>();
        roots.push_back(components);
        if (!panels) {
            game->SetGameHud(&noHud);
            engine::DestroyImmediate(rackObject);
            rackObject = nullptr;
        }
        engine::Input::Reset();
    }
    // The scene's set-up to the results' tenth second; the frames played.
    int Play() {
        std::vector<engine::SceneObject*> sceneRoots = roots;
        if (rackObject != nullptr) sceneRoots.push_back(rackObject);
        game->OnAssetSceneLoaded(std::make_shared<RootsScene>(sceneRoots), nullptr);
        game->Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
        Step();
        int frames = 1;
        if (panels) {
            for (; frames < 50 && !(Hud() && Hud()->PanelData() && Results()->PanelData()); ++frames) Step();
            if (!Hud() || !Hud()->PanelData() || !Results()->PanelData()) throw std::runtime_error("the panels did not open");
            Press(Hud()->PanelData()->startButton);
        } else {
            game->OnStartButtonPressed();
        }
        if (game->State() != GameState::PlayingGame) throw std::runtime_error("the game did not start");
        engine::InputScript script;
        script.Idle(LightOnFrame);
        script.Frame().TouchDown(0, TapX, TapY);
        script.Frame().TouchUp(0, TapX, TapY);
        script.Idle(LightOffFrame - LightOnFrame - 2);
        script.Frame().TouchDown(0, TapX, TapY);
        script.Frame().TouchUp(0, TapX, TapY);
        script.Idle(FrameLimit + ResultsFrames);
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(script));
        int frame = 0;
        for (; frame < FrameLimit && !game->ResultsShown(); ++frame) Step();
        if (!game->ResultsShown()) throw std::runtime_error("the game did not reach its results");
        if (game->State() != GameState::TrafficJam)
            throw std::runtime_error("the game did not end in a jam: state " + std::to_string(static_cast<int>(game->State())) + " at frame " + std::to_string(frame) + " score " + std::to_string(initialiser->GameSessionStatisticsManager()->Score()));
        for (int i = 0; i < ResultsFrames; ++i) Step();
        if (!reports.empty()) throw std::runtime_error(reports.front());
        benchmark::DoNotOptimize(initialiser->GameSessionStatisticsManager()->Score());
        passes = initialiser->GameSessionStatisticsManager()->Score();
        return frames + frame + ResultsFrames;
    }
    void Finish() {
        engine::Input::Reset();
        TearDown();
    }
    int passes = 0;

private:
    bool panels;
    NoHud noHud;
    std::vector<engine::SceneObject*> roots;
};

void RegisterOnce() {
    [[maybe_unused]] static const bool registered =
        (engine::RegisterCoreTypes(), engine::RegisterPhysicsTypes(), engine::ui::RegisterUiTypes(),
         Quorvale::RegisterAssetTypes(), Quorvale::RegisterDataTypes(), Quorvale::RegisterPlatformTypes(),
         Quorvale::RegisterSessionTypes(), Quorvale::Ui::RegisterUiTypes(), RegisterGameDataTypes(),
         RegisterGameSessionTypes(), RegisterGamePanelTypes(), RegisterJunctionTypes(), RegisterShellTypes(), true);
}

void RunWholeGames(benchmark::State& state, bool panels) {
    RegisterOnce();
    double gameSeconds = 0.0, score = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<WholeGame>(panels);
        try {
            run->Prepare();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.ResumeTiming();
        int frames = 0;
        try {
            frames = run->Play();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        gameSeconds += 0.02 * frames;
        score += run->passes;
        run->Finish();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_game"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["score"] = benchmark::Counter(score, benchmark::Counter::kAvgIterations);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_WholeJunctionGameWithHudAndResults(benchmark::State& state) { RunWholeGames(state, true); }
void BM_WholeJunctionGameWithoutPanels(benchmark::State& state) { RunWholeGames(state, false); }

BENCHMARK(BM_WholeJunctionGameWithHudAndResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeJunctionGameWithoutPanels)->Unit(benchmark::kMillisecond);

}  // namespace
