#pragma once
// A component that makes a scene object react to touches: the colliders that count as the object,
// the physics layers it is hit on, the phase it reacts in and the behaviour that is told. The touch
// manager owns every registered touchable as a managed object and runs the hit test.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/touch/TouchData.hpp"
#include "framework/core/touch/TouchManager.hpp"

namespace Quorvale {

// What a touched behaviour learns with the extended callback.
class TouchableBehaviourData {
public:
    TouchableBehaviourData(std::shared_ptr<Quorvale::TouchData> touch, engine::RaycastHit hit, bool pressure)
        : TouchData(std::move(touch)), RaycastHit(std::move(hit)), PressureTouch(pressure) {}
    std::shared_ptr<Quorvale::TouchData> TouchData;
    engine::RaycastHit RaycastHit;
    bool PressureTouch = false;  // always false here
};

class ITouchableBehaviour {
public:
    virtual ~ITouchableBehaviour() = default;
    virtual void OnTouched() = 0;
};

class ITouchableBehaviourExtended {
public:
    virtual ~ITouchableBehaviourExtended() = default;
    virtual void OnTouched(const TouchableBehaviourData& data) = 0;
};

class TouchableObject : public engine::ComponentT<TouchableObject, ManagedBehaviour<TouchManager>> {
public:
    enum class TouchMode { NonPressure = 0, Pressure = 1, Both = 2 };
    enum class PressureTouchPhase { Began = 0, Ended = 1 };
    using ColliderList = Collections::Generic::List<engine::Ref<engine::Collider>>;

    TouchableObject() = default;
    TouchableObject(const TouchableObject& other);

    KilnBehaviour* LinkedBehaviour() const noexcept { return linkedBehaviour.get(); }
    int TouchLayerMask() const noexcept { return touchLayerMask; }
    bool RequiresDoubleTap() const noexcept { return requiresDoubleTap; }
    float LastValidInteractionTime() const noexcept { return lastValidInteractionTime_; }
    void SetLastValidInteractionTime(float time) noexcept { lastValidInteractionTime_ = time; }
    bool DoesNotRequireSingleTapAndLift() const noexcept { return doesNotRequireSingleTapAndLift; }
    void SetDoesNotRequireSingleTapAndLift(bool value) noexcept { doesNotRequireSingleTapAndLift = value; }
    engine::TouchPhase ValidTouchPhase() const noexcept { return validTouchPhase; }
    void SetValidTouchPhase(engine::TouchPhase phase) noexcept { validTouchPhase = phase; }
    TouchMode ValidTouchMode() const noexcept { return touchMode; }
    PressureTouchPhase ValidPressureTouchPhase() const noexcept { return pressureTouchPhase; }
    bool CastEventToParentClass() const noexcept { return castEventToParentClass; }
    // Unset: the direct base class of the linked behaviour.
    const std::optional<std::string>& ParentClassName() const noexcept { return parentClassName; }
    // The first read takes over the colliders set on the object; later reads return the list.
    ColliderList& Colliders();

    // False for a missing collider; true when a live collider of the list is the same object.
    bool IsLinkedToCollider(const engine::Collider* collider);
    void AddColliderLink(engine::Collider* collider);
    void RemoveAllColliderLinks();
    // Every collider on the object and its descendants, inactive ones included.
    void CacheAllChildColliders();
    void SetColliders(std::vector<engine::Ref<engine::Collider>> colliderArray);
    void SyncInspectorColliders();
    void EnableColliders(bool enable);

    void ChangeValidTouchPhase(engine::TouchPhase phase) noexcept { validTouchPhase = phase; }
    void SetLinkedBehaviour(KilnBehaviour* behaviour) { linkedBehaviour = behaviour; }

    // Settings made on the object (in a scene, by its builder).
    engine::Ref<KilnBehaviour> linkedBehaviour;
    int touchLayerMask = -1;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::TouchPhase validTouchPhase = engine::TouchPhase::Ended;
    bool requiresDoubleTap = false;
    bool doesNotRequireSingleTapAndLift = false;
    TouchMode touchMode = TouchMode::NonPressure;
    PressureTouchPhase pressureTouchPhase = PressureTouchPhase::Began;
    bool castEventToParentClass = false;
    std::optional<std::string> parentClassName;

private:
    float lastValidInteractionTime_ = 0.0f;
    // Empty until the first read of Colliders (or a call that sets it).
    std::optional<ColliderList> colliderList;
};

}  // namespace Quorvale
