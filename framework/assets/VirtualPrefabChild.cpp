#include "framework/assets/VirtualPrefabChild.hpp"

#include "engine/lang/json.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/core/scenes/SceneNestedObject.hpp"

namespace Quorvale::VirtualPrefabManagement {

void VirtualPrefabChild::Describe(sys::TypeBuilder<VirtualPrefabChild>& t) {
    t.Named("Quorvale.VirtualPrefabManagement.VirtualPrefabChild", "fw_assets");
    t.Field("childPrefab", &VirtualPrefabChild::childPrefab);
}

void VirtualPrefabChild::OnCreate() {
    KilnBehaviour::OnCreate();
    InstantiateVirtualChild();
}

void VirtualPrefabChild::InstantiateVirtualChild() {
    engine::Transform& placeholder = transform();
    if (childPrefab) {
        // A placeholder saved or copied together with its copy is not copied again.
        for (int i = 0; i < placeholder.childCount(); ++i) {
            engine::SceneObject& child = placeholder.GetChild(i)->sceneObject();
            if (child.name() == childPrefab->name()) {
                InstantiatedObject = &child;
                return;
            }
        }
    }
    if (!childPrefab) {
        sceneObject().SetName(virtualPrefix + "NoChildAssigned");
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(childPrefab.get());
    copy->transform().SetPositionAndRotation(sys::Vector3{}, sys::Quaternion::identity);
    copy->SetName(childPrefab->name());
    sceneObject().SetName(virtualPrefix + copy->name());
    if (!engine::Application::IsPlaying()) copy->SetName("(WON'T BE SAVED) " + copy->name());
    SetObjectAsChild(copy);
    copy->AddComponent<SceneNestedObject>();
}

void VirtualPrefabChild::SetObjectAsChild(engine::SceneObject* object) {
    engine::Transform& child = object->transform();
    // Local values kept: the placeholder and its parents scale the child as any child, so its own
    // local scale stays as it is (multiplying it by theirs as well would apply them twice).
    child.SetParent(&transform(), false);
    child.SetLocalPosition(sys::Vector3{});
    child.SetLocalRotation(sys::Quaternion::identity);
    InstantiatedObject = object;
}

void VirtualPrefabChild::DestroyInstantiatedObject() {
    if (!InstantiatedObject) return;
    engine::DestroyImmediate(InstantiatedObject.get());
    InstantiatedObject = nullptr;
}

}  // namespace Quorvale::VirtualPrefabManagement
