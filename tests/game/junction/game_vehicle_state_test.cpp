// What a game vehicle keeps and switches: its green wave, its start sounds, the physics region and
// the game's collision switches, the cash van's coins at the junction, and loose parts that fly
// off at the first damage.
#include "game/junction/JunctionNotifications.hpp"
#include "tests/game/junction/game_fixture.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

// Puts single vehicles at exact places on the player lane. The light stands at 29.5 on a route 60
// units long and the crossing road has green, so a test only has to choose the player's light and
// the vehicle's type, position and speed.
class GameVehicleStateTest : public GameRulesTest {
protected:
    void SetUp() override {
        GameRulesTest::SetUp();
        MakeTemplates({"compact", "truck", "cashvan"});
        GameCrossroads crossroads;
        crossroads.lightAt = 29.5f;
        Build(crossroads);
        Light(false)->SetToGo(true);
    }
    // Takes a vehicle of the type from the pool, lets the first player lane spawn it, then
    // overrides what the spawn set. `front` is the nose's distance along the lane in world units;
    // `speed` is a share of top speed, so 0.5 is half.
    VehicleMiniGame* PlaceType(const std::string& type, float front, float speed) {
        auto* v = dynamic_cast<VehicleMiniGame*>(initialiser->pool->GetVehicle(type));
        v->ActivateVehicle(true);
        GameLaneController* lane = Lanes(true)[0];
        lane->SpawnVehicle(static_cast<Vehicle*>(v));
        // The drive holds the vehicle's own position as a fraction of the route, so the nose
        // offset comes off: with an offset of 2 units, a front at 29.5 gives 29.5 / 60 - 2 / 60,
        // about 0.458. The offset is a share of the route, hence read after the lane has taken the
        // vehicle.
        v->GameDrive()->SetFractionAlongRoute(front / 60.0f -
                                              v->GameDrive()->vehiclePositionToFrontLengthAsFractionOfRoute);
        v->GameDrive()->CurrentSpeed = v->GameDrive()->TopSpeed() * speed;
        // Moves the transform at once, so the first physics step already finds the vehicle at its
        // new place.
        v->GameDrive()->UpdateVehicleTransform();
        return v;
    }
};

TEST_F(GameVehicleStateTest, TheGreenWaveIsTakenOnlyBeforeTheLight) {
    // A nose exactly on the light still counts as before it; the vehicle at 40 is well past and
    // keeps wave 0.
    VehicleMiniGame* waiting = PlaceType("compact", 29.5f, 0.0f);
    VehicleMiniGame* through = PlaceType("compact", 40.0f, 1.0f);
    initialiser->owner->Trigger(NotificationTrafficLightGreen(3));
    EXPECT_EQ(waiting->TrafficLightGoWave, 3);
    EXPECT_EQ(through->TrafficLightGoWave, 0);
}

TEST_F(GameVehicleStateTest, AStartFromStandstillSoundsByMass) {
    Light(true)->SetToGo(true);
    PlaceType("compact", 10.0f, 0.0f);
    Step(80);
    EXPECT_EQ(recorder.Count("Sound AccelerationGeneric"), 1);
    // The compact has had 80 frames to pull away from 10, which leaves room for the truck behind
    // it.
    PlaceType("truck", 5.0f, 0.0f);  // mass 40
    Step(80);
    EXPECT_EQ(recorder.Count("Sound AccelerationHeavy"), 1);
}

TEST_F(GameVehicleStateTest, TheRegionDecidesKinematicUntilTheGameSwitchesCollisions) {
    VehicleMiniGame* v = PlaceType("compact", 10.0f, 0.0f);
    Step();
    EXPECT_TRUE(v->vehicleRigidbody->isKinematic());  // outside the region
    // Half of the route is 30 units, in the middle of the junction.
    v->GameDrive()->SetFractionAlongRoute(0.5f);
    v->GameDrive()->UpdateVehicleTransform();
    Step();
    EXPECT_FALSE(v->vehicleRigidbody->isKinematic());  // inside
    // The vehicle has not left the region, so turning kinematic here can come only from the
    // notification.
    initialiser->owner->Trigger(NotificationDisableVehicleCollisions());
    Step();
    EXPECT_TRUE(v->vehicleRigidbody->isKinematic());
    initialiser->owner->Trigger(NotificationMiniGameFailedDueToCrash());
    // A fraction of 0.1 is 6 units along, outside the region again; the crash has to outweigh both
    // the region and the earlier switch-off.
    v->GameDrive()->SetFractionAlongRoute(0.1f);
    Step();
    EXPECT_FALSE(v->vehicleRigidbody->isKinematic());  // outside, yet physical after a crash
}

