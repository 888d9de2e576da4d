// Contacts and triggers reported after the step, sphere overlaps and explosion pushes.
#include "engine/physics/contacts.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// What one object was told, in order.
struct ContactLog {
    // Both kinds of event add a line but only collisions add to the second list, so equal indexes
    // match only while no trigger has fired.
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
};

// The recorders of a test share one log, so it also shows the order of events across objects.
class ContactRecorder final : public ComponentT<ContactRecorder>, public ICollisionHandler {
public:
    ContactLog* log = nullptr;
    // Throws before anything is recorded, so a failing handler leaves no line.
    bool fail = false;
    void OnCollisionEnter(const Collision& c) override {
        if (fail) throw std::runtime_error("handler failed");
        log->lines.push_back(sceneObject().name() + " hit " + (c.gameObject() ? c.gameObject()->name() : "?"));
        log->collisions.push_back(c);
    }
    void OnTriggerEnter(Collider& other) override {
        log->lines.push_back(sceneObject().name() + " entered " + other.sceneObject().name());
    }
};

class ContactsTest : public ::testing::Test {
protected:
    // Some tests call this again between cases to start from an empty scene. It does not touch the
    // log, which they clear themselves.
    void SetUp() override {
        Runtime::Reset();
        Time::SetFixedDeltaTime(0.02);
    }
    void TearDown() override { Runtime::Reset(); }

    // Without a Rigidbody the box is a static collider; Body adds one. The default size of 1 puts
    // each face 0.5 from the centre, which the distances in the tests build on.
    SceneObject* Box(const std::string& name, const sys::Vector3& at, const sys::Vector3& size = {1, 1, 1}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->SetSize(size);
        o->AddComponent<ContactRecorder>()->log = &log;
        return o;
    }
    Rigidbody* Body(const std::string& name, const sys::Vector3& at, bool kinematic = false) {
        Rigidbody* body = Box(name, at)->AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }

    // The same 0.02 as the fixed step in SetUp, so that one frame stands for one physics step.
    HeadlessDriver driver{0.02};
    ContactLog log;
};

