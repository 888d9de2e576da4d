/*
 * Exercises the camera component inside a running engine: which camera counts as the main one, how
 * the screen size and viewport rectangle give pixels, and how conversions follow the object's
 * transform. It also checks that copies and scene files carry the settings. The fixture resets the
 * runtime around each test and fixes the screen at 1000 by 2000, which the expected pixel numbers
 * depend on.
 */
#include "engine/core/services/application.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace engine {
namespace {

class CameraComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera list is shared by the whole runtime, so cameras left by an earlier test would
        // spoil the exact counts and the null checks on main.
        Runtime::Reset();
        settings->Set("screen.width", "1000");
        settings->Set("screen.height", "2000");
    }
    void TearDown() override { Runtime::Reset(); }

    static Camera* MakeCamera(const std::string& name, bool tagged) {
        SceneObject* o = SceneObject::Create(name);
        // The tag belongs to the object, not the camera, and is set first so that the camera is
        // tagged from the moment it is added.
        if (tagged) o->SetTag(Camera::MainCameraTag);
        return o->AddComponent<Camera>();
    }

    // The lookup answers nullopt for every name, so the screen size comes from the values set in
    // SetUp. The member is built before SetUp runs and lives for one test.
    ScopedSettings settings{std::make_shared<Settings>([](const std::string&) { return std::nullopt; })};
};

TEST_F(CameraComponentTest, MainCameraIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* debug = MakeCamera("debug", false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", true);
    Camera* second = MakeCamera("second", true);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras().size(), 3u);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // enabled again: now listed after the second
    EXPECT_EQ(Camera::main(), second);

    // An inactive object takes its camera out of the running, although the component itself is
    // still enabled.
    second->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    DestroyImmediate(&first->sceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera still exists but is inactive, so only the untagged debug camera is listed,
    // and that one can't be main.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], debug);
}

TEST_F(CameraComponentTest, UsesTheScreenSizeAndItsViewportRectangle) {
    Camera* camera = MakeCamera("camera", true);
    EXPECT_EQ(camera->pixelWidth(), 1000);
    EXPECT_EQ(camera->pixelHeight(), 2000);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    // The rectangle is in fractions of the screen: 0.5 * 1000 = 500 wide and 0.5 * 2000 = 1000
    // high.
    camera->SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    EXPECT_EQ(camera->pixelRect(), sys::Rect(500.0f, 0.0f, 500.0f, 1000.0f));
    // It would span x 0.5 to 1.5 and y -0.5 to 0.5; the part on the screen is the same quarter as
    // before.
    camera->SetRect({0.5f, -0.5f, 1.0f, 1.0f});  // clamped to the screen
    EXPECT_EQ(camera->pixelRect(), sys::Rect(500.0f, 0.0f, 500.0f, 1000.0f));
    // The reverse direction: 250 / 1000 and 500 / 2000 both give 0.25.
    camera->SetPixelRect({0.0f, 0.0f, 250.0f, 500.0f});
    EXPECT_EQ(camera->rect(), sys::Rect(0.0f, 0.0f, 0.25f, 0.25f));
}

TEST_F(CameraComponentTest, ConversionsFollowTheTransform) {
    Camera* camera = MakeCamera("camera", true);
    camera->transform().SetPosition({0.0f, 100.0f, 0.0f});
    camera->transform().SetRotation(sys::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // looking down
    sys::Ray ray = camera->ScreenPointToRay({500.0f, 1000.0f, 0.0f});
    EXPECT_NEAR(ray.direction().y, -1.0f, 1e-5f);
    // The origin lies straight below the camera, so it falls on the screen centre, and z is the
    // distance of 100 along the view.
    sys::Vector3 screen = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(screen.x, 500.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 1000.0f, 1e-2f);
    EXPECT_NEAR(screen.z, 100.0f, 1e-3f);
    // Up on the screen is world +z for a camera turned down from looking along +z.
    EXPECT_GT(camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f}).y, 1000.0f);

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(50.0f);
    // The size of 50 is half the view's height; an aspect of 0.5 makes half the width 25. The top
    // right corner at depth 100 is therefore x 25 and z 50 on the ground.
    sys::Vector3 corner = camera->ScreenToWorldPoint({1000.0f, 2000.0f, 100.0f});
    EXPECT_NEAR(corner.x, 25.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.z, 50.0f, 1e-3f);
}

TEST_F(CameraComponentTest, CopiesKeepSettingsButListThemselves) {
    Camera* camera = MakeCamera("camera", true);
    camera->SetFieldOfView(40.0f);
    SceneObject* copy = InstantiateObject(&camera->sceneObject(), nullptr, true);
    Camera* copied = copy->GetComponent<Camera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->fieldOfView(), 40.0f);
    // The copy enters the list as a camera of its own, and destroying it must leave the original
    // listed.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    DestroyImmediate(copy);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraComponentTest, ScenesAuthorTheViewportAndCopiesKeepIt) {
    const char* text = R"({"format": 1, "objects": [
      {"name": "Minimap", "components": [
        {"type": "Engine.Camera", "values": {"orthographic": true,
                                             "rect": {"x": 0.75, "y": 0.5, "width": 0.25, "height": 0.5}}}]}]})";
    auto roots = SceneFormat::Build(SceneFormat::Parse(text, "minimap"), Scenes::CreateScene("Minimap"));
    Camera* camera = roots[0]->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // 0.75 * 1000 = 750 and 0.5 * 2000 = 1000; the aspect follows from these pixels, 250 / 1000,
    // not from the whole screen.
    EXPECT_EQ(camera->pixelRect(), sys::Rect(750.0f, 1000.0f, 250.0f, 1000.0f));
    EXPECT_FLOAT_EQ(camera->aspect(), 0.25f);
    Camera* copied = InstantiateObject(roots[0], nullptr, true)->GetComponent<Camera>();
    EXPECT_EQ(copied->rect(), sys::Rect(0.75f, 0.5f, 0.25f, 0.5f));
}

}  // namespace
}  // namespace engine
