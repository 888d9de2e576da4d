// The main-thread execution queue: 1,000,000 pieces of work enqueued from two threads and drained
// on the main thread, side by side with a bare mutex-and-vector hand-over doing the same. Then the
// framework's update loop against a plain loop of virtual calls.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/ExecutionQueue.hpp"
#include "framework/core/execution/IExecutable.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace {

constexpr int kItems = 1'000'000;
constexpr int kPerThread = kItems / 2;

struct Counting final : Quorvale::Execution::IExecutable {
    int* counter;
    explicit Counting(int* c) : counter(c) {}
    void Execute() override { ++*counter; }
};

template <class Enqueue, class Drain>
void RunTwoProducers(benchmark::State& state, Enqueue enqueue, Drain drain, int& executed) {
    for (auto _ : state) {
        executed = 0;
        std::thread a([&] {
            for (int i = 0; i < kPerThread; ++i) enqueue(0);
        });
        std::thread b([&] {
            for (int i = 0; i < kPerThread; ++i) enqueue(1);
        });
        while (executed < kItems) drain();
        a.join();
        b.join();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ExecutionQueueTwoProducers(benchmark::State& state) {
    Quorvale::Execution::ExecutionQueue queue;
    int executed = 0;
    // One object per producer: the queue holds shared references, so the work itself is not the cost.
    std::shared_ptr<Quorvale::Execution::IExecutable> work[2] = {std::make_shared<Counting>(&executed),
                                                                  std::make_shared<Counting>(&executed)};
    RunTwoProducers(
        state, [&](int producer) { queue.Enqueue(work[producer]); }, [&] { queue.Process(); }, executed);
}
BENCHMARK(BM_ExecutionQueueTwoProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least a locked hand-over can do: push under a mutex, swap the vector out, run outside.
void BM_BareLockedVectorTwoProducers(benchmark::State& state) {
    std::mutex lock;
    std::vector<std::shared_ptr<Quorvale::Execution::IExecutable>> waiting;
    std::vector<std::shared_ptr<Quorvale::Execution::IExecutable>> batch;
    int executed = 0;
    std::shared_ptr<Quorvale::Execution::IExecutable> work[2] = {std::make_shared<Counting>(&executed),
                                                                  std::make_shared<Counting>(&executed)};
    RunTwoProducers(
        state,
        [&](int producer) {
            std::lock_guard<std::mutex> guard(lock);
            waiting.push_back(work[producer]);
        },
        [&] {
            {
                std::lock_guard<std::mutex> guard(lock);
                batch.swap(waiting);
            }
            for (auto& w : batch) w->Execute();
            batch.clear();
        },
        executed);
}
BENCHMARK(BM_BareLockedVectorTwoProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// ---- the framework's update loop ----
// N framework components registered for the Update phase, run by one engine frame (the loop
// component's pass over its delegates), side by side with a plain loop of virtual OnUpdate calls
// over the same components. Target: within 3x at every size, with a flat cost per component.

namespace {

struct Ticker : engine::ComponentT<Ticker, Quorvale::KilnBehaviour> {
    int counter = 0;
    Quorvale::Execution::UpdateState OnUpdate() override {
        ++counter;
        return Quorvale::Execution::UpdateState::Updating;
    }
};

std::vector<Ticker*> MakeTickers(int count) {
    engine::Runtime::Reset();
    std::vector<Ticker*> tickers;
    tickers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* t = engine::SceneObject::Create("t")->AddComponent<Ticker>();
        t->RegisterForUpdate(Quorvale::Execution::UpdateType::Update);
        tickers.push_back(t);
    }
    engine::Runtime::Current().Frame(0.0, 0.0);  // start steps
    return tickers;
}

void PerComponent(benchmark::State& state, int count) {
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameworkUpdateLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto tickers = MakeTickers(count);
    double now = 0.0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        engine::Runtime::Current().Frame(1.0 / 60.0, now);
    }
    benchmark::DoNotOptimize(tickers.front()->counter);
    PerComponent(state, count);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameworkUpdateLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_FrameworkPlainVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto tickers = MakeTickers(count);
    std::vector<Quorvale::KilnBehaviour*> components(tickers.begin(), tickers.end());
    for (auto _ : state) {
        for (Quorvale::KilnBehaviour* c : components) c->OnUpdate();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(tickers.front()->counter);
    PerComponent(state, count);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameworkPlainVirtualLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
