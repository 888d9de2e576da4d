// A stripped junction game loop headless (no Game scene, no game manager states, no traffic; the
// whole game is bench/junction_game_bench.cpp): 90 s of game time (frames of 0.02 s) in which vehicles pass the
// junction and score, then 10 s of results, with the game HUD and the results screen on their
// panels from content/, against the same game, frame for frame, without the two panels. Each
// reports the game time simulated per wall second; the ratio of the two is the panels' share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/content/content.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/ui/components.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/UiComponents.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/JunctionRegistration.hpp"
#include "game/junction/game/GameHud.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/game/MiniGameSessionStatisticsManager.hpp"
#include "game/junction/game/RackUpScreenControl.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using namespace Fennmoor;

constexpr int GameFrames = 4500;     // 90 s
constexpr int ResultsFrames = 500;   // 10 s of the results chain
constexpr int PassEvery = 15;        // a vehicle every 0.3 s

class FlowStatistics : public engine::ComponentT<FlowStatistics, MiniGameSessionStatisticsManager> {
public:
    FlowStatistics() = default;
    FlowStatistics(const FlowStatistics& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    DataStorageMiniGameNode tuning;

protected:
    const DataStorageMiniGameNode* MiniGameData() const override { return &tuning; }
    int TargetScoreOfLevel() const override { return 100000; }
    int VehicleValue(const std::string&) const override { return 3; }
};

class FlowInitialiser : public engine::ComponentT<FlowInitialiser, Quorvale::Initialiser> {
public:
    FlowStatistics* statistics = nullptr;
    Quorvale::Ui::UiManager* ui = nullptr;
    GameManager* game = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::SceneManager>();
        AcquireManager<Quorvale::AssetManagement::AssetManager>();
        ui = AcquireManager<Quorvale::Ui::UiManager>();
        statistics = AcquireManager<FlowStatistics>();
        game = AcquireManager<GameManager>();
        statistics->tuning.nonStopBonusPercentage = 1;
        statistics->tuning.maxBonusPercentage = 50;
        statistics->SetInitialValues(1000, 80);
    }
};

struct Vehicle : IMiniGameVehicle {
    std::string type = "compact";
    int lane = 0;
    const std::string& VehicleTypeId() const override { return type; }
    bool InPlayerLane() const override { return true; }
    int LaneId() const override { return lane; }
    float TotalStationaryTime() const override { return lane == 0 ? 0.0f : 1.0f; }
    bool NearMiss() const override { return false; }
    int TrafficLightGoWave() const override { return 0; }
};

// One game: the passes, and with panels the HUD's frames and the results chain.
void PlayGame(bool panels) {
    engine::Runtime::Reset();
    (void)Quorvale::KilnAsyncExecution::OfRoot();
    engine::HeadlessDriver driver{0.02};
    auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<FlowInitialiser>();
    driver.Step();
    std::unique_ptr<GameHud> hud;
    RackUpScreenControl* results = nullptr;
    if (panels) {
        hud = std::make_unique<GameHud>(*initialiser->statistics, initialiser->ui, nullptr, false);
        hud->SetStatistics(initialiser->statistics);
        hud->Load();
        results = engine::SceneObject::Create("RackUp")->AddComponent<RackUpScreenControl>();
        initialiser->game->RegisterManagedBehaviour(results);
        results->SetServices(initialiser->ui, nullptr, false);
        results->Load();
        for (int i = 0; i < 20 && !(hud->PanelData() && results->PanelData()); ++i) driver.Step();
        if (!hud->PanelData() || !results->PanelData()) throw std::runtime_error("the panels did not open");
    }
    Vehicle vehicle;
    for (int frame = 0; frame < GameFrames; ++frame) {
        if (frame % PassEvery == 0) {
            vehicle.lane = (frame / PassEvery) % 3;
            initialiser->statistics->Trigger(NotificationVehiclePassedJunction(&vehicle, {0.0f, 0.0f, 0.0f}));
            if (hud) hud->PlayPassedJunctionIcon({0.0f, 0.0f, 0.0f});
        }
        if (hud) hud->Update(0.0f, initialiser->statistics->MiniGameProgressPercentage());
        driver.Step();
    }
    if (results) {
        auto* stats = initialiser->statistics;
        results->LiftChestDelay();
        results->InitialiseRackUpData(0, 0, stats->CashCollectedIgnoringBonuses(), stats->BonusCashCollected(),
                                      stats->JunctionCapacityAtStartOfGameplay(), 2, 0.33f);
        results->Display();
    }
    // The results' 10 s are frames of the game in both cases: without the panels they show nothing.
    for (int frame = 0; frame < ResultsFrames; ++frame) driver.Step();
    if (results) benchmark::DoNotOptimize(results->ListeningForTaps());
    benchmark::DoNotOptimize(initialiser->statistics->Score());
    hud.reset();
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    static auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    settings->Set("content", (std::filesystem::path(fm_support::SourceDir()) / "content").string());
    static engine::ScopedSettings scope(settings);
    // The panels' widgets and the results' stars and shake, as the program registers them.
    engine::RegisterCoreTypes();
    engine::ui::RegisterUiTypes();
    Quorvale::Ui::RegisterUiTypes();
    RegisterGamePanelTypes();
    RegisterJunctionTypes();
    engine::Content::RegisterScenes();
}

void RunGames(benchmark::State& state, bool panels) {
    Setup();
    for (auto _ : state) PlayGame(panels);
    // 100 s of game time per game (the play and the results), against the wall time.
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(100.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Runtime::Reset();
}

void BM_StrippedGameLoopWithHudAndResults(benchmark::State& state) { RunGames(state, true); }
void BM_StrippedGameLoopWithoutPanels(benchmark::State& state) { RunGames(state, false); }

BENCHMARK(BM_StrippedGameLoopWithHudAndResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrippedGameLoopWithoutPanels)->Unit(benchmark::kMillisecond);

}  // namespace
