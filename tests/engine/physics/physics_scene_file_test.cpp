/*
 * Parses a scene written as JSON, builds it into the active scene and picks its colliders with a
 * ray taken from its camera, so the values in the text have to reach the cast. The steps depend on
 * their order: reset, parse, build, find the main camera, then cast the same ray twice with
 * different masks.
 */
#include "engine/core/camera/camera.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A camera and a tappable ball described in a scene file are picked like built ones.
const char* kScene = R"({
  "format": 1,
  "objects": [
    { "name": "Camera", "tag": "MainCamera",
      "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "Engine.Camera", "values": { "fieldOfView": 40, "nearClipPlane": 1 } } ] },
    { "name": "Ball", "layer": 9,
      "transform": { "position": [0, 0, 10] },
      "components": [ { "type": "Engine.SphereCollider", "values": { "radius": 2, "isTrigger": true } } ] },
    { "name": "Pole",
      "transform": { "position": [0, 0, 30] },
      "components": [ { "type": "Engine.CapsuleCollider", "values": { "radius": 1, "height": 6, "direction": 2 } } ] }
  ]
})";

TEST(PhysicsSceneFile, CamerasAndCollidersFromAFileArePicked) {
    Runtime::Reset();
    SceneFile file = SceneFormat::Parse(kScene, "content/scenes/Pick.scene.json");
    SceneFormat::Build(file, Runtime::Current().ActiveScene());
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
    sys::Ray ray = camera->ScreenPointToRay({540.0f, 960.0f, 0.0f});
    // The ray starts on the near clip plane, not at the camera: -10 + 1 = -9.
    EXPECT_NEAR(ray.origin().z, -9.0f, 1e-4f);

    RaycastHit hit;
    // Only layer 9 is let through. The ball's radius of 2 puts its front at 10 - 2 = 8.
    ASSERT_TRUE(Physics::Raycast(ray, hit, sys::Mathf::Infinity, 1 << 9));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Ball");
    EXPECT_TRUE(hit.collider->isTrigger());
    EXPECT_NEAR(hit.point.z, 8.0f, 1e-4f);
    // The pole names no layer in the file and is found on layer 0. The mask also keeps the ball,
    // which stands in front, out of the way.
    ASSERT_TRUE(Physics::Raycast(ray, hit, sys::Mathf::Infinity, 1 << 0));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Pole");
    EXPECT_NEAR(hit.point.z, 27.0f, 1e-4f);  // the capsule lies along z: its cap starts 3 before its centre
    // A plain TEST has no TearDown, so the built scene is cleared here.
    Runtime::Reset();
}

}  // namespace
}  // namespace engine
