// The damage model on one body: increments against the minimum, sparks against the impulse,
// instant explosions, smoke and fire that burn on, parked cars waiting for a push, props breaking,
// harmless landings, and a moving vehicle undamaged again when its pool hands it out.
#include "tests/game/junction/game_fixture.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

using MiniGame::MiniGameVehicleDamage;
using Category = MiniGameVehicleDamage::DamageThresholdCategory;

// The direction is normalised, so magnitude alone sets the speed: Hit(8, 4, {1, -0.4, 0}) gives a
// velocity of about (7.43, -2.97, 0).
engine::Collision Hit(float magnitude, int layer = 0, sys::Vector3 direction = {1, 0, 0}) {
    engine::Collision c;
    c.layer = layer;
    c.relativeVelocity = direction.normalized() * magnitude;
    engine::ContactPoint p;
    p.point = {1, 0, 0};
    c.contacts.push_back(p);
    return c;
}

class DamageTest : public GameRulesTest {
protected:
    void SetUp() override {
        GameRulesTest::SetUp();
        MakeTemplates({"compact"});
        vehicle = dynamic_cast<VehicleMiniGame*>(initialiser->pool->GetVehicle("compact"));
        // Registration lets the vehicle's own messages through; the unregistered parked car
        // further down logs neither its explosion nor its impact sound.
        vehicle->RegisterDamageWith(initialiser->pool);
        vehicle->ActivateVehicle(true);
        damage = vehicle->VehicleDamage();
        Step();
        // Drops whatever was logged during set-up, so the tests count their own events alone.
        recorder.log.clear();
    }
    VehicleMiniGame* vehicle = nullptr;
    MiniGameVehicleDamage* damage = nullptr;
};

TEST_F(DamageTest, AMovingVehiclesContactsAgainstItsMinimumAndTheSparkImpulse) {
    struct Case {
        const char* name;
        float magnitude;
        float damage;
        bool sound, sparks;
    };
    // Three limits with different edges: sparks need more than 2, the sound needs at least 5, and
    // damage needs more than 5. Once over the minimum the full 5.01 is added, not the 0.01 above
    // it.
    for (const Case& c : std::vector<Case>{{"impulse 2", 2.0f, 0.0f, false, false},
                                           {"impulse 2.01", 2.01f, 0.0f, false, true},
                                           {"exactly the minimum", 5.0f, 0.0f, true, true},
                                           {"just above", 5.01f, 5.01f, true, true}}) {
        SCOPED_TRACE(c.name);
        // Without the reset the damage of one case would add to the next.
        damage->ResetForNewLife();
        recorder.log.clear();
        damage->ManuallyCallCollision(Hit(c.magnitude));
        EXPECT_FLOAT_EQ(damage->CurrentDamage(), c.damage);
        EXPECT_EQ(recorder.Has("Sound VehicleImpact"), c.sound);
        EXPECT_EQ(recorder.Has("VehicleDamage"), c.sparks);
        EXPECT_FALSE(recorder.Has("Explosion Small"));
    }
}

