// Rigid bodies over the physics world: the colliders as their shape, gravity and velocity moving a
// simulated body and writing its pose back, the kinematic switch, the collision switch, and the
// colliders' world bounds.
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Time::SetFixedDeltaTime(0.02);
        floor = SceneObject::Create("Floor");
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    }
    void TearDown() override { Runtime::Reset(); }

    Rigidbody* Body(const sys::Vector3& at) {
        SceneObject* o = SceneObject::Create("Body");
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>();
        return o->AddComponent<Rigidbody>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }

    HeadlessDriver driver{0.02};
    SceneObject* floor = nullptr;
};

TEST_F(RigidbodyTest, ASimulatedBodyFallsOntoTheFloorAndItsPoseIsWrittenBack) {
    Rigidbody* body = Body({0.0f, 3.0f, 0.0f});
    Step(10);
    const float falling = body->transform().position().y;
    EXPECT_LT(falling, 3.0f);
    EXPECT_LT(body->velocity().y, 0.0f);
    Step(200);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.05f);  // resting on the floor's top
}

TEST_F(RigidbodyTest, TheCollisionSwitchLetsABodyFallThrough) {
    Rigidbody* body = Body({0.0f, 3.0f, 0.0f});
    body->SetDetectCollisions(false);
    Step(100);
    EXPECT_LT(body->transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndLeavesWithTheVelocityGiven) {
    Rigidbody* body = Body({0.0f, 3.0f, 0.0f});
    body->SetIsKinematic(true);
    Step(20);
    EXPECT_FLOAT_EQ(body->transform().position().y, 3.0f);
    body->transform().SetPosition({5.0f, 3.0f, 0.0f});
    Step(2);
    EXPECT_FLOAT_EQ(body->transform().position().x, 5.0f);
    // Switched per frame: simulated with a sideways speed, kinematic again, simulated again.
    body->SetUseGravity(false);
    body->SetIsKinematic(false);
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_NEAR(body->transform().position().x, 6.0f, 0.05f);
    EXPECT_NEAR(body->velocity().magnitude(), 10.0f, 0.05f);
    body->SetIsKinematic(true);
    const float held = body->transform().position().x;
    Step(5);
    EXPECT_FLOAT_EQ(body->transform().position().x, held);
}

TEST_F(RigidbodyTest, CollidersKnowTheirBodyAndTheirWorldBounds) {
    Rigidbody* body = Body({1.0f, 2.0f, 3.0f});
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&body->transform(), false);
    child->transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    auto* box = child->AddComponent<BoxCollider>();
    box->SetSize({2.0f, 1.0f, 4.0f});
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_EQ(floor->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    child->transform().SetLocalRotation(sys::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const sys::Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.center.z, 5.0f, 1e-5f);
    EXPECT_NEAR(bounds.size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(bounds.size().z, 2.0f, 1e-5f);
    // The body's own colliders do not push it: it rests on the floor, not on itself.
    Step(200);
    EXPECT_LT(body->transform().position().y, 1.5f);
}

}  // namespace
}  // namespace engine
