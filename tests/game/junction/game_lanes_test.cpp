// The game's lanes: the spawn ramp, the level experiments, the cash van's lane, a forced vehicle
// waiting for room, and a full lane reported only for the player's road.
#include <algorithm>

#include "game/data/records/economy/DataStorageLevelExperiment.hpp"
#include "tests/game/junction/game_fixture.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

// Each expected band is the base interval of 1 to 3 shifted by 2 × (1 − elapsed / 60): at 0 the
// shift is 2 and gives 3 to 5, at 30 it is 1 and gives 2 to 4. From 60 on it stays at 0, so 90
// gives the same band as 60.
TEST(SpawnRamp, LaterIntervalsShrinkOverTheRampAndTheFirstIsShort) {
    struct Case {
        float elapsed, low, high;
    };
    auto random = std::make_shared<sys::RandomGenerator>(3);
    VehicleSpawnTimerVarloLaneStyle timer(1.0f, 3.0f, 60.0f, 2.0f, random);
    for (const Case& c :
         std::vector<Case>{{0.0f, 3.0f, 5.0f}, {30.0f, 2.0f, 4.0f}, {60.0f, 1.0f, 3.0f}, {90.0f, 1.0f, 3.0f}}) {
        SCOPED_TRACE(c.elapsed);
        timer.timeSinceSpawnTimerFirstSet = c.elapsed;
        // Both start far outside the possible range, so the first draw replaces them.
        float lowest = 100.0f, highest = -100.0f;
        for (int i = 0; i < 2000; ++i) {
            timer.SetTimerForNextSpawn(false);
            lowest = std::min(lowest, timer.nextSpawnTimer);
            highest = std::max(highest, timer.nextSpawnTimer);
        }
        EXPECT_GE(lowest, c.low);
        EXPECT_LE(highest, c.high);
        // The bounds alone would accept a timer stuck at one value. These two lines require the
        // draws to come within 0.05 of each end, which 2000 draws over a band 2 wide practically
        // always do.
        EXPECT_LT(lowest, c.low + 0.05f);
        EXPECT_GT(highest, c.high - 0.05f);
    }
    float longestFirst = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        // The true argument asks for the first interval, which has a range of its own, at most
        // 0.5, whatever the ramp says.
        timer.SetTimerForNextSpawn(true);
        longestFirst = std::max(longestFirst, timer.nextSpawnTimer);
    }
    EXPECT_LE(longestFirst, 0.5f);
    EXPECT_GT(longestFirst, 0.45f);
}

// A ramp time of 0 would mean a division by zero and a negative one a ramp running backwards. Both
// must give no extra time, so the plain 1 to 3 interval applies at once.
TEST(SpawnRamp, ATimeToMaximumOfZeroOrLessMeansNoRamp) {
    for (float time : {0.0f, -5.0f}) {
        VehicleSpawnTimerVarloLaneStyle timer(1.0f, 3.0f, time, 2.0f, std::make_shared<sys::RandomGenerator>(1));
        timer.timeSinceSpawnTimerFirstSet = 10.0f;
        EXPECT_EQ(timer.DiffRamp(), 0.0f);
        timer.SetTimerForNextSpawn(false);
        EXPECT_GE(timer.nextSpawnTimer, 1.0f);
        EXPECT_LE(timer.nextSpawnTimer, 3.0f);
    }
}

// Both level limits are inclusive and the order of rows decides. For level 2 the 3 to 5 row is
// passed over and the 1 to 2 row gives 1.5 before the 0 to 9 row is reached. For level 4 the first
// row already matches and gives 9.
TEST(SpawnRamp, TheFirstLevelExperimentRowOfTheLevelCounts) {
    Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageLevelExperiment>> rows;
    auto row = [&](const char* value, int low, int high, float multiplier) {
        auto r = std::make_shared<DataStorageLevelExperiment>();
        r->value = value;
        r->minimumLevel = low;
        r->maximumLevel = high;
        r->multiplier = multiplier;
        rows.Add(r);
    };
    row("topspeed", 3, 5, 9.0f);  // outside level 2
    row("playerminspawntime", 0, 4, 0.5f);
    row("topspeed", 1, 2, 1.5f);
    row("topspeed", 0, 9, 2.0f);  // a later match
    EXPECT_EQ(VehiclePoolManagerGame::ExperimentMultiplier(rows, 2, "topspeed"), 1.5f);
    EXPECT_EQ(VehiclePoolManagerGame::ExperimentMultiplier(rows, 4, "topspeed"), 9.0f);
    // With no row for the name the multiplier is 1, which leaves the tuning value unchanged.
    EXPECT_EQ(VehiclePoolManagerGame::ExperimentMultiplier(rows, 2, "enemyminspawntime"), 1.0f);
}

