/*
 * Times building, searching and walking maps filled from the same int keys, so that within a
 * comparison the container is what differs. The keys and their shuffled copy are built once, on
 * first use, and then shared read-only by the benchmarks. The insert benchmarks construct their
 * map inside the timed loop; the others fill it beforehand and time only reads. Throughput is
 * reported as iterations times kEntries, which makes the figures directly comparable.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "framework/collections/generic/Dictionary.hpp"

// The framework dictionary against std::unordered_map on 100,000 entries, side by side.
namespace {

constexpr int kEntries = 100000;

const std::vector<int>& Keys() {
    static const std::vector<int> keys = [] {
        std::vector<int> k(kEntries);
        // The fixed seed gives the same keys on every run. Repeats are possible: 100,000 draws
        // from 2^32 values hold about 1.2 equal pairs on average, so a map may end up slightly
        // smaller than kEntries.
        std::mt19937 random(7);
        for (auto& key : k) key = static_cast<int>(random());
        return k;
    }();
    return keys;
}

// Shuffled copy of the keys, so look-ups do not follow the insertion order.
const std::vector<int>& LookupOrder() {
    static const std::vector<int> order = [] {
        // Works on a copy, because shuffling Keys() itself would also change the insertion order.
        std::vector<int> k = Keys();
        std::shuffle(k.begin(), k.end(), std::mt19937(11));
        return k;
    }();
    return order;
}

using FwDictionary = Quorvale::Collections::Generic::Dictionary<int, int>;

void BM_Insert_FrameworkDictionary(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh map per pass, so growth from empty and the destruction at the end of the pass
        // are both timed.
        FwDictionary d;
        for (int key : Keys()) d.SetItem(key, key);
        benchmark::DoNotOptimize(d.Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
void BM_Insert_StdUnorderedMap(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<int, int> m;
        for (int key : Keys()) m[key] = key;
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_Lookup_FrameworkDictionary(benchmark::State& state) {
    FwDictionary d;
    for (int key : Keys()) d.SetItem(key, key);
    for (auto _ : state) {
        // Needs 64 bits: 100,000 values of up to about 2.1 billion in size can add up to 2.1e14,
        // far beyond int.
        std::int64_t sum = 0;
        int value = 0;
        for (int key : LookupOrder()) {
            // LookupOrder() holds exactly the inserted keys, so these are look-ups that hit; the
            // cost of a miss is not measured.
            if (d.TryGetValue(key, value)) sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
void BM_Lookup_StdUnorderedMap(benchmark::State& state) {
    std::unordered_map<int, int> m;
    for (int key : Keys()) m[key] = key;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int key : LookupOrder()) {
            auto it = m.find(key);
            if (it != m.end()) sum += it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The framework dictionary visits entries in insertion order; the standard map has no order, so
// its side collects the keys in insertion order through a second vector, as a caller would need.
void BM_OrderedEnumeration_FrameworkDictionary(benchmark::State& state) {
    FwDictionary d;
    for (int key : Keys()) d.SetItem(key, key);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const auto& [key, value] : d) sum += value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
void BM_OrderedEnumeration_StdUnorderedMapWithOrderVector(benchmark::State& state) {
    std::unordered_map<int, int> m;
    std::vector<int> order;
    for (int key : Keys()) {
        // A repeated key fails to emplace and is left out of the order, so it is visited once, at
        // its first position.
        if (m.emplace(key, key).second) order.push_back(key);
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        // The iterator is used without an end check because order lists only keys that were
        // emplaced in m.
        for (int key : order) sum += m.find(key)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
void BM_UnorderedEnumeration_StdUnorderedMap(benchmark::State& state) {
    std::unordered_map<int, int> m;
    for (int key : Keys()) m[key] = key;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const auto& [key, value] : m) sum += value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

}  // namespace

BENCHMARK(BM_Insert_FrameworkDictionary);
BENCHMARK(BM_Insert_StdUnorderedMap);
BENCHMARK(BM_Lookup_FrameworkDictionary);
BENCHMARK(BM_Lookup_StdUnorderedMap);
BENCHMARK(BM_OrderedEnumeration_FrameworkDictionary);
BENCHMARK(BM_OrderedEnumeration_StdUnorderedMapWithOrderVector);
BENCHMARK(BM_UnorderedEnumeration_StdUnorderedMap);
