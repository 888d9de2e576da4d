// The camera rig on a sphere around a pivot, its pose forms and its conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/cameras/FollowMainCamera.hpp"
#include "framework/core/cameras/SphericalCameraControl.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/near.hpp"

namespace Quorvale::CameraManagement {
namespace {

// Moves a camera rig with the different forms of UpdateCamera and reads the pose back through its
// position, rotation and space conversions. In the form with a pivot, the rig ends up at pivot
// minus direction times radius, looking along the direction. The runtime is reset around each test
// so that scene objects and the main camera do not carry over. The last test runs in a stepped
// frame loop instead, because the follower moves only when a frame is run.
class SphericalCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        rig = engine::SceneObject::Create("rig")->AddComponent<SphericalCameraControl>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // A borrowed pointer: nothing here deletes the component, and it is not used once the runtime
    // has been reset.
    SphericalCameraControl* rig = nullptr;
};

TEST_F(SphericalCameraTest, CreationAddsTheCameraChild) {
    ASSERT_NE(rig->camera(), nullptr);
    EXPECT_EQ(rig->camera()->name(), "main_camera");
    EXPECT_EQ(rig->camera()->transform().parent(), &rig->transform());
    // Creating the rig does not claim the main camera; that takes the call to MarkAsMain.
    EXPECT_EQ(engine::Camera::main(), nullptr);
    rig->MarkAsMain();
    EXPECT_EQ(engine::Camera::main(), rig->camera());
}

TEST_F(SphericalCameraTest, PlacesTheRigOnTheSphereLookingAtThePivot) {
    // The direction points from the rig to the pivot, not outwards from it. For the third case,
    // (1,1,1) minus (-1,0,0) times 2 gives (3,1,1).
    struct Case {
        const char* what;
        sys::Vector3 pivot, direction;
        float radius;
        sys::Vector3 position;
    };
    // About 0.7071, so that (0, -s, s) has length 1 as FromNormalisedVector demands. At radius 4
    // the rig then stands about 2.83 above the pivot and 2.83 behind it.
    const float s = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"along +z", {0, 0, 0}, {0, 0, 1}, 10.0f, {0, 0, -10}},
        {"down onto a raised pivot", {5, 2, -3}, {0, -s, s}, 4.0f, {5, 2 + 4 * s, -3 - 4 * s}},
        {"along -x", {1, 1, 1}, {-1, 0, 0}, 2.0f, {3, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Normal direction = Normal::FromNormalisedVector(c.direction);
        rig->UpdateCamera(c.pivot, direction, c.radius);
        EXPECT_TRUE(test_support::Near(rig->cameraPosition(), c.position));
        // Forward of the rig is the direction; the pivot lies straight ahead at the radius.
        EXPECT_TRUE(test_support::Near(rig->cameraRotation() * sys::Vector3::forward, c.direction));
        // The argument type picks the conversion. A Vector3 is a point, so the rig's position
        // counts and the pivot comes out at (0, 0, radius). A Normal is a direction, so only the
        // rotation applies and the result is plain forward.
        const sys::Vector3 local = rig->WorldSpaceToLocalSpace(c.pivot);
        EXPECT_TRUE(test_support::Near(local, sys::Vector3{0, 0, c.radius}, 1e-3f));
        EXPECT_TRUE(test_support::Near(rig->LocalSpaceToWorldSpace(local), c.pivot, 1e-3f));
        // Directions both ways come back as unit normals.
        const Normal forwardLocal = rig->WorldSpaceToLocalSpace(direction);
        EXPECT_TRUE(test_support::Near(forwardLocal.ToVector3(), sys::Vector3::forward, 1e-3f));
        const Normal back = rig->LocalSpaceToWorldSpace(forwardLocal);
        EXPECT_NEAR(back.ToVector3().magnitude(), 1.0f, 1e-3f);
        EXPECT_TRUE(test_support::Near(back.ToVector3(), c.direction, 1e-3f));
        // The pivot is in the middle of the picture.
        EXPECT_TRUE(test_support::Near(rig->WorldToViewportPoint(c.pivot), sys::Vector3{0.5f, 0.5f, c.radius}, 1e-3f));
    }
    // A direction that is not of unit length is refused before it reaches the rig.
    EXPECT_THROW(Normal::FromNormalisedVector({0, 0, 2}), sys::ArgumentOutOfRangeException);
}

TEST_F(SphericalCameraTest, PoseFormsFieldOfViewAndCopy) {
    const auto rotation = sys::Quaternion::Euler(10.0f, 20.0f, 0.0f);
    // This form takes the rig's own position, not a pivot, so no radius is subtracted. 60 degrees
    // times pi / 180 is 1.0472 radians.
    rig->UpdateCamera({1, 2, 3}, rotation, Angle::FromDegrees(60.0f));
    EXPECT_NEAR(rig->cameraFieldOfView().ToRadians(), 1.0472f, 1e-4f);
    EXPECT_TRUE(test_support::Near(rig->cameraPosition(), sys::Vector3{1, 2, 3}));

    auto* other = engine::SceneObject::Create("other")->AddComponent<engine::Camera>();
    other->transform().SetPosition({-4, 0, 9});
    // Differs from the 60 degrees set above, so the check after the copy cannot pass on the old
    // value.
    other->SetFieldOfView(35.0f);
    rig->CopyFromCamera(*other);
    EXPECT_TRUE(test_support::Near(rig->cameraPosition(), sys::Vector3{-4, 0, 9}));
    EXPECT_NEAR(rig->camera()->fieldOfView(), 35.0f, 1e-4f);

    // Screen round trip through the rig's camera.
    const sys::Vector3 world{0.5f, -0.25f, 20.0f};
    // Two projections add up their rounding, hence the wider tolerance. The screen point has to
    // carry depth in z, as x and y alone would give only a ray.
    EXPECT_TRUE(test_support::Near(rig->ScreenSpaceToWorldSpace(rig->WorldSpaceToScreenSpace(world)), world, 1e-2f));
    const auto ray = rig->ScreenPointToRay({540.0f, 960.0f});
    EXPECT_NEAR(ray.direction().magnitude(), 1.0f, 1e-4f);
}

TEST_F(SphericalCameraTest, AnimatorNeedsMarkingFirst) {
    // The same id is used for a trigger and for a bool, and both read back as set.
    const int id = engine::Animator::StringToHash("zoom");
    EXPECT_THROW(rig->SetTrigger(id), sys::NullReferenceException);
    // Has to come before the other animator calls: without it the rig has no animator, and
    // SetTrigger throws as shown above.
    rig->MarkAsAnimatable();
    rig->SetRuntimeAnimatorController("MapCamera");
    rig->SetTrigger(id);
    rig->SetBool(id, true);
    ASSERT_NE(rig->animator(), nullptr);
    EXPECT_EQ(rig->animator()->runtimeAnimatorController(), "MapCamera");
    EXPECT_TRUE(rig->animator()->IsTriggerSet(id));
    EXPECT_TRUE(rig->animator()->GetBool(id));
}

using FollowMainCameraTest = Quorvale::testing::ExecutionTest;

TEST_F(FollowMainCameraTest, FollowsTheMainCameraWhileThereIsOne) {
    auto* follower = engine::SceneObject::Create("ear")->AddComponent<FollowMainCamera>();
    follower->transform().SetPosition({1, 1, 1});
    // With no main camera the follower keeps the position it was given.
    Step();
    EXPECT_TRUE(test_support::Near(follower->transform().position(), sys::Vector3{1, 1, 1}));  // no main camera yet
    auto* rig = engine::SceneObject::Create("rig")->AddComponent<SphericalCameraControl>();
    rig->MarkAsMain();
    rig->UpdateCamera({0, 0, 0}, Normal::forward, 10.0f);
    Step();
    EXPECT_TRUE(test_support::Near(follower->transform().position(), sys::Vector3{0, 0, -10}));
    // Looking straight up puts the rig below the pivot: (0,0,0) minus (0,1,0) times 5 is (0,-5,0).
    // The second move shows that following goes on after the first frame.
    rig->UpdateCamera({0, 0, 0}, Normal::up, 5.0f);
    Step();
    EXPECT_TRUE(test_support::Near(follower->transform().position(), sys::Vector3{0, -5, 0}, 1e-3f));
}

}  // namespace
}  // namespace Quorvale::CameraManagement
