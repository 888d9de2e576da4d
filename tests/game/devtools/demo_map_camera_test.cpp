/*
 * Checks the map camera's movement: dragging over the ground, coasting, its position and yaw
 * limits, zoom, tilt and the choice between competing gestures. The fixture builds a small rig
 * above a flat collider and disables the component, so nothing moves unless a test calls Step, a
 * drag method or a gesture handler itself. Position and yaw corrections happen in Step, while zoom
 * and tilt are clamped at once by their own calls. Most tests are tables whose rows share one rig,
 * so the state a row depends on is set again before each use.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "framework/collections/gestures/InputGestureData.hpp"
#include "game/devtools/DemoMapCamera.hpp"
#include "tests/game/devtools/devtools_fixture.hpp"
#include "tests/support/near.hpp"

namespace {

using devtools_test::DevToolsTest;
using Fennmoor::DemoMapCamera;
using Operation = DemoMapCamera::Operation;

// The rig: rotation -> tilt -> zoom -> camera, over a ground box at y = 0 on layer 8.
class DemoMapCameraTest : public DevToolsTest {
protected:
    void SetUp() override {
        DevToolsTest::SetUp();
        auto* rotation = engine::SceneObject::Create("rig");
        auto* tilt = engine::SceneObject::Create("tilt");
        auto* zoom = engine::SceneObject::Create("zoom");
        tilt->transform().SetParent(&rotation->transform(), false);
        zoom->transform().SetParent(&tilt->transform(), false);
        tilt->transform().SetLocalRotation(sys::Quaternion::Euler(60.0f, 0.0f, 0.0f));
        // With the tilt at 60 degrees, a distance of 200 puts the camera 200 x sin 60 = 173.2
        // above the ground and 100 behind the rig, looking down at it.
        zoom->transform().SetLocalPosition({0.0f, 0.0f, -200.0f});
        auto* lens = zoom->AddComponent<engine::Camera>();
        camera = rotation->AddComponent<DemoMapCamera>();
        camera->SetEnabled(false);  // the test steps it
        camera->rotationTransform = engine::Ref<engine::Transform>(&rotation->transform());
        camera->tiltTransform = engine::Ref<engine::Transform>(&tilt->transform());
        camera->zoomTransform = engine::Ref<engine::Transform>(&zoom->transform());
        camera->mapCamera = engine::Ref<engine::Camera>(lens);
        // A mask with one bit per layer: bit 8 matches the layer given to the ground below, and
        // without that match the drag rays would hit nothing.
        camera->planeLayerMask = 1 << 8;
        auto* ground = engine::SceneObject::Create("ground");
        ground->SetLayer(8);
        // The box is 2 high and centred at -1, which puts its top face exactly at y = 0.
        ground->transform().SetPosition({0.0f, -1.0f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({10000.0f, 2.0f, 10000.0f});
    }
    // The object that drags, coasting and the limits move; tilt and zoom act on its descendants.
    engine::Transform& Rig() { return *camera->rotationTransform; }
    DemoMapCamera* camera = nullptr;
};

TEST_F(DemoMapCameraTest, DragKeepsTheGroundPointUnderTheFinger) {
    const sys::Vector2 start{540.0f, 960.0f}, now{700.0f, 800.0f};
    camera->BeginDrag(start);
    // Asserted because firstTouchHit has a meaning only once a drag has begun.
    ASSERT_TRUE(camera->dragging);
    const sys::Vector3 grabbed = camera->firstTouchHit;
    camera->ContinueDrag(now, 0.02f);
    engine::RaycastHit hit;
    // Casts a new ray through the finger's new position after the rig has moved. It must land on
    // the point first grabbed, which shows the rig moved by just the distance that the finger
    // covered on the ground.
    ASSERT_TRUE(engine::Physics::Raycast(camera->mapCamera->ScreenPointToRay({now.x, now.y, 0.0f}), hit,
                                         sys::Mathf::Infinity, camera->planeLayerMask));
    EXPECT_NEAR((hit.point - grabbed).magnitude(), 0.0f, 1e-2f);
    camera->EndDrag();
    EXPECT_FALSE(camera->dragging);
}

TEST_F(DemoMapCameraTest, DragOffTheGroundStartsNothing) {
    camera->planeLayerMask = 1 << 9;  // no ground on that layer
    camera->BeginDrag({540.0f, 960.0f});
    EXPECT_FALSE(camera->dragging);
    // Continuing a drag that never began must leave the rig where it is.
    camera->ContinueDrag({600.0f, 960.0f}, 0.02f);
    EXPECT_EQ(Rig().localPosition(), sys::Vector3::zero);
}

TEST_F(DemoMapCameraTest, CoastingLosesItsDecelerationPerSecond) {
    struct Case {
        sys::Vector3 velocity;
        float dt;
        sys::Vector3 velocityAfter, moved;
    };
    // The speed drops by 100 per second, and the rig then moves at the reduced speed: 200 - 100 x
    // 0.5 = 150, and 150 x 0.5 = 75. The second row shows that a negative speed shrinks towards
    // zero: -30 becomes -20, which moves the rig by -2.
    const Case cases[] = {
        {{200.0f, 0.0f, 0.0f}, 0.5f, {150.0f, 0.0f, 0.0f}, {75.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -30.0f}, 0.1f, {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, -2.0f}},
        {{40.0f, 0.0f, 0.0f}, 0.5f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // slower than a frame's loss: stops
    };
    for (const Case& c : cases) {
        // Each row measures its move from the origin, so the previous row's move is cleared first.
        Rig().SetLocalPosition(sys::Vector3::zero);
        camera->velocity = c.velocity;
        camera->Step(c.dt);
        EXPECT_TRUE(test_support::Near(camera->velocity, c.velocityAfter)) << c.velocity.x << "," << c.velocity.z;
        EXPECT_TRUE(test_support::Near(Rig().localPosition(), c.moved));
    }
}

TEST_F(DemoMapCameraTest, RigBeyondItsLimitsIsPulledBack) {
    // The x limit is 150, so 200 overshoots by 50 and one second leaves 0.5 of it: 150.5. The pull
    // is gradual on x, while y drops from 5 to 0 within the same step.
    Rig().SetLocalPosition({200.0f, 5.0f, -100.0f});
    // At zero speed coasting adds nothing, so the change in position comes from the limits alone.
    camera->velocity = {0.0f, 0.0f, 0.0f};
    camera->Step(1.0f);
    // One second leaves 1% of the overshoot; z is inside and stays; y goes to the ground.
    EXPECT_TRUE(test_support::Near(Rig().localPosition(), sys::Vector3(150.5f, 0.0f, -100.0f), 1e-3f));
    // During a drag the finger decides the position, so a rig far outside the limit stays there
    // for now.
    camera->dragging = true;
    Rig().SetLocalPosition({400.0f, 0.0f, 0.0f});
    camera->Step(1.0f);
    EXPECT_EQ(Rig().localPosition().x, 400.0f) << "no pull while dragging";
}

TEST_F(DemoMapCameraTest, YawStaysWithinItsLimitOfNorth) {
    // The limit is 45 degrees either way, measured by the shorter turn from north: 300 is -60 and
    // is held at -45, which reads 315. At 181 the shorter turn is -179, so it also ends at 315 and
    // not at 45.
    const std::pair<float, float> cases[] = {{100.0f, 45.0f}, {300.0f, 315.0f}, {340.0f, 340.0f}, {30.0f, 30.0f}, {181.0f, 315.0f}};
    for (auto [yaw, expected] : cases) {
        Rig().SetLocalRotation(sys::Quaternion::Euler(0.0f, yaw, 0.0f));
        camera->Step(0.02f);
        float after = Rig().localRotation().eulerAngles().y;
        // Brings a negative reading into 0 to 360, so that -45 compares equal to the expected 315.
        if (after < 0.0f) after += 360.0f;
        EXPECT_NEAR(after, expected, 1e-2f) << yaw;
    }
}

TEST_F(DemoMapCameraTest, PinchAndTiltClampToTheirLimits) {
    struct Case {
        bool zoom;
        float change, expected;
    };
    // A positive change zooms in or lowers the tilt angle. The large values pass the limits: 200 +
    // 500 = 700 is held at 300, 200 - 500 at 100, 60 - 200 at 30 and 60 + 200 at 90.
    const Case cases[] = {
        {true, 20.0f, 190.0f},    // 200 - 0.5 x 20
        {true, -1000.0f, 300.0f}, {true, 1000.0f, 100.0f},
        {false, 50.0f, 50.0f},    // 60 - 0.2 x 50
        {false, 1000.0f, 30.0f},  {false, -1000.0f, 90.0f},
    };
    for (const Case& c : cases) {
        // Both changes build on the current value, so each row starts again from distance 200 and
        // tilt 60.
        camera->zoomTransform->SetLocalPosition({0.0f, 0.0f, -200.0f});
        camera->tiltTransform->SetLocalRotation(sys::Quaternion::Euler(60.0f, 0.0f, 0.0f));
        if (c.zoom) {
            camera->Zoom(c.change);
            EXPECT_NEAR(-camera->zoomTransform->localPosition().z, c.expected, 1e-3f) << c.change;
        } else {
            camera->Tilt(c.change);
            EXPECT_NEAR(camera->tiltTransform->localRotation().eulerAngles().x, c.expected, 1e-2f) << c.change;
        }
    }
}

TEST_F(DemoMapCameraTest, GestureWithTheLargerWeightedChangeWins) {
    struct Case {
        std::optional<float> tilt, zoom, rotate;
        float panScale;
        Operation winner;
    };
    // Only the rotation is weighted, by panScale: 4 x 2 = 8 loses to a zoom of 10, while 6 x 2 =
    // 12 wins. A missing value means that gesture is not happening, and a lone gesture wins
    // whatever its size or sign.
    const Case cases[] = {
        {5.0f, 10.0f, std::nullopt, 1.0f, Operation::Zoom},
        {10.0f, 5.0f, std::nullopt, 1.0f, Operation::Tilt},
        {5.0f, 5.0f, std::nullopt, 1.0f, Operation::Tilt},  // a tie goes to tilt
        {5.0f, 10.0f, 4.0f, 2.0f, Operation::Zoom},
        {5.0f, 10.0f, 6.0f, 2.0f, Operation::Rotate},      // 12 beats 10
        {std::nullopt, std::nullopt, 0.1f, 1.0f, Operation::Rotate},
        {std::nullopt, -3.0f, std::nullopt, 1.0f, Operation::Zoom},
        {std::nullopt, std::nullopt, std::nullopt, 1.0f, Operation::None},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Quorvale::InputTiltData> tilt;
        std::unique_ptr<Quorvale::InputZoomData> zoom;
        std::unique_ptr<Quorvale::InputRotateData> rotate;
        // A gesture missing from the row stays a null pointer, which ChooseOperation has to accept
        // for any of the three, even all at once.
        if (c.tilt) (tilt = std::make_unique<Quorvale::InputTiltData>(0.0f))->UpdateTilt(*c.tilt, nullptr, nullptr);
        if (c.zoom) (zoom = std::make_unique<Quorvale::InputZoomData>(0.0f))->UpdateZoom(*c.zoom, nullptr, nullptr);
        if (c.rotate) (rotate = std::make_unique<Quorvale::InputRotateData>(0.0f))->UpdateRotate(*c.rotate, nullptr, nullptr);
        EXPECT_EQ(camera->ChooseOperation(tilt.get(), zoom.get(), rotate.get(), c.panScale), c.winner)
            << c.tilt.value_or(-1) << " " << c.zoom.value_or(-1) << " " << c.rotate.value_or(-1);
    }
}

TEST_F(DemoMapCameraTest, OnlyTheWinningNotificationActs) {
    auto tilt = std::make_shared<Quorvale::InputTiltData>(0.0f);
    auto zoom = std::make_shared<Quorvale::InputZoomData>(0.0f);
    // Each gesture carries the other one, so either handler can compare the two by itself,
    // whichever notification arrives first.
    tilt->UpdateTilt(2.0f, zoom, nullptr);
    zoom->UpdateZoom(20.0f, tilt, nullptr);
    camera->OnTilt(tilt);
    // Had the tilt acted, the angle would be 60 - 0.2 x 2 = 59.6, which this tolerance would
    // catch.
    EXPECT_NEAR(camera->tiltTransform->localRotation().eulerAngles().x, 60.0f, 1e-3f) << "tilt lost to zoom";
    camera->OnZoom(zoom);
    // The zoom of 20 beats the tilt of 2 and is applied in full: 200 - 0.5 x 20 = 190.
    EXPECT_NEAR(-camera->zoomTransform->localPosition().z, 190.0f, 1e-3f);
    // No check follows; the call only has to return normally when given null.
    camera->OnZoom(nullptr);  // a notification without gesture data
}

}  // namespace
