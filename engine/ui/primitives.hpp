#pragma once
// Primitive objects made in code (touch areas, highlights): a unit cube of side 1 about the
// object's origin, with a mesh renderer and a box collider of the same size.
#include "engine/core/scene/object.hpp"

namespace engine::ui {

enum class PrimitiveType { Cube = 3 };

// A new root object of the active scene named after the type ("Cube").
SceneObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine::ui
