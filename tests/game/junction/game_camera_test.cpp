// The game camera rig, the field-of-view components and the camera sway.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/noise.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/camera/CameraFieldOfView.hpp"
#include "game/junction/camera/GameCameraControl.hpp"
#include "game/junction/game/GameManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/game/junction/game_manager_initialiser.hpp"
#include "tests/support/source_dir.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene_format.hpp"

namespace Fennmoor::MiniGame {
namespace {

using CameraRigInitialiser = test_support::GameManagerInitialiser;

// Fixture for the rig and field-of-view tests. Screen sets the size the components read, Part
// makes one transform, and Rig joins such parts to a camera and registers the control with a game
// manager. Tests that need only a camera build it on a plain object and leave game and camera
// null.
class GameCameraTest : public Quorvale::testing::ExecutionTest {
protected:
    // The size lives in the shared settings, so it is taken out again before the base fixture
    // tears down. Left in place, it would reach later tests, and the content rig's test counts on
    // the default screen.
    void TearDown() override {
        engine::Settings::Current().Unset("screen.width");
        engine::Settings::Current().Unset("screen.height");
        ExecutionTest::TearDown();
    }
    static void Screen(int width, int height) {
        engine::Settings::Current().Set("screen.width", std::to_string(width));
        engine::Settings::Current().Set("screen.height", std::to_string(height));
    }
    // A null parent leaves the new object at the root of the scene. The object is reached again
    // through the returned transform.
    static engine::Transform* Part(const char* name, engine::Transform* parent) {
        auto* object = engine::SceneObject::Create(name);
        if (parent) object->transform().SetParent(parent);
        return &object->transform();
    }
    // A rig of four nested parts with the camera at the bottom, registered with a game manager.
    GameCameraControl* Rig(float maxZoom, float fieldOfView) {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<CameraRigInitialiser>();
        // The manager is read from the initialiser only after a frame has run; the content rig's
        // test keeps the same order.
        Step();
        game = initialiser->game;
        auto* root = Part("Rig", nullptr);
        // A root position other than zero lets the sway test see that only the sway part moves and
        // the root keeps its place.
        root->SetLocalPosition({1.0f, 2.0f, 3.0f});
        auto* sway = Part("Sway", root);
        auto* zoom = Part("Zoom", sway);
        auto* victory = Part("Victory", zoom);
        camera = Part("Camera", victory)->sceneObject().AddComponent<engine::Camera>();
        camera->SetFieldOfView(fieldOfView);
        auto* control = root->sceneObject().AddComponent<GameCameraControl>();
        control->cam = camera;
        control->cameraTransform = root;
        control->cameraSwayTransform = sway;
        control->zoomTransform = zoom;
        control->victoryTransform = victory;
        // One value with two uses: the greatest zoom that AlmostCompleteZoom can ask for, and the
        // number the field of view is divided by to get the sway's input.
        control->maxZoom = maxZoom;
        for (auto* axis : {&control->cameraSwayPerlinNoiseVector3.coordinateAttributesX,
                           &control->cameraSwayPerlinNoiseVector3.coordinateAttributesY,
                           &control->cameraSwayPerlinNoiseVector3.coordinateAttributesZ}) {
            axis->magnitudeRange = {0.0f, 5.0f};
        }
        // All three axes share one range, so only these starting offsets make Y and Z sample other
        // noise than X. X keeps its own start, which the exact check of sway.x in the sway test
        // depends on.
        control->cameraSwayPerlinNoiseVector3.coordinateAttributesY.xTimerStart = 13.5f;
        control->cameraSwayPerlinNoiseVector3.coordinateAttributesZ.yTimerStart = 41.25f;
        // Registration comes last, when the parts and numbers are all filled in, since the manager
        // drives the rig from here on.
        game->RegisterManagedBehaviour(control);
        return control;
    }

