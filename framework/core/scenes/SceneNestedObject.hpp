#pragma once
// Marks an object that the asset layer instantiated as a nested child of another object.
#include "engine/core/scene/component.hpp"

namespace Quorvale {

class SceneNestedObject : public engine::ComponentT<SceneNestedObject, engine::Component> {};

}  // namespace Quorvale
