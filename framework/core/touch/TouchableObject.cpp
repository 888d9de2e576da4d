/*
 * Keeps the colliders that stand for a touchable object and answers whether a hit collider is one
 * of them. They live in two places: the colliders array holds the object's settings, while
 * colliderList serves the lookups. The first call of Colliders moves the array's entries into the
 * list and empties the array.
 */
#include "framework/core/touch/TouchableObject.hpp"

#include "engine/core/scene/object.hpp"

namespace Quorvale {

TouchableObject::TouchableObject(const TouchableObject& other)
    : IManaged<>(), IManaged<TouchManager>(), NotificationManagement::INotificationListener(), ComponentT(other),
      linkedBehaviour(other.linkedBehaviour), touchLayerMask(other.touchLayerMask), colliders(other.colliders),
      validTouchPhase(other.validTouchPhase), requiresDoubleTap(other.requiresDoubleTap),
      doesNotRequireSingleTapAndLift(other.doesNotRequireSingleTapAndLift), touchMode(other.touchMode),
      pressureTouchPhase(other.pressureTouchPhase), castEventToParentClass(other.castEventToParentClass),
      parentClassName(other.parentClassName), lastValidInteractionTime_(other.lastValidInteractionTime_),
      colliderList(other.colliderList) {}

TouchableObject::ColliderList& TouchableObject::Colliders() {
    if (!colliderList) {
        colliderList.emplace();
        for (const auto& collider : colliders) colliderList->Add(collider);
        colliders.clear();
    }
    return *colliderList;
}

// Skips references whose collider is gone and compares instance ids. It can set off the takeover
// in Colliders, so it is not const.
bool TouchableObject::IsLinkedToCollider(const engine::Collider* collider) {
    if (!collider) return false;
    for (const auto& linked : Colliders()) {
        const engine::Collider* live = linked.get();
        if (live && live->GetInstanceId() == collider->GetInstanceId()) return true;
    }
    return false;
}

void TouchableObject::AddColliderLink(engine::Collider* collider) {
    if (IsLinkedToCollider(collider)) return;
    Colliders().Add(engine::Ref<engine::Collider>(collider));
}

// Leaves an empty list rather than none; with none, the next Colliders call would take the array
// over again.
void TouchableObject::RemoveAllColliderLinks() { colliderList.emplace(); }

void TouchableObject::CacheAllChildColliders() {
    colliders.clear();
    for (engine::Collider* collider : sceneObject().GetComponentsInChildren<engine::Collider>(true)) {
        colliders.emplace_back(collider);
    }
    SyncInspectorColliders();
}

void TouchableObject::SetColliders(std::vector<engine::Ref<engine::Collider>> colliderArray) {
    colliders = std::move(colliderArray);
    SyncInspectorColliders();
}

// Replaces the list with the array's content, so fill the array first: after a takeover it is
// empty, and links made with AddColliderLink are dropped.
void TouchableObject::SyncInspectorColliders() {
    colliderList.emplace();
    for (const auto& collider : colliders) colliderList->Add(collider);
}

void TouchableObject::EnableColliders(bool enable) {
    for (const auto& linked : Colliders()) {
        if (engine::Collider* collider = linked.get()) collider->SetEnabled(enable);
    }
}

}  // namespace Quorvale
