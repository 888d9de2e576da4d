// The grid performance test's spawning of a 100 x 100 grid of one template, side by side with
// 10,000 bare copies of it placed in a row: the grid's bounds and layout should cost little on
// top of the copies (within 1.2x). Both destroy their copies and end the frame inside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/scene/mesh_filter.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/mesh.hpp"
#include "engine/ui/renderer.hpp"
#include "game/devtools/PerformanceTest.hpp"

namespace {

using Quorvale::Utilities::PerformanceTest::GridPerformanceTest;

// A small house: a renderer with a quad mesh.
engine::SceneObject* MakeTemplate() {
    engine::SceneObject* root = engine::SceneObject::CreateTemplate("house");
    auto mesh = std::make_shared<sys::Mesh>();
    mesh->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    root->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    root->AddComponent<engine::ui::MeshRenderer>();
    return root;
}

void GridSpawn(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::HeadlessDriver driver(0.02);
    engine::SceneObject* original = MakeTemplate();
    auto* test = engine::SceneObject::Create("test")->AddComponent<GridPerformanceTest>();
    test->SetEnabled(false);
    test->gridSize = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(test->SpawnGrid(*original));
        test->DestroySpawned();
        driver.Step();
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
    engine::Runtime::Reset();
}
BENCHMARK(GridSpawn)->Name("DevTools_GridSpawn_100x100")->Unit(benchmark::kMillisecond);

void BareClones(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::HeadlessDriver driver(0.02);
    engine::SceneObject* original = MakeTemplate();
    std::vector<engine::Ref<engine::SceneObject>> copies;
    for (auto _ : state) {
        copies.assign(10'000, {});
        for (int i = 0; i < 10'000; ++i) {
            engine::SceneObject* copy = engine::Instantiate(original);
            copy->transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            copies[static_cast<std::size_t>(i)] = engine::Ref<engine::SceneObject>(copy);
        }
        for (auto& copy : copies) engine::Destroy(copy.get());
        copies.clear();
        driver.Step();
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
    engine::Runtime::Reset();
}
BENCHMARK(BareClones)->Name("DevTools_BareClones_10000")->Unit(benchmark::kMillisecond);

}  // namespace
