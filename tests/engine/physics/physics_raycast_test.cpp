/*
 * Builds small scenes of colliders and checks what Physics::Raycast and RaycastAll report for
 * them: which collider, how far away, with which point and normal. The fixture resets the shared
 * runtime around each test, Box places a collider and HitName reduces a cast to an object's name,
 * so many checks compare one string. A size 2 box at z 10 is entered at z 9, and the expected
 * distances follow from sums of that kind. Later tests change poses, layers or objects between two
 * casts and check when the next cast sees the change, with transform syncing automatic or switched
 * off.
 */
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "tests/support/near.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace engine {
namespace {

void ExpectNear(const sys::Vector3& got, const sys::Vector3& want) { EXPECT_TRUE(test_support::Near(got, want)); }

// Starts at the origin and runs along +z, so it passes through the centre of a box placed on the z
// axis and enters a size 2 box at d one short of it, at d - 1.
const sys::Ray kForward({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});

class PhysicsRaycastTest : public ::testing::Test {
protected:
    // Tests reuse the same positions and names, so a collider left over from an earlier test would
    // turn up in the next one's casts.
    void SetUp() override {
        Runtime::Reset();
        Physics::SetAutoSyncTransforms(true);
    }
    // One test switches auto sync off; putting it back here, even after a failed assertion, keeps
    // that setting from reaching other tests in the same process.
    void TearDown() override {
        Runtime::Reset();
        Physics::SetAutoSyncTransforms(true);
    }

    // A unit box (size 2) centred at the position, on the layer.
    static BoxCollider* Box(const std::string& name, const sys::Vector3& position, int layer = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        // Full edge lengths, not half extents: the box reaches 1 from its centre, so at z 10 it
        // spans 9 to 11.
        box->SetSize({2.0f, 2.0f, 2.0f});
        return box;
    }

    // Returns the name of the nearest object hit, or "none" for a miss, so no test object may be
    // called "none". The collider is read only after Raycast returned true.
    static std::string HitName(const sys::Ray& ray, float maxDistance = sys::Mathf::Infinity,
                               int mask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, maxDistance, mask)) return "none";
        return hit.collider->sceneObject().name();
    }
};

TEST_F(PhysicsRaycastTest, NearestHitFirstWithPointNormalAndDistance) {
    // Created out of distance order, so results that merely followed creation order would fail.
    Box("far", {0, 0, 30});
    BoxCollider* near = Box("near", {0, 0, 10});
    Box("middle", {0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.collider.get(), near);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    ExpectNear(hit.point, {0, 0, 9});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(hit.transform(), &near->transform());

    auto all = Physics::RaycastAll(kForward);
    // RaycastAll sorts by distance: the entry faces lie at 9, 19 and 29.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->sceneObject().name(), "near");
    EXPECT_EQ(all[1].collider->sceneObject().name(), "middle");
    EXPECT_EQ(all[2].collider->sceneObject().name(), "far");
    EXPECT_NEAR(all[2].distance, 29.0f, 1e-4f);
}

TEST_F(PhysicsRaycastTest, LayerMasksChooseWhatTheRayCanHit) {
    // One box per layer, in a row, so the nearest name and the number of hits together show which
    // layers a mask let through.
    Box("layer0", {0, 0, 10}, 0);
    Box("layer5", {0, 0, 20}, 5);
    Box("ignoreRaycast", {0, 0, 30}, Physics::IgnoreRaycastLayer);
    Box("layer31", {0, 0, 40}, 31);
    struct Case {
        const char* name;
        int mask;
        const char* nearest;
        std::size_t all;
    };
    // Bit n of a mask admits layer n: 1 << 5 lets through only the box at z 20. The two-layer row
    // expects two hits because bit 2 is the Ignore Raycast layer, which adds the box at z 30.
    // Layer 31 sits in the int's sign bit, so it is shifted as unsigned and then cast. A mask of 0
    // admits nothing; it does not mean "no filter".
    const Case cases[] = {
        {"every layer", Physics::AllLayers, "layer0", 4},
        {"default leaves out Ignore Raycast", Physics::DefaultRaycastLayers, "layer0", 3},
        {"one layer", 1 << 5, "layer5", 1},
        {"Ignore Raycast asked for by name", 1 << Physics::IgnoreRaycastLayer, "ignoreRaycast", 1},
        {"the top bit", static_cast<int>(1u << 31), "layer31", 1},
        {"two layers", (1 << 5) | (1 << 2), "layer5", 2},
        {"an empty layer", 1 << 7, "none", 0},
        {"no layers", 0, "none", 0},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same two checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitName(kForward, sys::Mathf::Infinity, c.mask), c.nearest);
        EXPECT_EQ(Physics::RaycastAll(kForward, sys::Mathf::Infinity, c.mask).size(), c.all);
    }
}

