// Counted asset handles on an asset already loaded: 10,000 acquire/release pairs per iteration.
// "completed" runs each load through the manager's update pass (one frame for the batch), so a
// pair is: request, completion, finalise, release from the manager. "cancelled" releases each
// handle at once by cancelling it (its queued work is dropped in the next pass). The baseline makes and drops the same number of bare
// shared objects with one callback each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace {

using Quorvale::AssetManagement::AssetManager;

constexpr int kPairs = 10'000;

class BenchInitialiser : public engine::ComponentT<BenchInitialiser, Quorvale::Initialiser> {
public:
    AssetManager* assets = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        assets = AcquireManager<AssetManager>();
    }
};

// A runtime with an asset manager and the template "Tree" already read.
class Scene {
public:
    Scene() {
        const auto content = std::filesystem::temp_directory_path() / "fennmoor-asset-handle-bench" / "content";
        std::filesystem::create_directories(content / "templates");
        std::ofstream(content / "templates" / "Tree.template.json") << R"({"format": 1, "objects": [{"name": "Tree"}]})";
        settings->Set("content", content.string());
        settings->Set("data", (content.parent_path() / "data").string());
        engine::Runtime::Reset();
        engine::Content::ForgetTemplates();
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        driver.Step();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BenchInitialiser>();
        driver.Step();
        assets = initialiser->assets;
        (void)engine::Content::LoadTemplate("Tree");
    }
    ~Scene() { engine::Runtime::Reset(); }

    std::shared_ptr<engine::Settings> settings =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    engine::ScopedSettings scope{settings};
    engine::HeadlessDriver driver{0.02};
    AssetManager* assets = nullptr;
};

void BM_AssetHandles_Completed(benchmark::State& state) {
    Scene scene;
    int completed = 0;
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>(
        [&completed](engine::SceneObject*) { ++completed; });
    for (auto _ : state) {
        auto group = scene.assets->CreateAssetLoadGroup();
        for (int i = 0; i < kPairs; ++i) scene.assets->LoadAsset<engine::SceneObject>("Tree", operation, group);
        group.reset();
        scene.driver.Step();
    }
    if (completed != kPairs * static_cast<int>(state.iterations())) state.SkipWithError("not every load completed");
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_AssetHandles_Completed)->Unit(benchmark::kMillisecond);

void BM_AssetHandles_Cancelled(benchmark::State& state) {
    Scene scene;
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>();
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) scene.assets->LoadAsset<engine::SceneObject>("Tree", operation)->Cancel();
        // The cancelled loads' queued work is dropped in the next pass.
        scene.driver.Step();
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_AssetHandles_Cancelled)->Unit(benchmark::kMillisecond);

void BM_AssetHandles_BareSharedObjects(benchmark::State& state) {
    struct Bare {
        int count = 1;
        std::function<void()> action;
    };
    int calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            auto bare = std::make_shared<Bare>();
            bare->action = [&calls] { ++calls; };
            benchmark::DoNotOptimize(bare.get());
            if (--bare->count == 0) bare->action();
        }
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_AssetHandles_BareSharedObjects)->Unit(benchmark::kMillisecond);

}  // namespace
