// The event tower's leaderboard: populating 1,000 answer rows (the own row matched and replaced,
// cells made, sorted by score) against sorting the same rows bare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "game/hud/events/TowerMenuPanel.hpp"

namespace {

using Fennmoor::Profile;
using Tower = Fennmoor::MapManager::MapHud::TowerMenuPanel;
constexpr int kRows = 1000;

Fennmoor::RecordList<Profile::LeaguePlayer> Rows() {
    std::mt19937 random(7);
    // Both ends are included, so 1,000 rows share 5,001 possible scores and ties are to be
    // expected; the sort below leaves the order of tied rows open.
    std::uniform_int_distribution<int> score(0, 5000);
    auto rows = std::make_shared<std::vector<std::shared_ptr<Profile::LeaguePlayer>>>();
    for (int i = 0; i < kRows; ++i)
        rows->push_back(std::make_shared<Profile::LeaguePlayer>("player" + std::to_string(i), score(random), i + 1.0));
    return rows;
}

void BM_TowerPopulateLeaderboard(benchmark::State& state) {
    const auto rows = Rows();
    for (auto _ : state) {
        // The 500.0 equals the third value of the row at index 499, since the rows count from 1.0.
        auto cells = Tower::BuildLeaderboard(rows, 500.0, 4200, "Fennbridge", sys::Color{0.2f, 0.9f, 0.1f, 1.0f});
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_TowerPopulateLeaderboard);

void BM_TowerSortRowsBare(benchmark::State& state) {
    const auto rows = Rows();
    for (auto _ : state) {
        // Sorting in place would hand every later pass an already sorted list. The copy is of
        // shared pointers, not of the players, and its cost is part of the timing.
        std::vector<std::shared_ptr<Profile::LeaguePlayer>> copy(*rows);
        std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a->amount > b->amount; });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_TowerSortRowsBare);

}  // namespace
