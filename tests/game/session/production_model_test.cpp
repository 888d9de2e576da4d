// The construction clock and the production model on the sample town.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Model = RulesSampleTest;

TEST_F(Model, TheConstructionClockFollowsTheLevelsConstructionTime) {
    // Shop level 0 takes 60 s, level 1 120 s, level 2 180 s.
    struct Case {
        const char* name;
        int level, previousLevel, startedAgo;
        bool underConstruction;
        int remaining, progress;
        bool active;
        int activeLevel;  // -1: not active
    } cases[] = {
        {"first build, 10 s in", 0, -1, 10, true, 50, 16, false, -1},
        {"first build, exactly done", 0, -1, 60, false, 0, 100, true, 0},
        {"upgrade to 2, 90 s in", 2, 1, 90, true, 90, 50, true, 1},
        {"finished long ago", 1, 0, 10000, false, -9880, 100, true, 1},
        {"start in the future", 0, -1, -30, true, 90, 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto building = Placed("tower", 0, 5, c.level, c.previousLevel, SampleNow - c.startedAgo, 0, SampleNow);
        EXPECT_EQ(session->IsBuildingUnderConstruction(*building), c.underConstruction);
        EXPECT_EQ(session->CanMoveBuilding(*building), !c.underConstruction);
        EXPECT_EQ(session->CanDemolishBuilding(*building), !c.underConstruction);
        EXPECT_EQ(session->GetBuildingConstructionTimeRemaining(*building), c.remaining);
        EXPECT_EQ(session->GetBuildingConstructionProgress(*building), c.progress);
        EXPECT_EQ(session->IsBuildingActive(*building), c.active);
        if (c.active) {
            EXPECT_EQ(session->GetActiveBuildingLevel(*building), c.activeLevel);
        } else {
            EXPECT_EQ(ErrorOf([&] { session->GetActiveBuildingLevel(*building); }),
                      "Building is not yet active so has no active level");
        }
    }
    // A class whose construction time is 0 is always complete.
    EXPECT_EQ(session->GetBuildingConstructionProgress(*Placed("park", 0, 6, 0, -1, SampleNow, 0, SampleNow)), 100);
}

TEST_F(Model, RebuildTimeAddsTheConstructionOfEveryLevelNotYetBuilt) {
    struct Case {
        int level, previousLevel, expected;
    } cases[] = {
        {2, 2, 50},             // nothing left to build: level 2's rebuild time
        {4, 2, 70 + 240 + 300},  // levels 3 and 4 still to build
        {1, -1, 40 + 60 + 120},  // never complete: every level up to 1
    };
    for (const auto& c : cases) {
        Profile::InventoryBuilding stored("tower");
        stored.level = c.level;
        stored.previousLevel = c.previousLevel;
        EXPECT_EQ(session->GetRebuildTime(stored), c.expected) << c.level << " from " << c.previousLevel;
    }
}

TEST_F(Model, CapacityAndRateGrowWithAffinityAndTheCityLevelBonus) {
    // Bakery (likes the mill) and mill (likes food, the bakery's class) each get 10 % once.
    EXPECT_EQ(session->GetJunctionAffinityBonus(At(0, 0)), 10);
    EXPECT_EQ(session->GetJunctionAffinityBonus(At(0, 1)), 10);
    EXPECT_EQ(session->GetBuildingCapacity(At(0, 0)), 220);
    EXPECT_EQ(session->GetBuildingProductionRate(At(0, 0)), 22);
    EXPECT_EQ(session->GetBuildingCapacity(At(0, 1)), 110);
    EXPECT_EQ(session->GetBuildingAffinityClass(At(0, 0)), "food");
    EXPECT_THAT(session->GetBuildingAffinityList(At(0, 1)), ElementsAre("food"));
    EXPECT_EQ(session->GetJunctionCapacity(0), 330);
    EXPECT_EQ(session->GetJunctionProductionRate(0), 33);

    // On junction 1 the city-level bonus of level 1 is 10 %; at level 2 it is 20 %.
    town->AddBuilding(Placed("mill", 1, 0, 0, -1, SampleNow - 1000, 0, SampleNow));
    EXPECT_EQ(session->GetBuildingCapacity(At(1, 0)), 110);
    town->IncrementCityLevel(2);
    EXPECT_EQ(session->GetBuildingCapacity(At(1, 0)), 120);

    // A building under its first construction holds and makes nothing; one being upgraded keeps
    // its previous level's values.
    At(0, 1).constructionStartTime = SampleNow - 10;
    EXPECT_EQ(session->GetBuildingCapacity(At(0, 1)), 0);
    EXPECT_EQ(session->GetBuildingProductionRate(At(0, 1)), 0);
    At(0, 0).level = 2;
    At(0, 0).previousLevel = 1;
    At(0, 0).constructionStartTime = SampleNow - 10;
    EXPECT_EQ(session->GetBuildingCapacity(At(0, 0)), 220);
}

TEST_F(Model, TheProducedDeltaFillsTowardsTheCapacity) {
    // A tower alone in its likes: capacity 100, rate 10, cycle 60.
    struct Case {
        const char* name;
        int reserve, elapsed, delta;
    } cases[] = {
        {"empty, 1000 s", 0, 1000, 100},
        {"nearly full", 95, 1000, 5},
        {"one cycle", 0, 60, 10},
        {"part of a cycle", 0, 59, 9},
        {"over full already", 130, 1000, 0},
        {"clock gone back", 0, -500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tower = Placed("tower", 0, 5, 0, -1, SampleNow - 5000, c.reserve, SampleNow - c.elapsed);
        town->AddBuilding(tower);
        EXPECT_EQ(session->GetBuildingCapacity(*tower), 100);
        EXPECT_EQ(session->GetBuildingProducedDelta(*tower), c.delta);
        EXPECT_EQ(session->GetBuildingProduced(*tower, false), c.reserve + c.delta);
        EXPECT_EQ(session->GetBuildingProduced(*tower, true), std::min(c.reserve + c.delta, 100));
        town->RemoveBuilding(tower);
    }
}

TEST_F(Model, ARateOfZeroMakesNothingAndDividesByNothing) {
    auto park = Placed("park", 0, 6, 0, -1, SampleNow - 100, 0, SampleNow - 100000);
    town->AddBuilding(park);
    EXPECT_EQ(session->GetBuildingProductionRate(*park), 0);
    EXPECT_EQ(session->GetBuildingProducedDelta(*park), 0);
    session->StoreBuildingReserve(*park);
    EXPECT_EQ(park->reserve, 0);
}

TEST_F(Model, BankingAddsTheDeltaAndRestartsTheClockButNeverWindsItBack) {
    auto tower = Placed("tower", 0, 5, 0, -1, SampleNow - 5000, 95, SampleNow - 1000);
    town->AddBuilding(tower);
    session->StoreBuildingReserve(*tower);
    EXPECT_EQ(tower->reserve, 100);
    EXPECT_EQ(tower->reserveCollectTime, SampleNow);
    EXPECT_EQ(session->GetBuildingProducedDelta(*tower), 0);

    // The clock goes back 500 s and returns: nothing is lost, nothing is counted twice.
    tower->reserve = 0;
    now = SampleNow - 500;
    session->StoreBuildingReserve(*tower);
    EXPECT_EQ(tower->reserve, 0);
    EXPECT_EQ(tower->reserveCollectTime, SampleNow);
    now = SampleNow + 60;
    EXPECT_EQ(session->GetBuildingProducedDelta(*tower), 10);
}

TEST_F(Model, JunctionTotalsAndPercentage) {
    now = SampleNow + 600;  // bakery makes 22 × 600 / 60 = 220, mill 11 × 600 / 60 = 110 (both full)
    EXPECT_EQ(session->GetJunctionProduced(0, false), 7 + 213 + 5 + 105);
    EXPECT_EQ(session->GetJunctionProduced(0, true), 330);
    EXPECT_EQ(session->GetJunctionProductionPercentage(0), 100);
    EXPECT_EQ(session->GetJunctionProductionPercentage(99, 0), 30);
    // A junction without buildings.
    EXPECT_EQ(session->GetJunctionCapacity(1), 0);
    EXPECT_EQ(session->GetJunctionProductionPercentage(1), 0);
    session->StoreJunctionBuildingReserve(0);
    EXPECT_EQ(At(0, 0).reserve, 220);
    EXPECT_EQ(At(0, 1).reserve, 110);
}

TEST_F(Model, DataErrorsFailInTheLookup) {
    auto unknown = Placed("castle", 0, 7, 0, -1, SampleNow, 0, SampleNow);
    EXPECT_THROW(session->IsBuildingUnderConstruction(*unknown), sys::KeyNotFoundException);
    town->IncrementCityLevel(4);  // fine: the bonus arrays have five entries
    EXPECT_EQ(session->GetBuildingCapacity(At(0, 1)), 110);
    auto beyond = Placed("mill", 5, 0, 0, -1, SampleNow - 1000, 0, SampleNow);
    EXPECT_THROW(session->GetBuildingCapacity(*beyond), sys::Exception);  // the list's own error
}

}  // namespace
}  // namespace Fennmoor::SessionTests