TEST_F(PhysicsRaycastTest, MaxDistanceStopsTheRay) {
    Box("box", {0, 0, 10});
    // The near face is at 9: a limit of 8.5 stops short, while a limit of exactly 9 still counts
    // as a hit.
    EXPECT_EQ(HitName(kForward, 8.5f), "none");
    EXPECT_EQ(HitName(kForward, 9.0f), "box");
}

TEST_F(PhysicsRaycastTest, DisabledColliderIsNotHitUntilEnabledAgain) {
    BoxCollider* near = Box("near", {0, 0, 10});
    // Stands behind the first box, so a hit on it proves the ray went on through the disabled one
    // rather than the cast failing as a whole.
    Box("far", {0, 0, 20});
    near->SetEnabled(false);
    EXPECT_EQ(HitName(kForward), "far");
    EXPECT_EQ(Physics::RaycastAll(kForward).size(), 1u);
    near->SetEnabled(true);
    EXPECT_EQ(HitName(kForward), "near");
}

TEST_F(PhysicsRaycastTest, InactiveObjectOrParentIsNotHit) {
    BoxCollider* near = Box("near", {0, 0, 10});
    Box("far", {0, 0, 20});
    near->sceneObject().SetActive(false);
    EXPECT_EQ(HitName(kForward), "far");
    near->sceneObject().SetActive(true);
    EXPECT_EQ(HitName(kForward), "near");

    SceneObject* parent = SceneObject::Create("parent");
    // The box itself stays active here; only its parent is switched off, which must take the box
    // out of the casts as well.
    near->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    EXPECT_EQ(HitName(kForward), "far");
}

