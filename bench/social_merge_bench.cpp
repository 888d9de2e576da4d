// The friends panel's merge of the backend's friend summaries with the social network's friends,
// from 500 to 5,000 of each, beside two references: two nested walks (for each
// summary, a scan of the friends for its id to keep it, then another for the last friend of that
// id) and one bare hashed pass (a set of the friends' ids, one look-up per summary). Every friend has a summary and half the summaries are of players who are not
// friends, so both arms keep and drop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/hud/social/FriendList.hpp"

namespace {

using Fennmoor::FriendSummaryData;
using Summaries = std::vector<std::shared_ptr<FriendSummaryData>>;

struct Fixture {
    Summaries summaries;
    std::vector<std::string> friendIds;
};

Fixture Make(int n) {
    Fixture f;
    for (int i = 0; i < n; ++i) {
        // Friends and non-friends interleave.
        const std::string socialId = (i % 2 == 0 ? "f" : "x") + std::to_string(100000 + i);
        f.summaries.push_back(std::make_shared<FriendSummaryData>(i % 40, "town", false, i, 0, socialId));
        f.friendIds.push_back("f" + std::to_string(100000 + (n - 1 - i) - ((n - 1 - i) % 2)));
    }
    return f;
}

std::vector<std::size_t> QuadraticMerge(Summaries& summaries, const std::vector<std::string>& friendIds) {
    Summaries kept;
    for (auto& entry : summaries) {
        bool found = false;
        for (const auto& id : friendIds)
            if (id == entry->facebookId) found = true;
        if (found) kept.push_back(entry);
    }
    summaries = std::move(kept);
    std::vector<std::size_t> matched;
    for (const auto& entry : summaries) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < friendIds.size(); ++i)
            if (friendIds[i] == entry->facebookId) last = i;
        matched.push_back(last);
    }
    return matched;
}

void BM_FriendMerge_Quadratic(benchmark::State& state) {
    const Fixture source = Make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Summaries summaries = source.summaries;
        state.ResumeTiming();
        auto matched = QuadraticMerge(summaries, source.friendIds);
        benchmark::DoNotOptimize(matched.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_FriendMerge_Panel(benchmark::State& state) {
    const Fixture source = Make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Summaries summaries = source.summaries;
        state.ResumeTiming();
        auto matched = Fennmoor::hud_social::KeepFriendsOnly(summaries, source.friendIds);
        benchmark::DoNotOptimize(matched.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_FriendMerge_OneHashedPass(benchmark::State& state) {
    const Fixture source = Make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Summaries summaries = source.summaries;
        state.ResumeTiming();
        std::unordered_set<std::string> ids(source.friendIds.begin(), source.friendIds.end());
        std::size_t kept = 0;
        for (const auto& entry : summaries) kept += ids.count(entry->facebookId);
        benchmark::DoNotOptimize(kept);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_FriendMerge_Quadratic)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Complexity();
BENCHMARK(BM_FriendMerge_Panel)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Complexity();
BENCHMARK(BM_FriendMerge_OneHashedPass)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Complexity();

}  // namespace
