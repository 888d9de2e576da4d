// The drive model on a one-lane fixture: route set-up figures, stops at red lights, starts after
// green, the events per standstill and braking episode, and routes of no length.
#include <cmath>

#include "engine/physics/rigidbody.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "tests/game/junction/junction_fixture.hpp"

ENGINE_REGISTER_COMPONENT(Fennmoor::JunctionTests::TestLane)
ENGINE_REGISTER_COMPONENT(Fennmoor::JunctionTests::TestRoad)

namespace Fennmoor::JunctionTests {
namespace {

class DriveTest : public JunctionTest {
protected:
    // One lane of length 50 with the player's light (red) halfway; a vehicle spawned on it.
    VehicleStraightLine* SpawnOne(float lightAt = 25.0f, float length = 50.0f) {
        MakeTemplates({"compact"});
        Crossroads road;
        road.lightAt = lightAt;
        road.length = length;
        Build(road);
        lane = Lanes().front();
        lane->SpawnVehicle(std::string("compact"));
        auto* vehicle = dynamic_cast<VehicleStraightLine*>(lane->lastSpawnedVehicle.get());
        drive = vehicle->StraightLineDrive();
        drive->StartedToAccelerateEvent.Subscribe([this] { ++accelerated; });
        drive->StartedToBrakeEvent.Subscribe([this] { ++braked; });
        return vehicle;
    }

    TestLane* lane = nullptr;
    VehicleDriveStraightLine* drive = nullptr;
    int accelerated = 0;
    int braked = 0;
};

TEST_F(DriveTest, RouteSetUpGivesTheFiguresOfTheDataInRouteFractions) {
    SpawnOne();
    EXPECT_FLOAT_EQ(drive->TopSpeed(), 0.2f);
    EXPECT_FLOAT_EQ(drive->accelerationSpeed, 0.1f);
    EXPECT_FLOAT_EQ(drive->brakeTimeToComeToHaltFromTopSpeed, 2.75f);
    EXPECT_NEAR(drive->brakeSpeed, 0.2f / 2.75f, 1e-6f);
    EXPECT_FLOAT_EQ(drive->maxBrakeDistance, 0.275f);
    EXPECT_FLOAT_EQ(drive->vehiclePositionToFrontLengthAsFractionOfRoute, 0.04f);
    EXPECT_FLOAT_EQ(drive->vehiclePositionToRearLengthAsFractionOfRoute, -0.04f);
    EXPECT_FLOAT_EQ(drive->minDistanceFromOtherVehicle, 1.0f / 50.0f);
}

// Frame by frame: what the drive does from the spawn to the light, while it is red, and after it
// turns green. Braking events come once per episode of frames in the stopping state; the
// acceleration event once per start from standstill, at half the top speed.
TEST_F(DriveTest, StopsAtARedLightAndStartsTheFrameAfterGreen) {
    SpawnOne();
    int episodes = 0;
    auto previous = drive->CurrentDriveState();
    auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            if (drive->CurrentDriveState() == VehicleDrive::DriveState::stopping && previous != VehicleDrive::DriveState::stopping)
                ++episodes;
            previous = drive->CurrentDriveState();
            ASSERT_FALSE(std::isnan(drive->fractionAlongRoute));
        }
    };
    struct Case {
        const char* what;
        int frames;
        bool turnGreenBefore;
        float minFront, maxFront;
        bool standing;
        int accelerateEvents;
    };
    const Case cases[] = {
        {"below half the top speed", 45, false, 0.0f, 0.45f, false, 0},
        {"past half the top speed", 10, false, 0.0f, 0.45f, false, 1},
        {"braking to the stop point and standing on it", 400, false, 0.5f, 0.5f, true, 1},
        {"standing while the light stays red", 100, false, 0.5f, 0.5f, true, 1},
        {"one frame after green it moves", 2, true, 0.5f, 0.52f, false, 1},
        {"half the top speed once more", 60, false, 0.5f, 1.1f, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.turnGreenBefore) PlayerLight()->SetToGo(true);
        steps(c.frames);
        const float front = drive->VehicleFrontPosition();
        EXPECT_GE(front, c.minFront - 1e-6f);
        EXPECT_LE(front, c.maxFront + 1e-6f);
        EXPECT_EQ(drive->CurrentSpeed == 0.0f, c.standing);
        EXPECT_EQ(accelerated, c.accelerateEvents);
        EXPECT_EQ(braked, episodes);
    }
    EXPECT_GE(episodes, 1);
}

TEST_F(DriveTest, AStandingVehicleStaysStandingWhileRed) {
    SpawnOne();
    Step(400);
    ASSERT_EQ(drive->CurrentSpeed, 0.0f);
    const int brakes = braked;
    for (int i = 0; i < 50; ++i) {
        Step();
        EXPECT_EQ(drive->CurrentSpeed, 0.0f);
        EXPECT_FLOAT_EQ(drive->VehicleFrontPosition(), 0.5f);
    }
    EXPECT_EQ(braked, brakes);  // one long episode
}

TEST_F(DriveTest, WithNothingAheadTheVehicleReachesTopSpeedAndLeavesAtTheEnd) {
    auto* vehicle = SpawnOne(-1.0f);
    Step(150);  // 3 s: top speed after 2 s
    EXPECT_FLOAT_EQ(drive->CurrentSpeed, drive->TopSpeed());
    EXPECT_EQ(braked, 0);
    Step(300);
    EXPECT_FALSE(vehicle->IsVehicleActive());
    EXPECT_FALSE(lane->lastSpawnedVehicle);
}

