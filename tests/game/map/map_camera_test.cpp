// The map camera on a rig built in code: pans with soft limits and the end-gesture lock, the
// gesture choice and steps, disable handles, glides and the stored transform. The ground under
// a screen point is the rig's position plus the point, so a pan keeps the ground under the finger.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/camera/camera.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/lang/errors.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "tests/game/map/map_town_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::MapTownTests {
namespace {

// Replaces the camera's ground ray, clocks and input blocking with values the test sets. Time
// stands still between steps unless a test changes now, and each frame lasts 0.1 seconds.
class ScriptedCamera : public engine::ComponentT<ScriptedCamera, MapCamera> {
public:
    float now = 10.0f;
    float frame = 0.1f;
    // Counts requests for a block, while blocksHeld counts those not yet released. The two differ
    // as soon as a token has been given back.
    int blocks = 0;
    int blocksHeld = 0;
    bool groundMissing = false;

protected:
    // Maps screen x and y straight to ground x and z and ignores tilt and zoom. With the rig at x
    // = 160, the screen point (-5, 0) hits the ground at x = 155.
    std::optional<sys::Vector3> PlaneHit(const sys::Vector2& screen) const override {
        if (groundMissing) return std::nullopt;
        return rotationTransform->position() + sys::Vector3{screen.x, 0.0f, screen.y};
    }
    float GameTime() const override { return now; }
    float FrameTime() const override { return frame; }
    std::unique_ptr<Quorvale::ReleaseToken> BlockUiInput() override {
        ++blocks;
        ++blocksHeld;
        // The callback refers to this camera, so a token must be released while the camera still
        // exists.
        return std::make_unique<Quorvale::ReleaseToken>([this] { --blocksHeld; });
    }
};

class MapCameraTest : public TownTest {
protected:
    // Builds a chain in which each transform carries its own part of the pose: the rig holds
    // position and yaw, its child the tilt, and the grandchild the distance of the camera.
    void SetUp() override {
        TownTest::SetUp();
        engine::SceneObject* rig = engine::SceneObject::Create("prefab_map_camera");
        camera = rig->AddComponent<ScriptedCamera>();
        auto* tilt = engine::SceneObject::Create("tilt");
        auto* zoom = engine::SceneObject::Create("zoom");
        tilt->transform().SetParent(&rig->transform(), false);
        zoom->transform().SetParent(&tilt->transform(), false);
        camera->mapCamera = zoom->AddComponent<engine::Camera>();
        camera->rotationTransform = &rig->transform();
        camera->tiltTransform = &tilt->transform();
        camera->zoomTransform = &zoom->transform();
        tilt->transform().SetLocalRotation(sys::Quaternion::Euler(45.0f, 0.0f, 0.0f));
        zoom->transform().SetLocalPosition({0.0f, 0.0f, -100.0f});
        camera->tiltOperation.innerLimits = {20.0f, 70.0f};
        camera->rotationOperation.innerLimits = {-60.0f, 60.0f};
        // Zoom is kept as a negative local z, so these limits stand for distances of 50 to 200,
        // and the starting z of -100 reads as a zoom of 100.
        camera->zoomOperation.innerLimits = {-200.0f, -50.0f};
        map->RegisterManagedBehaviour(camera);
    }
    float X() const { return camera->rotationTransform->localPosition().x; }
    float Tilt() const { return camera->tiltTransform->localRotation().eulerAngles().x; }
    // Euler angles run from 0 to 360, so a yaw of -20 can read as 340. DeltaAngle brings it back
    // to the range around zero, which lets the tests compare signed angles.
    float Yaw() const { return sys::Mathf::DeltaAngle(0.0f, camera->rotationTransform->localRotation().eulerAngles().y); }
    float Zoom() const { return camera->CurrentZoom(); }
    // A one-finger drag from (0, 0) to (dx, 0) over two frames.
    void Drag(float dx) {
        // The first pan step fixes the ground point under the finger, and the second moves the rig
        // so that this point stays there. The rig therefore moves against the finger: a drag of
        // -10 takes x from 0 to 10.
        camera->FirstTouchBegun();
        camera->PanStep({0.0f, 0.0f});
        camera->PanStep({dx, 0.0f});
        camera->StopDragging();
    }

