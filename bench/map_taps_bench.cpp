// A tap that selects a building on the map and the deselection that follows, over a town of 12
// junctions and 48 buildings, side by side with the bare work they do to the model (the selected
// clip started and stopped). No target is set: the figures show what the routing adds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/map_bench_town.hpp"
#include "game/map/MapBuilding.hpp"

namespace Fennmoor {
namespace {

constexpr int kTapJunctions = 12;

// The town with a model on every plot.
struct TapTown {
    TapTown() : town(kTapJunctions) {
        MapManager& map = *town.initialiser->map;
        for (const auto& building : *town.profile->BuildingList) {
            auto* model = engine::SceneObject::Create("house")->AddComponent<MapBuilding>();
            map.RegisterManagedBehaviour(model);
            model->profileBuilding = building;
            map.RegisterBuilding(*model, building);
            models.push_back(model);
        }
    }
    MapBench::Town town;
    std::vector<MapBuilding*> models;
};

void BM_MapTapSelectAndDeselect(benchmark::State& state) {
    TapTown town;
    MapManager& map = *town.town.initialiser->map;
    std::size_t next = 0;
    for (auto _ : state) {
        MapBuilding* model = town.models[next++ % town.models.size()];
        map.OnBuildingTouched(model, false, false);
        map.DeselectBuilding(false, false);
        benchmark::DoNotOptimize(map.SelectedBuilding());
    }
}
BENCHMARK(BM_MapTapSelectAndDeselect);

// The model's own part of the same tap: its selected clip started, then stopped.
void BM_MapTapBareModelWork(benchmark::State& state) {
    TapTown town;
    std::size_t next = 0;
    MapBuilding* selected = nullptr;
    for (auto _ : state) {
        MapBuilding* model = town.models[next++ % town.models.size()];
        selected = model;
        model->PlayAnimation(MapBuildingBase::AnimationType::Selected);
        model->StopAnimationIfLooping();
        benchmark::DoNotOptimize(selected);
    }
}
BENCHMARK(BM_MapTapBareModelWork);

}  // namespace
}  // namespace Fennmoor
