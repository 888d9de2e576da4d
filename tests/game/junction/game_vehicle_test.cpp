// Game vehicles on the crossroads: which touches end the game, near misses and their reuse, the
// non-stop record, skids, and vehicles after a crash stopping short of the wreck.
#include <cstring>

#include "tests/game/junction/game_fixture.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

// The crossing lane runs along x at z = 30; the player's light stops fronts at z = 29.5, so a
// vehicle waiting there touches crossing traffic without having passed its light.
constexpr float kLight = 29.5f;

// Counts what the physics reported to an object, whatever the game made of it.
class TouchCounter final : public engine::ComponentT<TouchCounter>, public engine::ICollisionHandler {
public:
    // Sits beside the vehicle's own handler and counts every contact that physics delivers. A case
    // expecting no crash can thus prove that the vehicles did meet, and that the game chose to
    // ignore it.
    void OnCollisionEnter(const engine::Collision&) override { ++touches; }
    static void Describe(sys::TypeBuilder<TouchCounter>& t) { t.Named("Fennmoor.GameRulesTests.TouchCounter", "test"); }
    int touches = 0;
};

// Leaves the crossroads to each test, because lane counts and tuning have to be settled before
// building. Tests that loop over cases call SetUp themselves to start each case on a new scene.
class GameVehicleTest : public GameRulesTest {
protected:
    void SetUp() override {
        GameRulesTest::SetUp();
        MakeTemplates({"compact"});
    }
    // The crossing road gets green so that its traffic is not held; the player's light is left to
    // the test.
    void BuildCrossroads(int playerLanes = 1) {
        GameCrossroads crossroads;
        crossroads.playerLanes = playerLanes;
        crossroads.lightAt = kLight;
        Build(crossroads);
        Light(false)->SetToGo(true);
    }
    GameLaneController* PlayerLane(int i = 0) { return Lanes(true)[static_cast<std::size_t>(i)]; }
    GameLaneController* CrossingLane() { return Lanes(false)[0]; }
    // A collider without a rigidbody on the vehicles' layer: vehicles can hit it or sense it, but
    // it has no drive or game state of its own.
    engine::SceneObject* Obstacle(const sys::Vector3& at, const sys::Vector3& size) {
        engine::SceneObject* o = engine::SceneObject::Create("Obstacle");
        o->SetLayer(kVehicleLayer);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
};

TEST_F(GameVehicleTest, WhichTouchesOfAPlayerLaneVehicleEndTheGame) {
    struct Case {
        const char* name;
        float playerFront, playerSpeed;
        const char* other;  // "crossing", "player" (the same lane, behind) or "obstacle" (no body)
        bool crash;
    };
    for (const Case& c : std::vector<Case>{{"at red, front on its light", kLight, 0.0f, "crossing", false},
                                           {"past its light", 31.0f, 0.5f, "crossing", true},
                                           {"two player-lane vehicles", 33.0f, 0.5f, "player", false},
                                           {"an obstacle without a body", 31.0f, 0.5f, "obstacle", true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        BuildCrossroads();
        // Red only for the crossing case that must not crash; the other three cases run with
        // green.
        Light(true)->SetToGo(std::string(c.other) != "crossing" || c.crash);
        // Crossing vehicles are 2 wide around z = 30 and so cover 29 to 31. A nose at 29.5
        // therefore overlaps them by 0.5 although it has not passed its light.
        VehicleMiniGame* player = Place(PlayerLane(), c.playerFront, c.playerSpeed);
        auto* touches = player->sceneObject().AddComponent<TouchCounter>();
        if (std::string(c.other) == "crossing") Place(CrossingLane(), 32.0f, 1.0f);  // centre at x = 0
        // Fronts 3.5 apart are closer than one vehicle length of 4, so the follower's nose at 29.5
        // is 0.5 inside the leader's tail at 29.
        if (std::string(c.other) == "player") Place(PlayerLane(), c.playerFront - 3.5f, 0.5f);
        // The unit cube's near face is at front + 0.3 - 0.5, which is 0.2 behind the nose: 30.8
        // against 31.0.
        if (std::string(c.other) == "obstacle") Obstacle({0, 0, c.playerFront + 0.3f}, {1, 1, 1});
        Step(3);
        EXPECT_GE(touches->touches, 1);  // the two did touch
        EXPECT_EQ(recorder.Has("Collision " + player->sceneObject().name()), c.crash);
        // A counted crash also ends the vehicle's drive; an ignored touch must leave it driving.
        EXPECT_EQ(!player->Drive()->DriveModeEnabled, c.crash);
        EXPECT_TRUE(reports.empty()) << reports.front();
    }
}

TEST_F(GameVehicleTest, ACrashReplaysTheSameTwice) {
    // One complete run from a new setup: the final positions of the pool's vehicles and the log of
    // events, for comparison with a second run.
    auto run = [this] {
        SetUp();
        BuildCrossroads();
        Light(true)->SetToGo(true);
        Place(PlayerLane(), 31.0f, 0.8f);
        Place(CrossingLane(), 30.0f, 1.0f);
        Step(100);
        std::vector<float> poses;
        for (const auto& [id, list] : initialiser->pool->cachedVehicles)
            for (const auto& v : list) {
                const sys::Vector3 p = v->transform().position();
                poses.insert(poses.end(), {p.x, p.y, p.z});
            }
        return std::make_pair(poses, recorder.log);
    };
    const auto first = run();
    const auto second = run();
    ASSERT_FALSE(first.first.empty());
    // Compares bits, not values within a tolerance, so the smallest drift between the runs fails.
    EXPECT_EQ(std::memcmp(first.first.data(), second.first.data(), first.first.size() * sizeof(float)), 0);
    EXPECT_EQ(first.second, second.second);
    // Guards against two runs that agree merely because nothing happened: the log must contain the
    // crash.
    EXPECT_NE(std::find(first.second.begin(), first.second.end(), "Collision compact0"), first.second.end());
}

TEST_F(GameVehicleTest, NearMissesMarkBothVehiclesAndAreForgottenAtTheNextDrive) {
    GameTuning().nearMissProximity = 2.0f;
    BuildCrossroads();
    // The nose at 28.5 stays 0.5 short of the crossing vehicle's side at 29, while the detector at
    // 30.5 reaches into it. That gives a near miss without a touch, and zero speed keeps it so.
    VehicleMiniGame* player = Place(PlayerLane(), 28.5f, 0.0f);  // its detector reaches to 30.5
    VehicleMiniGame* crossing = Place(CrossingLane(), 32.0f, 0.0f);
    Step(2);
    EXPECT_TRUE(player->VehicleModel()->HasComeCloseToOtherVehicle);
    EXPECT_TRUE(crossing->VehicleModel()->HasComeCloseToOtherVehicle);
    EXPECT_FALSE(recorder.Has("Collision " + player->sceneObject().name()));
    crossing->ActivateVehicle(false);
    crossing->GameDrive()->SetFractionAlongRoute(0.0f);
    // Front 5 is far from the waiting player vehicle, so a mark found now could only be left over
    // from the previous drive.
    VehicleMiniGame* again = Place(CrossingLane(), 5.0f, 0.0f);
    // The reuse is the point of the test: a new vehicle would have a clear mark anyway.
    ASSERT_EQ(again, crossing);
    EXPECT_FALSE(again->VehicleModel()->HasComeCloseToOtherVehicle);
}

TEST_F(GameVehicleTest, StoppingBelowHalfSpeedLosesTheNonStopRecordAndSlowingAboveKeepsIt) {
    BuildCrossroads();
    Light(true)->SetToGo(false);
    VehicleMiniGame* stopper = Place(PlayerLane(), 10.0f, 1.0f);
    Step(400);
    EXPECT_LT(stopper->Drive()->CurrentSpeedFraction(), 0.01f);
    EXPECT_TRUE(stopper->HasBeenStationary());

    SetUp();
    BuildCrossroads();
    Light(true)->SetToGo(false);
    // Placed 12 units before the light, inside the full brake distance of 13.75, so it starts
    // braking straight away.
    VehicleMiniGame* slower = Place(PlayerLane(), kLight - 12.0f, 1.0f);
    while (slower->Drive()->CurrentSpeedFraction() > 0.7f) Step();
    // Green arrives at about 0.7 of top speed, before the vehicle falls below half, so the record
    // must survive.
    Light(true)->SetToGo(true);
    Step(100);
    EXPECT_FALSE(slower->HasBeenStationary());
}

TEST_F(GameVehicleTest, ANearTopSpeedStopInsideHalfTheBrakeDistanceSkids) {
    struct Case {
        float share;  // of the full brake distance
        bool skids;
    };
    // Shares on either side of one half: 0.5 is 6.875 units before the light and skids, 0.6 is
    // 8.25 units and brakes normally.
    for (const Case& c : std::vector<Case>{{0.5f, true}, {0.6f, false}}) {
        SCOPED_TRACE(c.share);
        SetUp();
        BuildCrossroads();
        Light(true)->SetToGo(false);
        // Top speed 10/60 a second, brake time 2.75 s: a full brake distance of 13.75 units.
        VehicleMiniGame* v = Place(PlayerLane(), kLight - c.share * 13.75f, 0.96f);
        // Checks the premise first: maxBrakeDistance is a fraction of the route, and times 60 it
        // must give the 13.75 used for placing. Changed tuning then fails here and not as a
        // puzzling skid result.
        ASSERT_NEAR(v->GameDrive()->maxBrakeDistance * 60.0f, 13.75f, 1e-3f);
        Step(2);
        EXPECT_EQ(recorder.Has("Sound VehicleSkid"), c.skids);
    }
}

TEST_F(GameVehicleTest, AfterACrashNewVehiclesStopShortOfTheWreck) {
    BuildCrossroads();
    Light(true)->SetToGo(true);
    Obstacle({0, 0, 40.5f}, {2, 1, 2});  // the wreck's near face at 39.5
    // Must precede Place, since the rules are applied to vehicles as they spawn; the next
    // assertions check that this one received them.
    initialiser->pool->ApplyOutsideOfNormalGameRulesToSpawnedVehicles();
    VehicleMiniGame* v = Place(PlayerLane(), 5.0f, 1.0f);
    ASSERT_TRUE(v->GameDrive()->raycastForObstacles);
    EXPECT_TRUE(v->dontTriggerPassedJunctionNotification);
    Step(400);
    const float front = v->GameDrive()->VehicleFrontPosition() * 60.0f;
    EXPECT_EQ(v->Drive()->CurrentSpeed, 0.0f);
    // The minimum gap (1) and the front offset (2) short of the face.
    EXPECT_NEAR(front, 39.5f - 1.0f - 2.0f, 0.05f);
    EXPECT_FALSE(recorder.Has("Collision " + v->sceneObject().name()));
    // The vehicle ends beyond its light at 29.5, yet its passing must stay unreported after a
    // crash.
    EXPECT_FALSE(recorder.Has("Passed " + v->sceneObject().name()));
}

TEST_F(GameVehicleTest, AVehicleReportsPassingTheJunctionOnce) {
    BuildCrossroads();
    Light(true)->SetToGo(true);
    // Starts just beyond the light at 29.5. The exact count catches a report repeated on later
    // frames, which a check for mere presence would miss.
    VehicleMiniGame* v = Place(PlayerLane(), 30.0f, 1.0f);
    Step(200);
    EXPECT_EQ(recorder.Count("Passed " + v->sceneObject().name()), 1);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
