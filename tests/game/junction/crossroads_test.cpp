// The crossroads fixture: queues at a red light, room at the lane start, the lane-full event, and
// the same pose hash from the same seed.
#include "tests/game/junction/junction_fixture.hpp"

namespace Fennmoor::JunctionTests {
namespace {

using CrossroadsTest = JunctionTest;

TEST_F(CrossroadsTest, VehiclesQueueAtTheRedLightKeepingTheirGap) {
    initialiser->pool->AddVehicleWeighting("compact", 1);
    MakeTemplates({"compact"});
    initialiser->pool->CacheVehicles(20);
    Crossroads road;
    road.minSpawn = road.maxSpawn = 1.5f;
    Build(road);
    initialiser->roads->StartTraffic();
    Step(1500);
    std::vector<float> fronts, rears;
    for (const auto& vehicle : initialiser->pool->cachedVehicles["compact"]) {
        if (!vehicle->IsVehicleActive()) continue;
        auto* drive = dynamic_cast<VehicleStraightLine*>(vehicle.get())->StraightLineDrive();
        EXPECT_EQ(drive->CurrentSpeed, 0.0f);
        fronts.push_back(drive->VehicleFrontPosition());
        rears.push_back(drive->VehicleRearPosition());
    }
    ASSERT_GE(fronts.size(), 3u);
    std::sort(fronts.rbegin(), fronts.rend());
    std::sort(rears.rbegin(), rears.rend());
    EXPECT_FLOAT_EQ(fronts[0], 0.5f);
    for (std::size_t i = 1; i < fronts.size(); ++i) EXPECT_NEAR(rears[i - 1] - fronts[i], 1.0f / 50.0f, 1e-5f);
    EXPECT_GT(Lanes().front()->laneFullCount, 0);
}

TEST_F(CrossroadsTest, ARearExactlyTheRequiredSpaceOutIsNoRoom) {
    initialiser->pool->AddVehicleWeighting("compact", 1);
    MakeTemplates({"compact"});
    Build(Crossroads{});
    TestLane* lane = Lanes().front();
    lane->SpawnVehicle(std::string("compact"));
    auto* drive = dynamic_cast<VehicleStraightLine*>(lane->lastSpawnedVehicle.get())->StraightLineDrive();
    // Rear = centre - 2; required space 2: a centre at 4 puts the rear 2 out.
    for (const auto& [centre, room] : {std::pair{4.0f, false}, std::pair{4.01f, true}, std::pair{3.5f, false}}) {
        drive->SetFractionAlongRoute(centre / 50.0f);
        drive->UpdateVehicleTransform();
        EXPECT_EQ(lane->HasRoomToSpawn(), room) << centre;
    }
}

// Lane-full only while the last vehicle brakes or stands: an accelerating one without room
// raises nothing.
TEST_F(CrossroadsTest, LaneFullOnlyWhileTheLastVehicleBrakesOrStands) {
    initialiser->pool->AddVehicleWeighting("compact", 1);
    MakeTemplates({"compact"});
    Crossroads road;
    road.minSpawn = road.maxSpawn = 0.1f;
    Build(road);
    TestLane* lane = Lanes().front();
    lane->SpawnVehicle(std::string("compact"));
    lane->StartTraffic();
    Step(4);  // expiries while the new vehicle accelerates off the start, too close for room
    EXPECT_EQ(lane->laneFullCount, 0);
    auto* drive = dynamic_cast<VehicleStraightLine*>(lane->lastSpawnedVehicle.get())->StraightLineDrive();
    drive->SetToBrake();
    drive->DriveModeEnabled = false;  // hold it braking near the start
    Step(6);
    EXPECT_GT(lane->laneFullCount, 0);
}

TEST_F(CrossroadsTest, InactiveLanesAreNeverSwitchedOn) {
    MakeTemplates({"compact"});
    Crossroads road;
    road.playerLanes = 2;
    Build(road);
    auto lanes = Lanes();
    lanes[1]->SetEnabled(false);
    initialiser->roads->EnableSpawnVehicles(true);
    EXPECT_TRUE(lanes[0]->spawnVehicles);
    EXPECT_FALSE(lanes[1]->spawnVehicles);
}

// Two player lanes and two crossing lanes, spawn intervals and the player's light drawn from one
// seeded stream: the same seed gives the same poses after 3,000 frames.

class DeterminismTest : public JunctionTest {
public:
    std::uint64_t Run(std::uint32_t seed) {
        Draws() = std::make_shared<sys::RandomGenerator>(seed);
        initialiser->pool->SetRandom(Draws());
        initialiser->pool->availableVehiclesWithWeighting.reset();
        initialiser->pool->AddVehicleWeighting("compact", 3);
        initialiser->pool->AddVehicleWeighting("van", 1);
        MakeTemplates({"compact"}, 4.0f);
        MakeTemplates({"van"}, 6.0f);
        initialiser->pool->vehicleModelObjects.erase("none");
        initialiser->pool->EstablishVehicleSpawnProbabilities();
        initialiser->pool->CacheVehicles(40);
        Crossroads road;
        road.playerLanes = 2;
        road.crossingLanes = 2;
        road.minSpawn = 0.8f;
        road.maxSpawn = 2.5f;
        Build(road);
        initialiser->roads->StartTraffic();
        for (int frame = 0; frame < 3000; ++frame) {
            if (frame % 50 == 0 && Draws()->Range(0, 3) == 0) PlayerLight()->ToggleState();
            Step();
        }
        return PoseHash();
    }
};

TEST_F(DeterminismTest, TheSameSeedGivesTheSamePoseHashAfter3000Frames) {
    const std::uint64_t first = Run(7);
    RecordProperty("poseHash", std::to_string(first));
    // The same in the dev and the release builds (no contraction, no fast maths); a change of the
    // drive or of the fixture changes it.
    EXPECT_EQ(first, 12892972736150077580ull);
    TearDown();
    SetUp();
    EXPECT_EQ(Run(7), first);
    TearDown();
    SetUp();
    EXPECT_NE(Run(8), first);
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