// Gives the lane tests a suite name of their own on top of the shared fixture.
class GameLanesTest : public GameRulesTest {};

TEST_F(GameLanesTest, TheCashVanGoesToAnyLaneButTheLast) {
    struct Case {
        int lanes;
        std::vector<int> expectedShare;  // per lane, out of 100
    };
    for (const Case& c : std::vector<Case>{{3, {50, 50, 0}}, {2, {100, 0}}, {1, {100}}}) {
        SCOPED_TRACE(c.lanes);
        // Starts over for each lane count, so the roads of the case before are gone when the next
        // ones are built.
        SetUp();
        MakeTemplates({"compact"});
        Build({c.lanes, 0});
        sys::RandomGenerator random(11);
        std::vector<int> picks(static_cast<std::size_t>(c.lanes), 0);
        const auto lanes = Lanes(true);
        for (int i = 0; i < 3000; ++i) {
            // Only marks a lane. No timer runs before the flags are read, so nothing spawns and
            // the missing "cashvan" template does not matter.
            Road(true)->ForceRandomLaneToSpawnVehicle("cashvan", random);
            for (std::size_t l = 0; l < lanes.size(); ++l) {
                if (lanes[l]->forceVehicleSpawn) ++picks[l];
                // Cleared after each draw, or a lane picked once would be counted again in later
                // rounds.
                lanes[l]->forceVehicleSpawn = false;
            }
        }
        for (std::size_t l = 0; l < picks.size(); ++l)
            EXPECT_NEAR(picks[l] / 30.0, c.expectedShare[l], 4.0) << "lane " << l;
    }
}

TEST_F(GameLanesTest, AForcedVehicleWaitsForRoomAndOtherExpiriesSpawnNothing) {
    MakeTemplates({"compact", "cashvan"});
    Build({1, 0});
    GameLaneController* lane = Lanes(true)[0];
    // A standing vehicle with its front 3 units along leaves no room behind it for another one.
    VehicleMiniGame* blocker = Place(lane, 3.0f, 0.0f);
    lane->ForceSpawnVehicle("cashvan");
    // Each call passes 10 seconds, longer than the longest interval of 5 that this tuning allows,
    // so the timer runs out each time. The lane must keep the request and must not spawn an
    // ordinary vehicle in its place.
    for (int i = 0; i < 3; ++i) lane->spawnTimer->UpdateTimer(10.0f);
    EXPECT_TRUE(lane->forceVehicleSpawn);
    EXPECT_EQ(lane->lastSpawnedVehicle.get(), blocker);
    // Moves the blocker to the middle of the route, 30 units along, which frees the start. The
    // next expiry can then serve the waiting request.
    blocker->GameDrive()->SetFractionAlongRoute(0.5f);
    blocker->GameDrive()->UpdateVehicleTransform();
    lane->spawnTimer->UpdateTimer(10.0f);
    ASSERT_NE(lane->lastSpawnedVehicle.get(), blocker);
    EXPECT_EQ(lane->lastSpawnedVehicle->VehicleId, "cashvan");
    // The request is used up by the spawn, so the van does not come twice.
    EXPECT_FALSE(lane->forceVehicleSpawn);
    auto* van = dynamic_cast<VehicleMiniGame*>(lane->lastSpawnedVehicle.get());
    ASSERT_NE(van, nullptr);
    EXPECT_TRUE(van->IsInPlayerLane);
    EXPECT_EQ(van->LaneId, 0);
}

TEST_F(GameLanesTest, OnlyThePlayersRoadReportsAFullLaneAndNotOnceItIsDisabled) {
    MakeTemplates({"compact"});
    Build({1, 1});
    // Makes a lane count as full: a stopping vehicle right at the start while the spawn timer runs
    // out.
    auto fill = [&](GameLaneController* lane) {
        VehicleMiniGame* v = Place(lane, 2.5f, 0.0f);
        v->GameDrive()->driveState = VehicleDrive::DriveState::stopping;
        lane->spawnTimer->UpdateTimer(10.0f);
    };
    // The crossing lane goes first, while the log holds no "LaneFull" yet, so that its silence can
    // be checked.
    fill(Lanes(false)[0]);
    EXPECT_FALSE(recorder.Has("LaneFull"));
    fill(Lanes(true)[0]);
    EXPECT_EQ(recorder.Count("LaneFull"), 1);
    initialiser->roads->DisablePlayerRoad();
    EXPECT_FALSE(Lanes(true)[0]->spawnVehicles);
    // Switching spawning on for the roads again must not bring back the report from the disabled
    // player road: the count stays at 1 after another expiry.
    initialiser->roads->EnableSpawnVehicles(true);
    Lanes(true)[0]->spawnTimer->UpdateTimer(10.0f);
    EXPECT_EQ(recorder.Count("LaneFull"), 1);
}

