// The main-thread execution queue: 1,000,000 pieces of work enqueued from two threads and drained
// on the main thread, side by side with a bare mutex-and-vector hand-over doing the same.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/execution/ExecutionQueue.hpp"
#include "framework/core/execution/IExecutable.hpp"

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
