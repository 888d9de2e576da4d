// Scene building and teardown from a scene file of N objects (a quarter of them roots with a box
// collider, each with three children), side by side with a bare read and parse of the same file.
// Load and teardown should grow linearly: 10,000 objects about ten times 1,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/physics/registration.hpp"

namespace {

// Writes the scene file for a given object count on first request and hands back the same path
// later. One root plus three children makes four objects, so 1,000 gives 250 roots; a count not
// divisible by four is rounded down.
const std::filesystem::path& SceneFileOf(int objects) {
    // The files place colliders, which the physics module registers by name.
    static const bool registered = (engine::RegisterPhysicsTypes(), true);
    (void)registered;
    // Map nodes stay put when more sizes are added, so the returned reference stays valid for the
    // whole process. An empty path marks a size not yet written.
    static std::map<int, std::filesystem::path> files;
    auto& path = files[objects];
    if (!path.empty()) return path;
    const auto folder = std::filesystem::temp_directory_path() / "fennmoor-scene-bench";
    std::filesystem::create_directories(folder);
    path = folder / ("objects_" + std::to_string(objects) + ".scene.json");
    std::string text = R"({"format": 1, "objects": [)";
    for (int r = 0; r < objects / 4; ++r) {
        if (r > 0) text += ",";
        const std::string n = std::to_string(r);
        // Roots fill rows of 100: root 249 stands at x 49, z 2.
        text += R"({"name": "building_)" + n + R"(", "layer": 1, "transform": {"position": [)" + std::to_string(r % 100) +
                ", 0, " + std::to_string(r / 100) +
                R"(]}, "components": [{"type": "Engine.BoxCollider"}], "children": [)";
        for (int c = 0; c < 3; ++c) {
            if (c > 0) text += ",";
            text += R"({"name": "part_)" + std::to_string(c) + R"(", "transform": {"position": [0, )" + std::to_string(c) + ", 0]}}";
        }
        text += "]}";
    }
    text += "]}";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a caller reads it.
    std::ofstream(path) << text;
    return path;
}

void Objects(benchmark::State& state) {
    // The rate divides total objects by elapsed time and the inversion turns that into time per
    // object: 100 runs of 1,000 objects in 0.2 s give two microseconds each.
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SceneLoad(benchmark::State& state) {
    const auto& path = SceneFileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Clears what the previous run built, untimed, so that every build starts from a fresh
        // runtime.
        engine::Runtime::Reset();
        state.ResumeTiming();
        auto roots = engine::SceneFormat::Build(engine::SceneFormat::ReadFile(path), engine::Runtime::Current().ActiveScene());
        benchmark::DoNotOptimize(roots.data());
    }
    engine::Runtime::Reset();  // after the timed loop
    Objects(state);
}
BENCHMARK(BM_SceneLoad)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_SceneTeardown(benchmark::State& state) {
    // Read and parsed once, outside the loop; each run builds from it untimed, leaving only the
    // reset on the clock.
    const auto file = engine::SceneFormat::ReadFile(SceneFileOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneFormat::Build(file, engine::Runtime::Current().ActiveScene());
        state.ResumeTiming();
        engine::Runtime::Reset();
    }
    Objects(state);
}
BENCHMARK(BM_SceneTeardown)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_SceneBareReadAndParse(benchmark::State& state) {
    const auto& path = SceneFileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(engine::files::ReadAllText(path));
        benchmark::DoNotOptimize(json);
    }
    Objects(state);
}
BENCHMARK(BM_SceneBareReadAndParse)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
