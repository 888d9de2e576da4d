// The JSON entry point (depth limit, errors turned into the project's kind) against a bare
// nlohmann parse of the same text, for arrays of 1k, 10k and 100k objects.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/lang/json.hpp"

namespace {

// Builds the text for a count once and keeps it. References into a std::map survive later
// insertions, so the returned text stays valid when other sizes are added. Even a count of 0
// stores "[]", so an empty string means not built yet.
const std::string& ArrayOfObjects(int count) {
    static std::map<int, std::string> texts;
    auto& text = texts[count];
    if (text.empty()) {
        text = "[";
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += ",";
            // For i = 31 the row has id "row_31" and level 1. The note holds brackets and escaped
            // quotes inside a string, which must not be counted as nesting.
            text += R"({"id": "row_)" + std::to_string(i) + R"(", "level": )" + std::to_string(i % 30) +
                    R"(, "weights": [1, 2.5, 3], "tags": {"kind": "house", "note": "a [quoted] \"text\""}})";
        }
        text += "]";
    }
    return text;
}

void BM_JsonEntryPoint(benchmark::State& state) {
    // Fetched before the loop, so building the text is not timed.
    const std::string& text = ArrayOfObjects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto json = sys::json::Parse(text, "bench.json");
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_JsonBareParse(benchmark::State& state) {
    const std::string& text = ArrayOfObjects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The parsed document is destroyed within the iteration, so its release is timed in both
        // benchmarks.
        auto json = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_JsonEntryPoint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonBareParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
