// The weighted vehicle pool: ranges, advance counts, picks and vehicles made on demand.
#include <map>

#include "tests/game/junction/junction_fixture.hpp"

namespace Fennmoor::JunctionTests {
namespace {

using PoolTest = JunctionTest;

// Checks how the pool turns weights into inclusive number ranges, how many vehicles of each type
// it makes in advance, and how often each type is picked. The flow is weights first, then ranges,
// then cached vehicles, then GetVehicle, which hands out an idle vehicle or makes another. The
// table cases run through one shared pool, while the later tests cover the limits: no weights, no
// model, all vehicles busy. The last test checks the managers' midnight arithmetic.
TEST_F(PoolTest, WeightsGiveRangesAdvanceCountsAndPicks) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> weights;
        std::map<std::string, int> made;
        std::map<std::string, double> pickShare;
    };
    const Case cases[] = {
        // Ranges compact 0-3, van 4-5; r from 0-4: 4 to 1.
        {"compact 3 then van 1", {{"compact", 3}, {"van", 1}}, {{"compact", 75}, {"van", 25}}, {{"compact", 0.8}, {"van", 0.2}}},
        {"one id weighted twice adds up", {{"compact", 1}, {"van", 1}, {"compact", 2}}, {{"compact", 75}, {"van", 25}},
         {{"compact", 0.8}, {"van", 0.2}}},
        // Counts are taken upwards: 34 each, 102 in all; the last type has one chance fewer.
        {"three equal weights", {{"a", 1}, {"b", 1}, {"c", 1}}, {{"a", 34}, {"b", 34}, {"c", 34}},
         {{"a", 0.4}, {"b", 0.4}, {"c", 0.2}}},
        // A weight of 0 not last still has its one chance (zero 0-0, van 1-3, r from 0-2); none
        // is made in advance.
        {"weight 0 before the last", {{"zero", 0}, {"van", 2}}, {{"zero", 0}, {"van", 100}}, {{"zero", 1.0 / 3}, {"van", 2.0 / 3}}},
        {"a single type of weight 0", {{"compact", 0}}, {{"compact", 0}}, {{"compact", 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* pool = initialiser->pool;
        // The pool is shared by all cases, so weights and models are emptied first. Nothing may
        // carry over: compact is expected 75 times in the first two cases and 0 times in the last.
        pool->availableVehiclesWithWeighting.reset();
        pool->vehicleModelObjects.clear();
        std::vector<std::string> types;
        for (const auto& [id, w] : c.weights) {
            pool->AddVehicleWeighting(id, w);
            types.push_back(id);
        }
        MakeTemplates(types);
        pool->EstablishVehicleSpawnProbabilities();
        // One range per distinct id: the second case adds three weightings but expects two ranges.
        ASSERT_EQ(pool->vehicleSpawnProbabilities.size(), c.made.size());
        pool->CacheVehicles(100);
        for (const auto& [id, count] : c.made) EXPECT_EQ(pool->cachedVehicles[id].size(), static_cast<std::size_t>(count)) << id;
        std::map<std::string, int> picks;
        for (int i = 0; i < 10000; ++i) ++picks[pool->GetRandomWeightedVehicleId()];
        // With 10000 picks the standard deviation of a share is at most 0.005, so 0.02 leaves four
        // deviations of room for chance.
        for (const auto& [id, share] : c.pickShare) EXPECT_NEAR(picks[id] / 10000.0, share, 0.02) << id;
    }
}

TEST_F(PoolTest, CompactRangesTileWithoutGaps) {
    auto* pool = initialiser->pool;
    pool->AddVehicleWeighting("compact", 3);
    pool->AddVehicleWeighting("van", 1);
    pool->EstablishVehicleSpawnProbabilities();
    ASSERT_EQ(pool->vehicleSpawnProbabilities.size(), 2u);
    EXPECT_EQ(pool->vehicleSpawnProbabilities[0].lowerProbabilityRange, 0);
    // A range includes both ends and so covers weight + 1 numbers: weight 3 gives 0 to 3, and the
    // next range starts one higher, at 4.
    EXPECT_EQ(pool->vehicleSpawnProbabilities[0].upperProbabilityRange, 3);
    EXPECT_EQ(pool->vehicleSpawnProbabilities[1].lowerProbabilityRange, 4);
    EXPECT_EQ(pool->vehicleSpawnProbabilities[1].upperProbabilityRange, 5);
}

TEST_F(PoolTest, NoRangesPickCompactAndAMissingModelNamesItsKey) {
    auto* pool = initialiser->pool;
    // Without weights the pick falls back to "compact", even before any model exists.
    EXPECT_EQ(pool->GetRandomWeightedVehicleId(), "compact");
    MakeTemplates({"compact"});
    try {
        // Only compact has a template, so making a van must throw. FAIL catches the case where the
        // call returns normally.
        pool->GetVehicle("van");
        FAIL() << "no model for van";
    } catch (const sys::KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("Key name: 'van'"), std::string::npos);
    }
}

TEST_F(PoolTest, WithEveryVehicleBusyGetVehicleMakesOneMoreWithTheNextSuffix) {
    auto* pool = initialiser->pool;
    pool->AddVehicleWeighting("compact", 1);
    MakeTemplates({"compact"});
    pool->CacheVehicles(2);
    Vehicle* first = pool->GetVehicle("compact");
    EXPECT_EQ(first->sceneObject().name(), "compact0");
    // Activating is what makes a vehicle busy. Both cached ones, compact0 and compact1, are
    // activated before the third request.
    first->ActivateVehicle(true);
    pool->GetVehicle("compact")->ActivateVehicle(true);
    Vehicle* third = pool->GetVehicle("compact");
    EXPECT_EQ(third->sceneObject().name(), "compact2");
    // A vehicle made on demand is handed over inactive like a cached one; activating it is left to
    // the caller.
    EXPECT_FALSE(third->IsVehicleActive());
    EXPECT_EQ(third->VehicleId, "compact");
}

// The game's managers' next UTC midnight: strictly after the time, also from a midnight itself.
TEST_F(PoolTest, TheNextMidnightIsStrictlyAfterTheTime) {
    // 86400 is itself a midnight and must give the following one, 172800. The -1 case needs
    // rounding down: integer division truncates -1 / 86400 to 0, and adding a day would then give
    // 86400 instead of 0.
    for (const auto& [time, midnight] : {std::pair<std::int64_t, std::int64_t>{0, 86400}, {86399, 86400}, {86400, 172800},
                                         {1'700'000'000, 1'700'006'400}, {-1, 0}}) {
        EXPECT_EQ(CommonManager::MidnightAfter(time), midnight) << time;
    }
    EXPECT_EQ(initialiser->pool->TimingManager(), nullptr);  // the test's scene has none
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
