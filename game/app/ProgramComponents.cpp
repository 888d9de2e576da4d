#include "game/app/ProgramComponents.hpp"

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/animator.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "framework/ui/UiComponents.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"
#include "game/ui/layout/FennmoorCanvasScaler.hpp"

namespace Fennmoor {

void RegisterProgramComponents() {
    engine::SceneComponents::Register<engine::Camera>();
    engine::SceneComponents::Register<engine::ParticleSystem>();
    engine::SceneComponents::Register<engine::Animation>();
    engine::SceneComponents::Register<engine::Animator>();
    engine::SceneComponents::Register<engine::BoxCollider>();
    engine::SceneComponents::Register<engine::SphereCollider>();
    engine::SceneComponents::Register<engine::CapsuleCollider>();
    engine::SceneComponents::Register<engine::render::MeshFilter>();
    // The engine's UI widgets, the framework's UI components and its populators.
    Quorvale::Ui::RegisterSceneComponents();
    // The UI node types, with the sprite reference that panel scenes place.
    Quorvale::Ui::RegisterUiNodeTypes();
    engine::SceneComponents::Register<FennmoorCanvasScaler>();
}

}  // namespace Fennmoor