TEST_F(DriveTest, AFollowerStopsBehindAStandingVehicleAndStartsWhenItMoves) {
    SpawnOne();
    Step(400);  // the first stands at the light
    Tuning().spawnVehicleRequiredWorldSpace = 0.0f;
    lane->SpawnVehicle(std::string("compact"));
    auto* follower = dynamic_cast<VehicleStraightLine*>(lane->lastSpawnedVehicle.get());
    Step(400);
    auto* second = follower->StraightLineDrive();
    EXPECT_EQ(second->CurrentSpeed, 0.0f);
    // Front of the follower = rear of the leader less the gap: 0.5 - 0.08 - 0.02.
    EXPECT_NEAR(second->VehicleFrontPosition(), 0.4f, 1e-5f);
    PlayerLight()->SetToGo(true);
    Step(2);
    EXPECT_GT(drive->CurrentSpeed, 0.0f);
    Step(1);
    EXPECT_GT(second->CurrentSpeed, 0.0f);
}

TEST_F(DriveTest, AFollowerDropsADeactivatedLeaderAndDrivesOn) {
    auto* leader = SpawnOne();
    Step(400);
    lane->SpawnVehicle(std::string("compact"));
    auto* follower = dynamic_cast<VehicleStraightLine*>(lane->lastSpawnedVehicle.get());
    Step(200);
    leader->ActivateVehicle(false);
    Step(1);
    EXPECT_EQ(follower->StraightLineDrive()->vehicleInFront, nullptr);
}

// A follower reads its leader's drive state directly while linked: a leader destroyed leaves it
// driving on (the sanitiser build sees any read of the gone drive's memory).
TEST_F(DriveTest, AFollowerOutlivesADestroyedLeader) {
    auto* leader = SpawnOne();
    Step(400);  // the first stands at the light
    Tuning().spawnVehicleRequiredWorldSpace = 0.0f;
    lane->SpawnVehicle(std::string("compact"));
    auto* follower = dynamic_cast<VehicleStraightLine*>(lane->lastSpawnedVehicle.get())->StraightLineDrive();
    Step(400);
    ASSERT_NEAR(follower->VehicleFrontPosition(), 0.4f, 1e-5f);
    drive = nullptr;
    engine::Destroy(&leader->sceneObject());
    Step(2);
    EXPECT_EQ(follower->vehicleInFront, nullptr);
    // On to the light's stop point.
    Step(400);
    EXPECT_NEAR(follower->VehicleFrontPosition(), 0.5f, 1e-5f);
}

// A route of no length would give infinite fractions: the vehicle is placed on it, no value is
// NaN, and the route ends at the first step.
TEST_F(DriveTest, ARouteOfNoLengthEndsAtOnceWithoutNaN) {
    auto* vehicle = SpawnOne(-1.0f, 0.0f);
    for (float v : {drive->TopSpeed(), drive->accelerationSpeed, drive->maxBrakeDistance,
                    drive->vehiclePositionToFrontLengthAsFractionOfRoute, drive->minDistanceFromOtherVehicle}) {
        EXPECT_TRUE(std::isfinite(v));
    }
    Step(1);
    const sys::Vector3 p = vehicle->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_FALSE(vehicle->IsVehicleActive());
    EXPECT_EQ(Lanes().front()->lastSpawnedVehicle.get(), nullptr);
}

TEST_F(DriveTest, ResetKeepsTheDriveStateAndTheVehicleSettlesInOneStep) {
    SpawnOne();
    Step(400);
    ASSERT_EQ(drive->CurrentDriveState(), VehicleDrive::DriveState::stopping);
    drive->Reset();
    EXPECT_EQ(drive->CurrentDriveState(), VehicleDrive::DriveState::stopping);
    EXPECT_EQ(drive->fractionAlongRoute, 0.0f);
    drive->EnableDrive(true);
    Step(1);
    EXPECT_EQ(drive->CurrentDriveState(), VehicleDrive::DriveState::accelerating);
}

// On a simulated body the route end takes the body's speed into the spline animation.
TEST_F(DriveTest, TheEndOfRouteSplineMovesTheVehicleAndThenFreesIt) {
    auto* vehicle = SpawnOne(-1.0f);
    using Node = Quorvale::Maths::HermiteSpline3Node;
    std::vector<std::shared_ptr<Node>> nodes{std::make_shared<Node>(sys::Vector3{0, 0, 50}, sys::Vector3{0, 0, 1}, 0.0f),
                                             std::make_shared<Node>(sys::Vector3{10, 0, 60}, sys::Vector3{1, 0, 0}, 1.0f)};
    vehicle->SetEndOfRouteSpline(Quorvale::Maths::HermiteSpline3::FromStoredData(nodes, 14.142f));
    for (int i = 0; i < 1000 && drive->DriveModeEnabled; ++i) Step();
    Step(10);
    EXPECT_TRUE(vehicle->IsVehicleActive());
    EXPECT_FALSE(drive->DriveModeEnabled);
    EXPECT_GT(vehicle->transform().position().x, 0.0f);
    Step(200);
    EXPECT_FALSE(vehicle->IsVehicleActive());
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