TEST_F(ContactsTest, AFallingBodyReportsOneEnterToBothSidesWithThePreStepVelocity) {
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->SetLayer(8);
    // The crate's underside starts at 0.5 and the floor's top is at 0. At 5 units a second it
    // sinks 0.1 a step and lands after about five of the thirty. With gravity off, it still moves
    // at exactly 5 when it hits.
    Rigidbody* body = Body("Crate", {0, 1.0f, 0});
    body->SetUseGravity(false);
    body->SetVelocity({0, -5.0f, 0});
    Step(30);
    ASSERT_EQ(log.lines, (std::vector<std::string>{"Floor hit Crate", "Crate hit Floor"}));
    // Index 1 is the crate's own report, as the order of the lines above shows. Layer and
    // rigidbody describe the other side, here the floor, which has no body.
    const Collision& crate = log.collisions[1];
    EXPECT_EQ(crate.layer, 8);
    EXPECT_FALSE(crate.rigidbody);
    // The floor's velocity minus the crate's, as it fell into the floor.
    EXPECT_NEAR(crate.relativeVelocity.y, 5.0f, 1e-3f);
    ASSERT_FALSE(crate.contacts.empty());
    EXPECT_NEAR(crate.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_GT(crate.contacts[0].normal.y, 0.9f);  // from the floor towards the crate
    EXPECT_GT(crate.impulse.y, 0.0f);
    // The floor gets the mirrored report: the crate as the other body, and velocity and impulse
    // with their signs turned round.
    EXPECT_EQ(log.collisions[0].rigidbody.get(), body);
    EXPECT_NEAR(log.collisions[0].relativeVelocity.y, -5.0f, 1e-3f);
    EXPECT_LT(log.collisions[0].impulse.y, 0.0f);
    // Resting on: no more enters; lifted off and dropped again: one more.
    Step(20);
    EXPECT_EQ(log.lines.size(), 2u);
    // Moving the crate away ends the contact. From 3.0 its underside has 2.5 to fall, about 25
    // steps, so the 40 below bring one new enter for each side.
    body->transform().SetPosition({0, 3.0f, 0});
    body->SetVelocity({0, -5.0f, 0});
    Step(40);
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(ContactsTest, KinematicSidesNeverReportAndSimulatedOnesDo) {
    struct Case {
        const char* name;
        bool firstKinematic, secondKinematic;
        // Counts log lines, and one touching pair gives two, one for each side.
        std::size_t reports;
    };
    for (const Case& c : std::vector<Case>{{"both kinematic", true, true, 0},
                                           {"one kinematic", true, false, 2},
                                           {"both simulated", false, false, 2}}) {
        SCOPED_TRACE(c.name);
        // Drops the bodies of the previous case, which would otherwise overlap the new ones at the
        // same place.
        SetUp();
        log = {};
        Rigidbody* a = Body("A", {0, 0, 0}, c.firstKinematic);
        Rigidbody* b = Body("B", {0.5f, 0, 0}, c.secondKinematic);
        a->SetUseGravity(false);
        b->SetUseGravity(false);
        Step(3);
        EXPECT_EQ(log.lines.size(), c.reports);
    }
    // A kinematic body against a static collider reports nothing either.
    SetUp();
    log = {};
    Box("Wall", {0, 0, 0});
    Body("K", {0.5f, 0, 0}, true);
    Step(3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ContactsTest, EventsOfOneStepComeInTheCreationOrderOfTheBodies) {
    // Created C, A, B: the pairs (C, A) and (A, B) touch in the first step.
    Rigidbody* c = Body("C", {0, 0, 0});
    // Neighbours 0.9 apart overlap by 0.1, while C and B are 1.8 apart and never touch, which
    // leaves exactly two pairs. The earlier-created body decides the order of the pairs and also
    // reports first within its pair.
    Rigidbody* a = Body("A", {0.9f, 0, 0});
    Rigidbody* b = Body("B", {1.8f, 0, 0});
    for (Rigidbody* r : {a, b, c}) r->SetUseGravity(false);
    Step(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"C hit A", "A hit C", "A hit B", "B hit A"}));
}

TEST_F(ContactsTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    test_support::LogCapture capture;
    Rigidbody* a = Body("A", {0, 0, 0});
    Body("B", {0.5f, 0, 0});
    a->SetUseGravity(false);
    // A is told first, so its exception comes before B's turn. B's line shows that the exception
    // did not end the round.
    a->GetComponent<ContactRecorder>()->fail = true;
    Step(1);
    EXPECT_TRUE(capture.Contains("handler failed"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"B hit A"}));
}

TEST_F(ContactsTest, ATriggerReportsEachNewOverlapOnceToBothObjectsButNotItsOwnBody) {
    SceneObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Rigidbody* car = Body("Car", {10, 0, 0}, true);
    // A trigger under the car's own body (its near-miss box) overlaps the car: not reported.
    SceneObject* detector = SceneObject::Create("Detector");
    // Passing false keeps the detector's local position of zero, so it sits on the car at 10. Had
    // it kept its world position it would start inside the zone and report at once.
    detector->transform().SetParent(&car->transform(), false);
    detector->AddComponent<BoxCollider>()->SetIsTrigger(true);
    detector->AddComponent<ContactRecorder>()->log = &log;
    Step(2);
    EXPECT_TRUE(log.lines.empty());
    // The zone reaches to 1 and the car now spans 0 to 1, so the car and its detector both enter.
    // Three steps still give only four lines, because a lasting overlap is not repeated.
    car->transform().SetPosition({0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Zone entered Car", "Car entered Zone", "Zone entered Detector",
                                                   "Detector entered Zone"}));
    log.lines.clear();
    car->transform().SetPosition({10, 0, 0});
    // The step outside is needed to end the overlap; without it the move back would not count as a
    // new one.
    Step(1);
    car->transform().SetPosition({0, 0, 0});
    Step(1);
    EXPECT_EQ(log.lines.size(), 4u);
}

