/*
 * Builds an object's path by recursing up through the parents; the root adds the scene prefix and
 * each level below appends its name.
 */
#include "framework/core/helpers/TransformHelper.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/transform.hpp"

namespace Quorvale {

std::string TransformHelper::GetPathOfNames(const engine::Transform& transform) {
    const engine::SceneObject& object = transform.sceneObject();
    if (const engine::Transform* parent = transform.parent()) return GetPathOfNames(*parent) + "/" + object.name();
    engine::Scene scene = object.scene();
    // Without a valid scene, a root named Door gives ":Door".
    return (scene.IsValid() ? scene.name() : std::string()) + ":" + object.name();
}

}  // namespace Quorvale
