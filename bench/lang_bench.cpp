#include <benchmark/benchmark.h>

#include "engine/lang/errors.hpp"

// Cost of raising and catching one framework error, the floor for every failing look-up.
static void BM_ThrowCatchInvalidOperation(benchmark::State& state) {
    for (auto _ : state) {
        try {
            throw sys::InvalidOperationException("x");
        } catch (const sys::Exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_ThrowCatchInvalidOperation);