TEST_F(GameVehicleStateTest, TheCashVansCoinsStartAtTheJunctionAndNotBefore) {
    // The van's model: the game model with coins.
    auto* model = engine::SceneObject::CreateTemplate("model_van");
    model->SetLayer(kVehicleLayer);
    auto* box = model->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 1.0f, 4.0f});
    auto* coins = engine::SceneObject::CreateTemplate("Coins");
    coins->transform().SetParent(&model->transform(), false);
    auto* van = model->AddComponent<VehicleModelMiniGameCashVan>();
    van->mainCollider = box;
    van->colliders.emplace_back(box);
    van->coinParticleSystem = coins->AddComponent<engine::ParticleSystem>();
    // Replaces the plain model from SetUp. This has to come before the first vehicle of the type
    // is requested, so that the pool builds it with coins.
    initialiser->pool->vehicleModelObjects["cashvan"] = model;
    Light(true)->SetToGo(true);
    VehicleMiniGame* v = PlaceType("cashvan", 20.0f, 1.0f);
    // The vehicle carries its own copy of the template, so the checks read the copy's particle
    // system and not `coins`.
    auto* vanModel = dynamic_cast<VehicleModelMiniGameCashVan*>(v->VehicleModel());
    ASSERT_NE(vanModel, nullptr);
    Step(2);
    EXPECT_FALSE(vanModel->coinParticleSystem->isPlaying());
    // The check runs before each step, so the last one covers the frame just before the crossing.
    while (!v->HasCrossedJunction()) {
        EXPECT_FALSE(vanModel->coinParticleSystem->isPlaying());
        Step();
    }
    EXPECT_TRUE(vanModel->coinParticleSystem->isPlaying());
    EXPECT_EQ(recorder.Count("Passed " + v->sceneObject().name()), 1);
}

TEST_F(GameVehicleStateTest, LoosePartsFlyOffAtTheFirstDamageOnly) {
    auto* model = engine::SceneObject::CreateTemplate("model_hay");
    model->SetLayer(kVehicleLayer);
    auto* box = model->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 1.0f, 4.0f});
    auto* bale = engine::SceneObject::CreateTemplate("Bale");
    bale->transform().SetParent(&model->transform(), false);
    bale->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    bale->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    auto* baleBody = bale->AddComponent<engine::Rigidbody>();
    // Without gravity the part cannot gain speed by falling, so the velocity checked at the end
    // must come from being thrown off.
    baleBody->SetUseGravity(false);
    auto* parts = model->AddComponent<VehicleDynamicObjectsActivateRigidbodies>();
    parts->dynamicRigidbodies.emplace_back(baleBody);
    auto* game = model->AddComponent<VehicleModelMiniGame>();
    game->mainCollider = box;
    game->colliders.emplace_back(box);
    game->vehicleDynamicObjects = parts;
    initialiser->pool->vehicleModelObjects["compact"] = model;
    Light(true)->SetToGo(true);
    VehicleMiniGame* v = PlaceType("compact", 10.0f, 1.0f);
    Step(2);
    auto* looseParts =
        dynamic_cast<VehicleDynamicObjectsActivateRigidbodies*>(v->VehicleModel()->vehicleDynamicObjects.get());
    ASSERT_NE(looseParts, nullptr);
    engine::Rigidbody* part = looseParts->dynamicRigidbodies[0].get();
    // The template set neither property: until damage, the part is held still and kept out of
    // collisions by the component.
    EXPECT_TRUE(part->isKinematic());
    EXPECT_FALSE(part->detectCollisions());
    v->VehicleDamage()->IncrementDamage(6.0f, true, false);
    EXPECT_TRUE(looseParts->HasActivated);
    EXPECT_FALSE(part->isKinematic());
    EXPECT_TRUE(part->detectCollisions());
    // Once detached, the part no longer follows the vehicle's transform.
    EXPECT_EQ(part->transform().parent(), nullptr);
    Step(2);
    EXPECT_GT(part->velocity().magnitude(), 0.0f);
    EXPECT_FALSE(v->Drive()->DriveModeEnabled);  // damage ends the drive
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