    GameManager* game = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(GameCameraTest, HorizontalFieldStaysTheSameOnEveryScreenShape) {
    struct Case {
        int width, height;
        float vertical;
    };
    // The horizontal angle stays at 45 degrees, the vertical one follows from the shape. At 2000 x
    // 1000, tan(22.5) = 0.414 is halved to 0.207, which gives 2 x 11.7 = 23.4 degrees; at 1000 x
    // 2000 it doubles to 0.828 and gives 79.3.
    const Case cases[] = {{2000, 1000, 23.4f}, {1000, 2000, 79.3f}, {1000, 1000, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Screen(c.width, c.height);
        auto* object = engine::SceneObject::Create("Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        auto* fov = object->AddComponent<HorizontalFov>();
        EXPECT_EQ(fov->targetCamera.get(), camera);
        EXPECT_NEAR(camera->fieldOfView(), c.vertical, 0.05f);  // set when enabled
        // A wrong angle is put in so that the next check can pass only if the component writes the
        // field again during the frame.
        camera->SetFieldOfView(10.0f);
        Step();
        EXPECT_NEAR(camera->fieldOfView(), c.vertical, 0.05f);  // and every frame
        engine::Destroy(object);
        Step();
    }
}

TEST_F(GameCameraTest, HorizontalFovWithoutACameraSwitchesItselfOff) {
    // The component is off as soon as AddComponent returns, before any frame, and the frame after
    // it reports no error.
    auto* fov = engine::SceneObject::Create("NoCamera")->AddComponent<HorizontalFov>();
    EXPECT_FALSE(fov->enabled());
    Step();
    EXPECT_TRUE(reports.empty());
}

TEST_F(GameCameraTest, ScreenRatioCurvePicksTheFieldOfViewAndAnEmptyCurveLeavesTheScenes) {
    struct Case {
        int width, height;
        float expected;
    };
    // The curve runs from 70 degrees at a tall 0.5 to 40 at a wide 2; outside it keeps its ends.
    const Case cases[] = {{1000, 2000, 70.0f}, {2000, 1000, 40.0f}, {4000, 1000, 40.0f}, {500, 2000, 70.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Screen(c.width, c.height);
        auto* object = engine::SceneObject::Create("Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        auto* ratio = object->AddComponent<GameCameraScreenRatioFieldOfView>();
        ratio->cameraComponent = camera;
        ratio->ratioZoomCurve = engine::AnimationCurve::Linear(0.5f, 70.0f, 2.0f, 40.0f);
        // The camera and curve are assigned after the component was added, so the result is
        // checked only once a frame has run with them.
        Step();
        EXPECT_FLOAT_EQ(camera->fieldOfView(), c.expected);
        EXPECT_FLOAT_EQ(ratio->MaxFieldOfView(), 70.0f);
        EXPECT_FLOAT_EQ(ratio->MinFieldOfView(), 40.0f);
        engine::Destroy(object);
        Step();
    }

    auto* object = engine::SceneObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55.0f);
    auto* ratio = object->AddComponent<GameCameraScreenRatioFieldOfView>();
    ratio->cameraComponent = camera;
    Step();
    EXPECT_EQ(camera->fieldOfView(), 55.0f);
    // Without keys the calculated angle is 0, and it is not written to the camera, which keeps its
    // 55. The limits come out inverted, the maximum below the minimum, so code that clamps with
    // them needs a curve with keys.
    EXPECT_EQ(ratio->CalculatedFieldOfView(), 0.0f);
    EXPECT_EQ(ratio->MaxFieldOfView(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ratio->MinFieldOfView(), std::numeric_limits<float>::infinity());
}

TEST_F(GameCameraTest, SwayTakesTheFieldOfViewOverMaxZoomAsItsInput) {
    struct Case {
        float maxZoom, fieldOfView, input;
    };
    // 40 degrees over a depth of 1 is clamped to the top of the range; a zero depth gives 0.
    const Case cases[] = {{1.0f, 40.0f, 1.0f}, {80.0f, 40.0f, 0.5f}, {0.0f, 40.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxZoom << " at " << c.fieldOfView);
        auto* control = Rig(c.maxZoom, c.fieldOfView);
        Step(7);
        EXPECT_EQ(control->SwayZoomValue(), c.input);
        // Read after the last step and before another, so this is the time the rig used in its
        // latest frame. The exact comparison below needs that.
        const float t = static_cast<float>(engine::Time::time());
        const sys::Vector3 expected = control->cameraSwayPerlinNoiseVector3.ValueAt(t, c.input);
        EXPECT_EQ(control->cameraSwayTransform->localPosition(), expected);
        EXPECT_EQ(control->cameraTransform->localPosition(), (sys::Vector3{1.0f, 2.0f, 3.0f}));
        if (c.input == 1.0f) {
            // The top of the range is magnitudeRange.y; the axes sample their own noise.
            const sys::Vector3 sway = control->cameraSwayTransform->localPosition();
            EXPECT_NE(sway.x, 0.0f);
            EXPECT_NE(sway.x, sway.y);
            EXPECT_NE(sway.y, sway.z);
            // X has no offset, so its noise is sampled at (t, t), then multiplied by sin(t) and by
            // the magnitude, which at input 1 is the range's upper end, 5.
            EXPECT_EQ(sway.x, sys::PerlinNoise(t, t) * std::sin(t) * 5.0f);
        }
        // Each case starts from a reset runtime with its clock. Rig then sets game and camera
        // anew, so no pointer of the former case is used again.
        engine::Runtime::Reset();
        (void)Loop();
        Step();
    }
}

TEST_F(GameCameraTest, ZoomFollowsTheProgressUpToMaxZoom) {
    auto* control = Rig(4.0f, 60.0f);
    // The fraction is held between 0 and 1 before it is multiplied by maxZoom, here 4: 0.5 gives
    // 2, 1.5 gives 4 and -0.5 gives 0. The target changes in the call itself, without a frame.
    const float fractions[][2] = {{0.5f, 2.0f}, {1.5f, 4.0f}, {-0.5f, 0.0f}, {1.0f, 4.0f}};
    for (const auto& f : fractions) {
        control->AlmostCompleteZoom(f[0]);
        EXPECT_EQ(control->targetZoom, f[1]) << f[0];
    }
}

TEST_F(GameCameraTest, TheRigStandsStillUntilAModeSetsASpeedAndAFullFactorLandsInOneFrame) {
    auto* control = Rig(4.0f, 60.0f);
    control->victoryTransformLocalPositionTarget = {0.0f, 5.0f, -2.0f};
    control->victoryTransformLocalRotationTarget = sys::Quaternion::Euler(20.0f, 35.0f, 0.0f);
    control->AlmostCompleteZoom(1.0f);
    control->EnterVictoryMode();
    // Both targets are set by now, but no speed is, so five frames move neither the zoom nor the
    // victory part.
    Step(5);
    EXPECT_EQ(control->zoomTransform->localPosition(), sys::Vector3::zero);
    EXPECT_EQ(control->victoryTransform->localPosition(), sys::Vector3::zero);

    // 0.02 s x 10 is a fifth of the way per frame.
    control->zoomSpeedInAlmostCompleteMode = 10.0f;
    control->EnableAlmostCompleteMode(true);
    Step();
    // The zoom starts at 0 with its target at 4, so a fifth of the way is 0.8.
    EXPECT_FLOAT_EQ(control->zoomTransform->localPosition().z, 0.8f);

    // 0.02 s x 50 is the whole way.
    control->zoomSpeedWhenReturningToNormalMode = 50.0f;
    // Leaving the mode sets the zoom target back to 0 but does not call off the victory pose. With
    // a factor of 0.02 x 50 = 1 both parts land exactly on their targets, hence the comparisons
    // without tolerance.
    control->EnableAlmostCompleteMode(false);
    EXPECT_EQ(control->targetZoom, 0.0f);
    Step();
    EXPECT_EQ(control->zoomTransform->localPosition().z, 0.0f);
    EXPECT_EQ(control->victoryTransform->localPosition(), control->victoryTransformLocalPositionTarget);
    EXPECT_EQ(control->victoryTransform->localRotation(), control->victoryTransformLocalRotationTarget);
}

TEST_F(GameCameraTest, OcclusionSwitchesTheCameraUntilACrashHandsTheViewOver) {
    // The returned control is not needed; the call is made to fill game and camera and to register
    // the rig that hears the notifications.
    Rig(1.0f, 60.0f);
    engine::SceneObject& cameraObject = camera->sceneObject();
    // Trigger delivers at once: the camera object's state is checked with no frame in between.
    game->Trigger(Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification());
    EXPECT_FALSE(cameraObject.activeSelf());
    game->Trigger(Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification());
    EXPECT_TRUE(cameraObject.activeSelf());

    game->Trigger(NotificationMiniGameFailedDueToCrash());
    EXPECT_FALSE(cameraObject.activeSelf());
    // After a crash the end of an occlusion must not bring this camera back, or it would show
    // again although the view has been handed over.
    game->Trigger(Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification());
    EXPECT_FALSE(cameraObject.activeSelf());
    EXPECT_TRUE(reports.empty());
}

TEST_F(GameCameraTest, TheContentRigFitsTheScreenAndSways) {
    const std::string file = "templates/prefab_game_camera_rig.template.json";
    const std::string text = engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "content" / file);
    auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<CameraRigInitialiser>();
    Step();
    auto roots = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(text, file));
    ASSERT_EQ(roots.size(), 1u);
    // The built template is only the pattern; the test works on a copy made from it.
    auto* control = engine::Instantiate(roots[0])->GetComponent<GameCameraControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->cam);
    Step();  // not registered yet: the rig stays where the content put it
    EXPECT_EQ(control->cameraTransform->localPosition(), (sys::Vector3{0.0f, 40.0f, -40.0f}));
    initialiser->game->RegisterManagedBehaviour(control);
    Step(3);
    EXPECT_FLOAT_EQ(control->cam->fieldOfView(), 64.0f);  // the default 1080 x 1920 screen
    EXPECT_EQ(engine::Camera::main(), control->cam.get());
    EXPECT_EQ(control->cameraTransform->localPosition(), (sys::Vector3{0.0f, 40.0f, -40.0f}));
    // Only the sway part has moved; the root still stands where the content put it.
    EXPECT_NE(control->cameraSwayTransform->localPosition(), sys::Vector3::zero);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Fennmoor::MiniGame
