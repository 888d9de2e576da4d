// Per-frame cost of the runtime: a headless frame with 10,000 components taking per-frame calls,
// side by side with a plain loop of virtual calls over the same objects (target: within 3x), and
// reading 10,000 references per frame.
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kComponents = 10'000;

// The update does next to nothing, so the measured time is mostly the cost of reaching it.
struct Spinner : engine::ComponentT<Spinner> {
    int counter = 0;
    void Update() override { ++counter; }
};

// Resets the runtime first, so a benchmark starts with only its own objects. The returned pointers
// do not own the components and must not be used after the next Reset.
std::vector<Spinner*> MakeWorld() {
    engine::Runtime::Reset();
    std::vector<Spinner*> spinners;
    spinners.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i)
        spinners.push_back(engine::SceneObject::Create("s")->AddComponent<Spinner>());
    engine::Runtime::Current().Frame(0.0, 0.0);  // runs the start steps
    return spinners;
}

void BM_EngineHeadlessFrame(benchmark::State& state) {
    auto spinners = MakeWorld();
    double now = 0.0;
    for (auto _ : state) {
        // The clock moves by the same 1/60 that is passed as the frame's length, keeping the two
        // arguments consistent.
        now += 1.0 / 60.0;
        engine::Runtime::Current().Frame(1.0 / 60.0, now);
    }
    benchmark::DoNotOptimize(spinners.front()->counter);
    // Rate and invert together give elapsed time divided by components updated, in seconds: a
    // frame of 100 microseconds over 10,000 components yields 1e-8, or 10 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kComponents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_EngineHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_EnginePlainVirtualLoop(benchmark::State& state) {
    auto spinners = MakeWorld();
    // Held as base pointers so that Update is called through the base class, as a generic loop
    // would do it.
    std::vector<engine::Component*> components(spinners.begin(), spinners.end());
    for (auto _ : state) {
        for (engine::Component* c : components) c->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(spinners.front()->counter);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kComponents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_EnginePlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_EngineRefReads(benchmark::State& state) {
    auto spinners = MakeWorld();
    std::vector<engine::Ref<Spinner>> refs(spinners.begin(), spinners.end());
    for (auto _ : state) {
        int sum = 0;
        // Tests each reference before reading through it. The objects all stay alive during the
        // loop, so this times the successful path.
        for (const auto& r : refs)
            if (r) sum += r->counter;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_ref"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_EngineRefReads)->Unit(benchmark::kMicrosecond);

}  // namespace
