/*
 * Registers the core's scene component classes with SceneComponents, one call for each concrete
 * type, so a new core component needs its own line here to be registered by this function.
 */
#include "engine/core/registration.hpp"

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/animator.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/mesh_filter.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

namespace engine {

void RegisterCoreTypes() {
    SceneComponents::Register<Camera>();
    SceneComponents::Register<Animation>();
    SceneComponents::Register<Animator>();
    SceneComponents::Register<ParticleSystem>();
    SceneComponents::Register<MeshFilter>();
}

}  // namespace engine