    ScriptedCamera* camera = nullptr;
};

// The limit lies at x = 150, so the rig starts 10 units beyond it. An outward drag is refused, and
// an inward one works although it still ends outside, at 155. The overshoot of 5 then shrinks to 5
// x 0.01 = 0.05 in one second, which over ten steps is a factor of about 0.63 each.
TEST_F(MapCameraTest, BeyondThePanLimitsADragOutwardStopsAndTheOvershootFallsToOnePercentASecond) {
    camera->rotationTransform->SetLocalPosition({160.0f, 0.0f, 0.0f});
    Drag(-5.0f);  // the ground moves left, the camera would move to x = 165
    EXPECT_FLOAT_EQ(X(), 160.0f);
    Drag(5.0f);  // towards the centre
    EXPECT_FLOAT_EQ(X(), 155.0f);
    // Removes the speed the drag may have left, so that the steps below show the return to the
    // limit alone.
    camera->velocity = {};
    for (int i = 0; i < 10; ++i) camera->Step(0.1f);  // one second
    EXPECT_NEAR(X(), 150.0f + 5.0f * 0.01f, 1e-3);
}

// The speed is reduced before the rig moves: the first frame covers 15 x 0.1 = 1.5 and not 2.5.
// The second adds 5 x 0.1 = 0.5, which gives the final 2.0.
TEST_F(MapCameraTest, InDecelerationModeTheSpeedDropsEachFrameUntilItStops) {
    camera->velocity = {25.0f, 0.0f, 0.0f};
    camera->Step(0.1f);  // 25 - 100 x 0.1 = 15
    EXPECT_NEAR(camera->velocity.x, 15.0f, 1e-4);
    EXPECT_NEAR(X(), 1.5f, 1e-4);
    camera->Step(0.1f);  // 5
    camera->Step(0.1f);  // 5 is not above 10: stops without moving
    EXPECT_FLOAT_EQ(camera->velocity.x, 0.0f);
    EXPECT_NEAR(X(), 2.0f, 1e-4);
}

// Start pose, gesture (which data is present and its deltas), expected pose after one step.
TEST_F(MapCameraTest, TheGestureTableChoosesOneOperationAndAppliesIt) {
    // An empty optional means that the gesture is absent. The poses are absolute values after the
    // step, from a start of tilt 45, zoom 100 and yaw 0.
    struct Case {
        const char* name;
        std::optional<float> tilt, zoom, rotate;
        bool locked, disableTilt;
        float tiltAfter, zoomAfter, yawAfter;
    };
    // With three gestures, tilt and zoom are compared first and the winner then meets rotate: 8
    // beats 4 but loses to 9, so only the yaw changes; in the next case 12 beats 1 and then 3, so
    // the zoom falls to 100 - 12 = 88. A positive zoom delta brings the camera closer.
    const Case cases[] = {
        {"equal zoom and tilt: tilt", 10.0f, 10.0f, std::nullopt, false, false, 55.0f, 100.0f, 0.0f},
        {"equal zoom and rotate: rotate", std::nullopt, 10.0f, 10.0f, false, false, 45.0f, 100.0f, 10.0f},
        {"zoom wins", 5.0f, 20.0f, std::nullopt, false, false, 45.0f, 80.0f, 0.0f},
        {"three, tilt over zoom, rotate over tilt", 8.0f, 4.0f, 9.0f, false, false, 45.0f, 100.0f, 9.0f},
        {"three, zoom first then zoom over rotate", 1.0f, 12.0f, 3.0f, false, false, 45.0f, 88.0f, 0.0f},
        {"tilt alone", 5.0f, std::nullopt, std::nullopt, false, false, 50.0f, 100.0f, 0.0f},
        {"tilt switched off", 5.0f, std::nullopt, std::nullopt, false, true, 45.0f, 100.0f, 0.0f},
        {"locked", std::nullopt, 10.0f, std::nullopt, true, false, 45.0f, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One camera serves all cases and the deltas add to its pose, so each case has to start
        // from the same one.
        camera->tiltTransform->SetLocalRotation(sys::Quaternion::Euler(45.0f, 0.0f, 0.0f));
        camera->zoomTransform->SetLocalPosition({0.0f, 0.0f, -100.0f});
        camera->rotationTransform->SetLocalRotation(sys::Quaternion::identity);
        camera->locked = c.locked;
        camera->disableTilt = c.disableTilt;
        // An absent gesture is passed as null, which differs from a present gesture with a delta
        // of 0. The pointers refer into the case table, which outlives the calls.
        const float* tilt = c.tilt ? &*c.tilt : nullptr;
        const float* zoom = c.zoom ? &*c.zoom : nullptr;
        const float* rotate = c.rotate ? &*c.rotate : nullptr;
        // The touch manager reports each present gesture; only the chosen one acts.
        for (auto op : {MapCamera::Operation::Tilt, MapCamera::Operation::Zoom, MapCamera::Operation::Rotate})
            camera->GestureStep(op, tilt, zoom, rotate, 1.0f);
        // All three values are checked in each case, so an operation that acts without having been
        // chosen shows up in its own value.
        EXPECT_NEAR(Tilt(), c.tiltAfter, 1e-3);
        EXPECT_NEAR(Zoom(), c.zoomAfter, 1e-3);
        EXPECT_NEAR(Yaw(), c.yawAfter, 1e-3);
    }
}

// The pinch happens at time 10.0. The first drag, at 10.05, falls within the lock, and the second,
// at 10.15, is past it. The final x of 10 and not 20 shows that the refused drag is not made up
// for later.
TEST_F(MapCameraTest, ADragWithinATenthOfASecondAfterAPinchMovesNothing) {
    const float zoom = 10.0f;
    camera->GestureStep(MapCamera::Operation::Zoom, nullptr, &zoom, nullptr, 1.0f);
    camera->now += 0.05f;
    Drag(-10.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    camera->now += 0.1f;
    Drag(-10.0f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

// Without a ground point there is nothing to keep under the finger, so the rig must stay where it
// is.
TEST_F(MapCameraTest, APanWhoseGroundRayMissesMovesNothing) {
    camera->groundMissing = true;
    Drag(-10.0f);
    EXPECT_FALSE(camera->dragging);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

// A touch a tenth of the way in from an edge already scrolls. The corner scrolls on both axes at
// once, each by 20 x 0.1 = 2 units, and the middle of the screen does not scroll at all.
TEST_F(MapCameraTest, ADecorationDragAtTheScreenEdgeScrollsOnlyWhenAllowed) {
    const float w = static_cast<float>(engine::Camera::ScreenWidth());
    const float h = static_cast<float>(engine::Camera::ScreenHeight());
    // Touch, scrolling allowed, expected x and z change (20 units a second for 0.1 s).
    const std::tuple<sys::Vector2, bool, float, float> cases[] = {
        {{w / 10, h / 2}, true, -2.0f, 0.0f},  {{w - 1, h - 1}, true, 2.0f, 2.0f},
        {{w / 2, h / 2}, true, 0.0f, 0.0f},    {{w / 10, h / 10}, false, 0.0f, 0.0f},
    };
    for (const auto& [touch, allowed, dx, dz] : cases) {
        camera->rotationTransform->SetLocalPosition({});
        // Cleared for each case, because the scroll step must set it again even where nothing
        // moves, such as in the middle or with scrolling switched off.
        camera->decorationLocked = false;
        camera->ScrollAllowed(allowed);
        camera->EdgeScroll(touch);
        EXPECT_TRUE(camera->decorationLocked);
        EXPECT_NEAR(X(), dx, 1e-4) << touch.x << "," << touch.y;
        EXPECT_NEAR(camera->rotationTransform->localPosition().z, dz, 1e-4) << touch.x << "," << touch.y;
    }
}

// The camera stays off until the last handle is disposed. The repeated disposal must fail without
// lowering the count: otherwise it would drop to 0 and switch the camera on while the second
// handle is still held.
TEST_F(MapCameraTest, DisableHandlesCountAndASecondDisposalIsAnError) {
    auto first = camera->DisableCamera();
    auto second = camera->DisableCamera();
    EXPECT_FALSE(camera->mapCamera->enabled());
    first->Dispose();
    EXPECT_FALSE(camera->mapCamera->enabled());
    // Caught by hand because the message is checked as well as the type.
    try {
        first->Dispose();
        ADD_FAILURE() << "no error";
    } catch (const sys::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.what()), "DisableHandle has already been disposed");
    }
    EXPECT_EQ(camera->DisableReferenceCount(), 1);
    second->Dispose();
    EXPECT_TRUE(camera->mapCamera->enabled());
    EXPECT_EQ(camera->DisableReferenceCount(), 0);
}

TEST_F(MapCameraTest, AGlideBlocksInputUntilItArrivesAndASecondGlideSettlesTheFirst) {
    int firstDone = 0;
    int secondDone = 0;
    // The target lists position, yaw, tilt and zoom, in that order.
    camera->InterpolateTo({{40.0f, 0.0f, 0.0f}, -20.0f, 45.0f, 120.0f}, [&] { ++firstDone; });
    EXPECT_EQ(camera->blocksHeld, 1);
    camera->Step(0.1f);
    camera->InterpolateTo({{-30.0f, 0.0f, 10.0f}, 30.0f, 50.0f, 80.0f}, [&] { ++secondDone; });
    // The first callback runs as soon as the second glide starts, so whoever waits for the first
    // is not left hanging. The count of held blocks stays at 1, which means the first token was
    // released when the second was taken.
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(camera->blocksHeld, 1);
    // The bound ends the loop after 100 steps, or 10 seconds of camera time, so a glide that never
    // arrives fails the next check instead of hanging the test.
    for (int i = 0; i < 100 && camera->Gliding(); ++i) camera->Step(0.1f);
    EXPECT_FALSE(camera->Gliding());
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(camera->blocksHeld, 0);
    EXPECT_NEAR(X(), -30.0f, 0.1f);
    EXPECT_NEAR(Yaw(), 30.0f, 0.1f);
    EXPECT_NEAR(Tilt(), 50.0f, 0.1f);
}

// The folder is declared before the preferences that write into it. Members are destroyed in
// reverse order, so the store goes before its folder.
class MapCameraStoreTest : public MapCameraTest {
protected:
    test_support::TempFolder folder;
    engine::ScopedPreferenceStore prefs{std::make_shared<engine::PreferenceStore>(folder.path())};
    Quorvale::Json::JsonDrossikHelper::JsonDrossikHelperObject helper;
};

// The yaw of 70 lies outside the inner limits of -60 to 60 and still comes back as 70, so
// restoring does not clamp it. The tilt is expected at 45, the value set just before the restore,
// and not at the 30 it had when stored.
TEST_F(MapCameraStoreTest, AStoredTransformRestoresPositionYawAndZoomButNotTilt) {
    camera->rotationTransform->SetLocalPosition({33.0f, 0.0f, -12.0f});
    camera->rotationTransform->SetLocalRotation(sys::Quaternion::Euler(0.0f, 70.0f, 0.0f));
    camera->zoomTransform->SetLocalPosition({0.0f, 0.0f, -140.0f});
    camera->tiltTransform->SetLocalRotation(sys::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    // Pausing is what writes the transform to the preferences.
    camera->OnPause(true);
    const std::string stored = engine::Preferences::GetString(MapCamera::StoredTransformKey);
    // Position 1 is right after the opening brace, so the rig's position must be the first member
    // of the stored object.
    EXPECT_EQ(stored.find("\"rotateLocalPosition\""), 1u);

    camera->rotationTransform->SetLocalPosition({});
    camera->rotationTransform->SetLocalRotation(sys::Quaternion::identity);
    camera->zoomTransform->SetLocalPosition({0.0f, 0.0f, -100.0f});
    camera->tiltTransform->SetLocalRotation(sys::Quaternion::Euler(45.0f, 0.0f, 0.0f));
    camera->RestoreCameraTransform(helper);
    EXPECT_NEAR(X(), 33.0f, 1e-4);
    EXPECT_NEAR(camera->rotationTransform->localPosition().z, -12.0f, 1e-4);
    EXPECT_NEAR(Yaw(), 70.0f, 1e-3);
    EXPECT_NEAR(Zoom(), 140.0f, 1e-4);
    EXPECT_NEAR(Tilt(), 45.0f, 1e-3);
}

// An empty string counts as nothing stored and is not logged, while unusable text gives one
// warning. The number 1e999 is valid JSON but too large for a double, so it must be refused rather
// than moved into the transform.
TEST_F(MapCameraStoreTest, AnEmptyMalformedOrNonFiniteValueLeavesTheTemplateAndLogsOnce) {
    const std::tuple<const char*, std::string, int> cases[] = {
        {"empty", "", 0},
        {"not JSON", "{\"rotateLocalPosition\":", 1},
        {"not an object", "[1, 2, 3]", 1},
        {"wrong member type", R"({"rotateLocalPosition":"far"})", 1},
        {"non-finite", R"({"rotateLocalPosition":{"x":1e999,"y":0,"z":0}})", 1},
    };
    for (const auto& [name, text, warnings] : cases) {
        SCOPED_TRACE(name);
        engine::Preferences::SetString(MapCamera::StoredTransformKey, text);
        // The position differs from the origin, so a restore that resets the rig on failure would
        // be noticed too.
        camera->rotationTransform->SetLocalPosition({5.0f, 0.0f, 5.0f});
        // Created anew for each case, so the number of warnings belongs to that case alone.
        test_support::LogCapture log;
        EXPECT_NO_THROW(camera->RestoreCameraTransform(helper));
        EXPECT_FLOAT_EQ(X(), 5.0f);
        EXPECT_NEAR(Zoom(), 100.0f, 1e-4);
        EXPECT_EQ(static_cast<int>(log.Texts().size()), warnings);
    }
}

}  // namespace
}  // namespace Fennmoor::MapTownTests
