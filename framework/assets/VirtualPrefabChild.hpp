#pragma once
// A placeholder that shows a reusable object template as its child without the scene holding a
// copy: on creation it copies the template under itself (in the editor too), names both to show
// the arrangement, and marks the copy as a nested object of the asset layer.
#include <string>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Quorvale::VirtualPrefabManagement {

class VirtualPrefabChild : public engine::ComponentT<VirtualPrefabChild, KilnBehaviour> {
public:
    static inline const std::string virtualPrefix = "Virtual_";

    VirtualPrefabChild() = default;
    // The template is in place before the creation step copies it.
    explicit VirtualPrefabChild(engine::SceneObject* childPrefab) : childPrefab(childPrefab) {}
    VirtualPrefabChild(const VirtualPrefabChild& other) = default;

    engine::SceneObject* ChildPrefab() const { return childPrefab.get(); }
    bool HasReferenceToInstantiate() const noexcept { return static_cast<bool>(childPrefab); }
    bool HasInstantiatedObject() const noexcept { return static_cast<bool>(InstantiatedObject); }

    // Creation step: the base's, then InstantiateVirtualChild.
    void OnCreate() override;

    // Adopts a child already named like the template, or copies the template under the placeholder.
    void InstantiateVirtualChild();
    // The object becomes the placeholder's child at its origin, unrotated, keeping its own local
    // scale, so that it shows at the scale the placeholder and its parents give their children.
    void SetObjectAsChild(engine::SceneObject* object);
    void DestroyInstantiatedObject();
    // Makes no copy by itself.
    void SetChildPrefab(engine::SceneObject* prefab) { childPrefab = prefab; }

    static void Describe(sys::TypeBuilder<VirtualPrefabChild>& t);

    engine::Ref<engine::SceneObject> InstantiatedObject;

private:
    engine::Ref<engine::SceneObject> childPrefab;
};

}  // namespace Quorvale::VirtualPrefabManagement
