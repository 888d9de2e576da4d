/*
 * Registers the box, sphere and capsule colliders and the rigid body with SceneComponents, and
 * does so only when RegisterPhysicsTypes is called.
 */
#include "engine/physics/registration.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

void RegisterPhysicsTypes() {
    SceneComponents::Register<BoxCollider>();
    SceneComponents::Register<SphereCollider>();
    SceneComponents::Register<CapsuleCollider>();
    SceneComponents::Register<Rigidbody>();
}

}  // namespace engine
