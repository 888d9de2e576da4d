/*
 * Builds a cube object by attaching a renderer and a unit collider to a new scene object.
 */
#include "engine/ui/primitives.hpp"

#include "engine/lang/errors.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/renderer.hpp"

namespace engine::ui {

SceneObject* CreatePrimitive(PrimitiveType type) {
    // Checked first, so a refused type leaves no object behind.
    if (type != PrimitiveType::Cube) throw sys::ArgumentException("unknown primitive type", "type");
    SceneObject* cube = SceneObject::Create("Cube");
    cube->AddComponent<MeshRenderer>();
    cube->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    return cube;
}

}  // namespace engine::ui