// The three boxes overlap one another, but none has a Rigidbody, and an event needs one on at
// least one side.
TEST_F(ContactsTest, TwoStaticCollidersAndAStaticTriggerDoNotReport) {
    SceneObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Sign", {0.5f, 0, 0});
    Box("Post", {0.2f, 0, 0});
    Step(3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ContactsTest, ASphereOverlapListsTheCollidersItReachesInCreationOrder) {
    // Its near face is at 2.5, beyond both radii used below.
    Box("Far", {3.0f, 0, 0});
    Box("Near", {1.0f, 0, 0});
    Box("Edge", {2.49f, 0, 0});  // its face at 1.99
    SceneObject* other = Box("OtherLayer", {0.5f, 0, 0});
    other->SetLayer(5);
    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform().SetPosition({0, 2.7f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.6f);  // reaches down to 2.1
    std::vector<std::string> names;
    // The mask has every bit set except that of layer 5, which leaves out OtherLayer although it
    // lies well inside the sphere.
    for (const auto& c : Physics::OverlapSphere({0, 0, 0}, 2.0f, ~(1 << 5))) names.push_back(c->sceneObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Edge"}));
    names.clear();
    // The default mask lets layer 5 in, and the larger radius now reaches the ball's lowest point
    // at 2.1.
    for (const auto& c : Physics::OverlapSphere({0, 0, 0}, 2.2f)) names.push_back(c->sceneObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Edge", "OtherLayer", "Ball"}));
}

TEST_F(ContactsTest, AnExplosionImpulseFallsOffLinearlyToTheRadiusAndDividesByMass) {
    struct Case {
        const char* name;
        float distance, mass;
        // The speed is force times (1 - distance / radius), divided by mass: half way with mass 2
        // gives 10 * 0.5 / 2 = 2.5. Beyond the radius the factor would turn negative, and the body
        // must stay at rest instead of being pulled in.
        float expectedSpeed;  // force 10, radius 4, no upward modifier
    };
    for (const Case& c : std::vector<Case>{{"at the centre", 0.0f, 1.0f, 10.0f},
                                           {"half way", 2.0f, 1.0f, 5.0f},
                                           {"half way, mass 2", 2.0f, 2.0f, 2.5f},
                                           {"at the radius", 4.0f, 1.0f, 0.0f},
                                           {"beyond", 5.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Rigidbody* body = Body("Body", {c.distance, 0, 0});
        body->SetUseGravity(false);
        body->SetMass(c.mass);
        Step(1);
        body->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::Impulse);
        EXPECT_NEAR(body->velocity().magnitude(), c.expectedSpeed, 1e-3f);
        // The comparison above covers only the size of the push. Its direction is checked where
        // there is one: a body at the centre has no outward side.
        if (c.expectedSpeed > 0.0f && c.distance > 0.0f) {
            EXPECT_GT(body->velocity().x, 0.0f);
        }
    }
    // An upward modifier lifts; a kinematic body is not pushed.
    SetUp();
    // Gravity stays on for this body, so the lift also has to outweigh the downward speed gained
    // in the step.
    Rigidbody* lifted = Body("Lifted", {2.0f, 0, 0});
    // It is as far from the centre as the lifted body, so only being kinematic keeps it still.
    Rigidbody* held = Body("Held", {-2.0f, 0, 0}, true);
    Step(1);
    lifted->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 1.0f, ForceMode::Impulse);
    held->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(lifted->velocity().y, 0.0f);
    EXPECT_EQ(held->velocity().magnitude(), 0.0f);
}

}  // namespace
}  // namespace engine