TEST_F(DamageTest, AHitAtTheArmourExplodesAtOnceBeforeTheDamageMessage) {
    damage->ManuallyCallCollision(Hit(12.0f));
    EXPECT_TRUE(damage->HasExploded());
    const auto& log = recorder.log;
    // Gives the log's length for a missing line, which would pass as "later" in the order check;
    // hence the two assertions that both lines exist.
    auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    ASSERT_TRUE(recorder.Has("Explosion Small"));
    ASSERT_TRUE(recorder.Has("VehicleDamage"));
    EXPECT_LT(at("Explosion Small"), at("VehicleDamage"));
    EXPECT_EQ(recorder.Count("VehicleExploded"), 1);
    // At its maximum contacts are no longer resolved.
    recorder.log.clear();
    // The first hit of 12 already passed the maximum of 10, so this one must leave no sound,
    // sparks or second explosion.
    damage->ManuallyCallCollision(Hit(12.0f));
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(DamageTest, SmokeBurnsOnAtSevenAndAHalfPercentASecondIntoFireAndOneExplosion) {
    damage->IncrementDamage(4.0f, false, true);  // 0.40 of 10
    EXPECT_EQ(damage->CurrentCategory(), Category::Smoke);
    Step(50);  // one second
    // 7.5 percent of 10 is 0.75 a second, so 4.0 becomes 4.75. The tolerance of 0.02 leaves room
    // for one frame's 0.015.
    EXPECT_NEAR(damage->CurrentDamage(), 4.75f, 0.02f);
    // After 3.5 s the damage is 4 + 3.5 * 0.75 = 6.625, a share of 0.6625 and just over the 0.66
    // for fire.
    Step(125);  // 3.5 s in all: past 0.66
    EXPECT_EQ(damage->CurrentCategory(), Category::Fire);
    // The missing 3.375 takes 4.5 s of these 8 s; the rest of the time shows that the explosion
    // does not repeat.
    Step(400);
    EXPECT_TRUE(damage->HasReachedMaxDamage());
    EXPECT_EQ(recorder.Count("Explosion Small"), 1);
    // A knock from nothing to 0.70 goes straight to fire.
    damage->ResetForNewLife();
    damage->IncrementDamage(7.0f, true, false);
    EXPECT_EQ(damage->CurrentCategory(), Category::Fire);
}

TEST_F(DamageTest, LandingOnTheFloorIsHarmlessButAHardDropIsNot) {
    // Marks layer 4 as floor, the layer passed to Hit below. On the floor the vertical part of the
    // speed is held against the minimum, not the whole 8.
    damage->floorLayerMask = 1 << 4;
    damage->ManuallyCallCollision(Hit(8.0f, 4, {1, -0.4f, 0}));  // vertical part about 3: below 5
    EXPECT_EQ(damage->CurrentDamage(), 0.0f);
    // A harmless landing gives no sparks either, although 8 is well above the spark limit of 2.
    EXPECT_FALSE(recorder.Has("VehicleDamage"));
    damage->ManuallyCallCollision(Hit(8.0f, 4, {0, -1, 0}));
    EXPECT_FLOAT_EQ(damage->CurrentDamage(), 8.0f);
}

TEST_F(DamageTest, AParkedCarAtItsMaximumWaitsForAPushOfTen) {
    auto* parked = Parked({20, 0, 0});
    Step();
    EXPECT_EQ(parked->MaxDamage(), 70.0f);
    parked->ManuallyCallCollision(Hit(65.0f));
    // 65 + 8 = 73 passes the maximum of 70 and is not cut off there. The hit that crosses it is
    // below 10, so the car stays whole.
    parked->ManuallyCallCollision(Hit(8.0f));
    EXPECT_FLOAT_EQ(parked->CurrentDamage(), 73.0f);
    EXPECT_FALSE(parked->HasExploded());
    parked->ReceivedExternalForceDamage(9.9f);
    EXPECT_FALSE(parked->HasExploded());
    // Exactly 10 is enough, while 9.9 was not.
    parked->ReceivedExternalForceDamage(10.0f);
    EXPECT_TRUE(parked->HasExploded());
    EXPECT_EQ(recorder.Count("Explosion Small"), 1);
    // Not registered with a manager: its own messages are dropped.
    EXPECT_FALSE(recorder.Has("VehicleExploded"));
    EXPECT_FALSE(recorder.Has("Sound VehicleImpact"));
}

TEST_F(DamageTest, TheGameWiresEveryParkedCarUnderTheScenery) {
    engine::SceneObject* scenery = engine::SceneObject::Create("Scenery");
    auto* car = Parked({20, 0, 0});
    // Cleared so that the check on the notifier below can pass through WireAll alone.
    car->notifier = nullptr;
    car->transform().SetParent(&scenery->transform());
    car->sceneObject().SetActive(false);  // inactive ones too
    MiniGame::MiniGameParkedVehicleDamage::WireAll({scenery}, initialiser->owner, initialiser->gameVfx,
                                                   initialiser->vehicleVfx);
    EXPECT_EQ(car->notifier, initialiser->owner);
    EXPECT_EQ(car->miniGameVfxManager, initialiser->gameVfx);
    EXPECT_EQ(car->vehicleVfxManager, initialiser->vehicleVfx);
}

TEST_F(DamageTest, APropBreaksAboveTwo) {
    // The limit itself, which must hold, and a push above it.
    for (float push : {2.0f, 2.5f}) {
        SCOPED_TRACE(push);
        engine::SceneObject* prop = engine::SceneObject::Create("Bin");
        prop->AddComponent<engine::BoxCollider>();
        auto* body = prop->AddComponent<engine::Rigidbody>();
        engine::SceneObject* broken = engine::SceneObject::Create("Broken");
        // Hides the fixture's member of the same name: within this loop, damage is the prop's.
        auto* damage = prop->AddComponent<MiniGame::MiniGamePropDamage>();
        (void)damage;
        Step();
        // Set after creation as a scene would before: the lists come with the scene.
        damage->objectsToEnableOnMaxDamage.emplace_back(broken);
        damage->objectsToDisableOnMaxDamage.emplace_back(prop);
        // The body is held kinematic from the first frame until the prop breaks, which frees it to
        // move.
        EXPECT_TRUE(body->isKinematic());
        damage->ReceivedExternalForceDamage(push);
        const bool breaks = push > 2.0f;
        EXPECT_EQ(!body->isKinematic(), breaks);
        // On in both rounds: it was created active, and breaking enables it.
        EXPECT_EQ(broken->activeSelf(), true);
        EXPECT_EQ(prop->activeSelf(), !breaks);
    }
}

TEST_F(DamageTest, AMovingVehicleHandedOutAgainStartsUndamaged) {
    damage->ManuallyCallCollision(Hit(12.0f));
    ASSERT_TRUE(damage->HasExploded());
    vehicle->ActivateVehicle(false);
    auto* again = dynamic_cast<VehicleMiniGame*>(initialiser->pool->GetVehicle("compact"));
    // The checks below read the component of the first vehicle, so they mean something only if the
    // pool hands out that same one.
    ASSERT_EQ(again, vehicle);
    EXPECT_EQ(damage->CurrentDamage(), 0.0f);
    EXPECT_FALSE(damage->HasExploded());
    EXPECT_EQ(damage->CurrentCategory(), Category::NoVisibleEffect);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