TEST_F(PhysicsRaycastTest, ColliderFollowsItsTransform) {
    BoxCollider* box = Box("box", {0, 0, 10});
    // The box now spans x 49 to 51, well clear of a ray along x 0.
    box->transform().SetPosition({50, 0, 10});
    EXPECT_EQ(HitName(kForward), "none");
    EXPECT_EQ(HitName(sys::Ray({50, 0, 0}, {0, 0, 1})), "box");

    // Moving the parent moves the child's collider.
    SceneObject* parent = SceneObject::Create("parent");
    // The parent is still at the origin, so the box keeps its place and its local position is (50,
    // 0, 10). Moving the parent to x -50 then brings it back to x 0.
    box->transform().SetParent(&parent->transform());
    parent->transform().SetPosition({-50, 0, 0});
    EXPECT_EQ(HitName(sys::Ray({0, 0, 0}, {0, 0, 1})), "box");

    // Scale grows the box: a size 2 box scaled by 3 reaches 3 from its centre.
    parent->transform().SetLocalScale({3, 3, 3});
    RaycastHit hit;
    // The child's offset from its parent is scaled too; aim at where it is now.
    sys::Vector3 centre = box->transform().position();
    // With scale 3 the centre is (-50, 0, 0) + 3 * (50, 0, 10) = (100, 0, 30). The ray starts at z
    // 130 and comes back along -z, meeting the far face at z 33.
    ASSERT_TRUE(Physics::Raycast(sys::Ray({centre.x, centre.y, centre.z + 100}, {0, 0, -1}), hit));
    EXPECT_NEAR(hit.point.z, centre.z + 3.0f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, RotatedBoxAndCentreOffset) {
    BoxCollider* box = Box("box", {0, 0, 10});
    box->SetSize({2, 2, 6});
    box->SetCenter({0, 0, 1});  // the box runs from z 8 to 14 in the object's own space
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    // Centre 10 + 1 = 11, less half the length of 3, gives 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    // A quarter turn about y: the long side lies along x and the centre offset points to +x.
    box->transform().SetRotation(sys::Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    // The turn moves the centre to (1, 0, 10) and the half extents to 3 along x and 1 along z. The
    // forward ray meets z 9, and a ray coming from +x meets x 1 + 3 = 4.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(sys::Ray({20, 0, 10}, {-1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
    ExpectNear(hit.normal, {1, 0, 0});
}

TEST_F(PhysicsRaycastTest, SphereAndCapsuleComponents) {
    SceneObject* s = SceneObject::Create("sphere");
    s->transform().SetPosition({0, 0, 10});
    s->transform().SetLocalScale({1, 2, 1});  // the largest scale factor scales the radius
    auto* sphere = s->AddComponent<SphereCollider>();
    sphere->SetRadius(1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.collider.get(), sphere);
    // Radius 1 times the y scale of 2 gives 2, so the surface is met at 8 although the ray runs
    // along z, whose own scale is 1.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});

    SceneObject* c = SceneObject::Create("capsule");
    // At y 20 the capsule is clear of the sphere, which reaches only 2 from the z axis.
    c->transform().SetPosition({0, 20, 10});
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);  // straight part from x -1.5 to 1.5
    // Direction 0 lays the capsule along x. The height of 4 includes both caps, so the tips are at
    // x -2 and 2.
    capsule->SetDirection(0);
    // x 1.4 is still on the straight part, so the surface is a full radius in front of the axis:
    // 10 - 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast(sys::Ray({1.4f, 20, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.get(), capsule);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(sys::Ray({10, 20, 10}, {-1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-4f);  // the cap's tip
    ExpectNear(hit.normal, {1, 0, 0});
    // 0.6 above the axis is outside the radius of 0.5.
    EXPECT_FALSE(Physics::Raycast(sys::Ray({0, 20.6f, 0}, {0, 0, 1}), hit));
    // An axis number outside the range is refused with an exception instead of being clamped.
    EXPECT_THROW(capsule->SetDirection(3), sys::ArgumentOutOfRangeException);
}

TEST_F(PhysicsRaycastTest, LayerChangeAndDestroyAreSeenByTheNextCast) {
    BoxCollider* box = Box("box", {0, 0, 10}, 0);
    box->sceneObject().SetLayer(4);
    // The old layer must no longer match: a body left under layer 0 would still be found here.
    EXPECT_EQ(HitName(kForward, sys::Mathf::Infinity, 1 << 0), "none");
    EXPECT_EQ(HitName(kForward, sys::Mathf::Infinity, 1 << 4), "box");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    // The hit was filled before the object is destroyed, so the next two checks read a result that
    // has outlived its collider.
    DestroyImmediate(&box->sceneObject());
    EXPECT_FALSE(hit.collider);  // the hit's reference reads as gone
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_FALSE(Physics::Raycast(kForward, hit));
}

TEST_F(PhysicsRaycastTest, TriggersAreHitAndSaySo) {
    BoxCollider* box = Box("trigger", {0, 0, 10});
    // A trigger is not filtered out of a cast; a caller who wants solid colliders only has to look
    // at isTrigger on the hit.
    box->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_TRUE(hit.collider->isTrigger());
}

TEST_F(PhysicsRaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    // This box spans z -1 to 1 around the ray's start. Neither its inside nor its exit face at z 1
    // counts, so the next box is the nearest hit.
    Box("self", {0, 0, 0});
    Box("ahead", {0, 0, 10});
    EXPECT_EQ(HitName(kForward), "ahead");
}

TEST_F(PhysicsRaycastTest, BadRaysFindNothing) {
    Box("box", {0, 0, 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    // The box lies straight ahead, so each miss comes from the bad value alone: a NaN origin, a
    // zero direction, a NaN limit and a negative limit. All four return false and leave the hit
    // without a collider.
    EXPECT_FALSE(Physics::Raycast(sys::Ray({nan, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(sys::Ray({0, 0, 0}, {0, 0, 0}), hit));
    EXPECT_FALSE(Physics::Raycast(kForward, hit, nan));
    EXPECT_FALSE(Physics::Raycast(kForward, hit, -1.0f));
    EXPECT_FALSE(hit.collider);
}

TEST_F(PhysicsRaycastTest, WithoutAutoSyncPosesFollowAtTheFixedStep) {
    BoxCollider* box = Box("box", {0, 0, 10});
    Physics::SetAutoSyncTransforms(false);
    box->transform().SetPosition({50, 0, 10});
    // With auto sync off a cast does not fetch moved transforms. They reach it through a fixed
    // step, as in the frame below, or through SyncTransforms, which needs no step.
    EXPECT_EQ(HitName(kForward), "box");  // still at the old pose
    Runtime::Current().Frame(0.05, 0.05);  // at least one fixed step of 0.02 s
    EXPECT_EQ(HitName(kForward), "none");
    EXPECT_EQ(HitName(sys::Ray({50, 0, 0}, {0, 0, 1})), "box");
    box->transform().SetPosition({0, 0, 10});
    Physics::SyncTransforms();
    EXPECT_EQ(HitName(kForward), "box");
}

// Casts bring up to date only what changed since the last sync; every kind of change reaches it.
struct PoseChangeCase {
    // Also used as the suffix of the test's name, where gtest accepts only letters, digits and
    // underscores, and each name must be unique.
    const char* name;
    std::function<void(SceneObject& parent, BoxCollider& box)> change;
    const char* forwardHit;  // along z from the origin
    const char* sideHit;     // along z from x = 50
};

// Inherits the fixture's reset as well as Box and HitName, and adds the parameter.
class PoseChangeTest : public PhysicsRaycastTest, public ::testing::WithParamInterface<PoseChangeCase> {};

TEST_P(PoseChangeTest, AutoSyncSeesTheChange) {
    const PoseChangeCase& c = GetParam();
    SceneObject* parent = SceneObject::Create("parent");
    BoxCollider* box = Box("box", {0, 0, 10});
    // The parent is at the origin, so the box stays at (0, 0, 10). The "far" box is not its child
    // and stays at x 0 whatever happens to the parent.
    box->transform().SetParent(&parent->transform(), true);
    Box("far", {0, 0, 40});
    ASSERT_EQ(HitName(kForward), "box");  // synced: the change log is empty now
    // No cast or sync may come between this change and the next check, as that check has to be the
    // one that picks it up.
    c.change(*parent, *box);
    EXPECT_EQ(HitName(kForward), c.forwardHit);
    EXPECT_EQ(HitName(sys::Ray({50, 0, 0}, {0, 0, 1})), c.sideHit);
}

// Cases that shift the box by 50 along x take it from the forward ray, which then reaches "far",
// to the side ray. A layer change moves nothing, so there the side ray finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseChangeTest,
    ::testing::Values(
        PoseChangeCase{"ParentMoves", [](SceneObject& p, BoxCollider&) { p.transform().SetPosition({50, 0, 0}); },
                       "far", "box"},
        PoseChangeCase{"ParentLocalPositionSet",
                       [](SceneObject& p, BoxCollider&) { p.transform().SetLocalPosition({50, 0, 0}); }, "far", "box"},
        PoseChangeCase{"ReparentedUnderAnObjectElsewhere",
                       [](SceneObject&, BoxCollider& box) {
                           SceneObject* other = SceneObject::Create("other");
                           other->transform().SetPosition({50, 0, 0});
                           // Passing false keeps the local position (0, 0, 10) instead of the
                           // world one, so under the new parent the box lands at (50, 0, 10).
                           box.transform().SetParent(&other->transform(), false);
                       },
                       "far", "box"},
        PoseChangeCase{"LayerLeavesTheMask",
                       [](SceneObject&, BoxCollider& box) { box.sceneObject().SetLayer(Physics::IgnoreRaycastLayer); },
                       "far", "none"},
        PoseChangeCase{"CentreMoves", [](SceneObject&, BoxCollider& box) { box.SetCenter({50, 0, 0}); }, "far", "box"},
        PoseChangeCase{"AnotherMovedObjectDestroyed",
                       [](SceneObject&, BoxCollider&) {
                           SceneObject* other = SceneObject::Create("other");
                           // Moved and then destroyed before the next cast, so syncing has to cope
                           // with a changed object that is already gone. It has no collider, and
                           // the box must still be hit as before.
                           other->transform().SetPosition({50, 0, 0});
                           DestroyImmediate(other);
                       },
                       "box", "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRaycastTest, CopiesOfAColliderGetTheirOwnBody) {
    BoxCollider* box = Box("box", {0, 0, 10});
    box->SetIsTrigger(true);
    SceneObject* copy = InstantiateObject(&box->sceneObject(), nullptr, true);
    // Moves the copy behind the original, so in the sorted result the original comes first and the
    // copy second.
    copy->transform().SetPosition({0, 0, 20});
    auto all = Physics::RaycastAll(kForward);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].collider.get(), all[1].collider.get());
    EXPECT_TRUE(all[1].collider->isTrigger());
    // The copy must survive this: had the two shared a body, no hit or the wrong count would be
    // left.
    DestroyImmediate(&box->sceneObject());
    EXPECT_EQ(Physics::RaycastAll(kForward).size(), 1u);
}

}  // namespace
}  // namespace engine
