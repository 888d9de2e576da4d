#pragma once
// Finds or creates the persistent root object "Quorvale" and the framework services under it, one
// child object per service type, named after the type.
#include <string>
#include <typeinfo>

#include "engine/core/scene/object.hpp"
#include "framework/core/managers/QuorvaleRoot.hpp"

namespace Quorvale {

std::string ShortTypeNameOf(const std::type_info& type);

class HierarchyHelper {
public:
    HierarchyHelper() = delete;

    // The root component; creates the persistent "Quorvale" object on first use.
    static QuorvaleRoot* quorvaleRoot();

    // The TComponent on the root object or its active descendants, else a new one on a child
    // object named after the type.
    template <class TComponent>
    static TComponent* GetChildOfQuorvaleRoot() {
        engine::SceneObject& root = quorvaleRoot()->sceneObject();
        if (auto* found = root.GetComponentInChildren<TComponent>()) return found;
        return CreateComponentAndGameObject<TComponent>(&root, ShortTypeNameOf(typeid(TComponent)));
    }

    template <class TComponent>
    static TComponent* CreateComponentAndGameObject(engine::SceneObject* parentGameObject, const std::string& name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        if (parentGameObject) object->transform().SetParent(&parentGameObject->transform(), false);
        return object->AddComponent<TComponent>();
    }
};

}  // namespace Quorvale
