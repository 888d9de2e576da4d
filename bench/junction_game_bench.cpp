// A whole junction game headless, on the endings tests' Game scene over the emulated server and
// their seeded traffic script: the scene's set-up, the start, about 90 s of play to a jam, the 2 s
// to the results and 10 s of results, with the game HUD and the results screen on their panels
// from content/, against the same game without the two panels. The landing, the session's start
// and the Game scene's initialiser before each game are not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/registration.hpp"
#include "engine/physics/registration.hpp"
#include "engine/ui/components.hpp"
#include "framework/assets/AssetRegistration.hpp"
#include "framework/data/DataRegistration.hpp"
#include "framework/platform/PlatformRegistration.hpp"
#include "framework/session/SessionRegistration.hpp"
#include "framework/ui/UiComponents.hpp"
#include "game/data/DataRegistration.hpp"
#include "game/junction/JunctionRegistration.hpp"
#include "game/session/SessionRegistration.hpp"
#include "game/shell/ShellRegistration.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/game/shell/game_endings_fixture.hpp"

namespace {

using namespace Fennmoor;

constexpr int LightOnFrame = 50;      // the player turns the light to go after 1 s
constexpr int LightOffFrame = 4200;   // and back to stop at 84 s: the queue fills and the jam timer runs
constexpr int FrameLimit = 6000;      // 120 s: a game that has not ended by then is an error
constexpr int ResultsFrames = 500;    // 10 s of results
constexpr std::uint32_t Seed = 31;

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

    // The landing, the session and the Game scene's initialiser; a target no game reaches.
    void Prepare() {
        SetUp();
        if (game == nullptr || rackObject == nullptr) throw std::runtime_error("the Game scene did not start");
        for (auto& level : initialiser->DataManager()->MiniGameData()->miniGameDifficultyLevels) level.targetScore = 1000000;
        if (!panels) {
            game->SetGameHud(&noHud);
            engine::DestroyImmediate(rackObject);
            rackObject = nullptr;
        }
    }
    // The scene's set-up to the results' tenth second; the frames played.
    int Play() {
        junction = std::make_unique<ShellTests::ScriptedJunction>(*game, Seed, 0.0f);
        game->SetPlayScene(junction.get());
        std::vector<engine::SceneObject*> roots;
        if (rackObject != nullptr) roots.push_back(rackObject);
        game->OnAssetSceneLoaded(std::make_shared<RootsScene>(roots), nullptr);
        game->Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
        int frames = 0;
        if (panels) {
            for (; frames < 50 && !(Hud() && Hud()->PanelData() && Results()->PanelData()); ++frames) Step();
            if (!Hud() || !Hud()->PanelData() || !Results()->PanelData()) throw std::runtime_error("the panels did not open");
            Press(Hud()->PanelData()->startButton);
        } else {
            game->OnStartButtonPressed();
        }
        if (game->State() != GameState::PlayingGame) throw std::runtime_error("the game did not start");
        junction->IgnoreUserControl(false);
        int frame = 0;
        for (; frame < FrameLimit && !game->ResultsShown(); ++frame) {
            if (frame == LightOnFrame || frame == LightOffFrame) junction->Tap();
            junction->Frame(0.02f);
            Step();
        }
        if (!game->ResultsShown()) throw std::runtime_error("the game did not reach its results");
        if (game->State() != GameState::TrafficJam) throw std::runtime_error("the game did not end in a jam");
        for (int i = 0; i < ResultsFrames; ++i) {
            junction->Frame(0.02f);
            Step();
        }
        if (!reports.empty()) throw std::runtime_error(reports.front());
        benchmark::DoNotOptimize(initialiser->GameSessionStatisticsManager()->Score());
        return frames + frame + ResultsFrames;
    }
    void Finish() { TearDown(); }

private:
    bool panels;
    NoHud noHud;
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
    double gameSeconds = 0.0;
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
        run->Finish();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_game"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_WholeJunctionGameWithHudAndResults(benchmark::State& state) { RunWholeGames(state, true); }
void BM_WholeJunctionGameWithoutPanels(benchmark::State& state) { RunWholeGames(state, false); }

BENCHMARK(BM_WholeJunctionGameWithHudAndResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeJunctionGameWithoutPanels)->Unit(benchmark::kMillisecond);

}  // namespace