TEST_F(GameLanesTest, EachLaneStartsWithOneVehicleAtItsRedLightAndTheRampOfItsRoad) {
    MakeTemplates({"compact"});
    Build({2, 1});
    // The player's light is set to stop and the crossing one to go before traffic starts, so both
    // starting positions are covered in one run.
    Light(true)->SetToGo(false);
    Light(false)->SetToGo(true);
    initialiser->roads->StartTrafficAtLights();
    for (GameLaneController* lane : Lanes(true)) {
        auto* v = dynamic_cast<VehicleMiniGame*>(lane->lastSpawnedVehicle.get());
        ASSERT_NE(v, nullptr);
        // The front position is a fraction of the route; times the length of 60 it must land on
        // the player's stop point at 24.
        EXPECT_NEAR(v->GameDrive()->VehicleFrontPosition() * lane->vehicleRoute->RouteLength(), 24.0f, 1e-3f);
        auto* timer = dynamic_cast<VehicleSpawnTimerVarloLaneStyle*>(lane->spawnTimer.get());
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->enemyTimeToMaxDifficulty, 60.0f);
    }
    // The crossing light is at go: its vehicle waits at the start, nowhere past the route.
    auto* crossing = Lanes(false)[0]->lastSpawnedVehicle.get();
    ASSERT_NE(crossing, nullptr);
    // Catches a position that became infinite or not a number.
    EXPECT_TRUE(std::isfinite(crossing->transform().position().x));
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// Spawn timers run on frame time: the first frame after a long pause of the application is
// capped at the longest frame, so the timers and the ramp's clock move by that much only (no burst
// of vehicles, no jump in difficulty); a pause longer than the game's time-out restarts the game.
TEST_F(GameLanesTest, TheFrameAfterALongPauseMovesTheSpawnTimersByTheLongestFrameOnly) {
    MakeTemplates({"compact"});
    Build({2, 1});
    initialiser->roads->StartTraffic();
    // One frame with traffic running, so the clocks read below belong to started timers.
    Step();
    struct Before {
        VehicleSpawnTimer* timer;
        float sinceFirstSet;
    };
    std::vector<Before> before;
    for (bool player : {true, false})
        for (GameLaneController* lane : Lanes(player)) before.push_back({lane->spawnTimer.get(), lane->spawnTimer->timeSinceSpawnTimerFirstSet});
    engine::Runtime::Current().SetPaused(true);
    engine::Runtime::Current().SetPaused(false);
    // A single frame that claims to have lasted 600 seconds.
    driver.Step(600.0);
    const auto longest = static_cast<float>(engine::Time::maximumDeltaTime());
    // Makes the comparison meaningful: with a large cap, a clock that jumped too far could not be
    // told from a capped one.
    ASSERT_LT(longest, 1.0f);
    for (const Before& b : before) EXPECT_NEAR(b.timer->timeSinceSpawnTimerFirstSet, b.sinceFirstSet + longest, 1e-4f);
}

TEST_F(GameLanesTest, TheCacheHoldsTheOneCashVanAndRegistersEveryDamage) {
    MakeTemplates({"compact", "cashvan"});
    auto* pool = initialiser->pool;
    // "compact" is the only weighted type, so the four cached vehicles and the later random pick
    // are of that type. The cash van gets no weight and enters the cache only through
    // cachedCashVanVehicle.
    pool->AddVehicleWeighting("compact", 1);
    pool->EstablishVehicleSpawnProbabilities();
    Vehicle* van = pool->InstantiateVehicle("cashvan", 0);
    // Left inactive, because the pool hands out vehicles that are not in use, and the check
    // further down expects this very object back.
    van->ActivateVehicle(false);
    pool->cachedCashVanVehicle = van;
    pool->CacheVehicles(4);
    // Stops on a wrong count, since the next line reads element 0.
    ASSERT_EQ(pool->cachedVehicles["cashvan"].size(), 1u);
    EXPECT_EQ(pool->cachedVehicles["cashvan"][0].get(), van);
    EXPECT_EQ(pool->cachedVehicles["compact"].size(), 4u);
    for (const auto& [id, list] : pool->cachedVehicles)
        for (const auto& v : list)
            EXPECT_EQ(dynamic_cast<VehicleMiniGame*>(v.get())->VehicleDamage()->Manager(), pool) << id;
    // The inactive van is what the pool hands out for the forced id.
    EXPECT_EQ(pool->GetVehicle("cashvan"), van);
    // Handed out after a loss: outside the rules.
    pool->ApplyOutsideOfNormalGameRulesToSpawnedVehicles();
    auto* late = dynamic_cast<VehicleMiniGame*>(pool->GetRandomVehicle());
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->dontTriggerPassedJunctionNotification);
    EXPECT_TRUE(late->GameDrive()->raycastForObstacles);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
