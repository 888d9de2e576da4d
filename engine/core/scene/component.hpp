#pragma once
// Components: the parts of a scene object that the engine drives.
//
// Steps, called by the runtime (all public virtuals, empty in the base; override what you need):
//   OnCreate   once, when the component is on an object that is active in a running scene (at
//              AddComponent, or when the object first becomes active, or when its scene finishes
//              loading)
//   OnEnable   each time it becomes enabled and active; OnDisable when that ends
//   OnStart    once, before its first frame update (in the next frame's start phase)
//   OnDestroy  when it (or its object) is destroyed, if it ever got OnCreate
//   OnQuit     when the application quits; OnPause(paused) and OnFocus(focused) on pause/resume
//   Update / LateUpdate / FixedUpdate   per-frame calls, only for classes that override them
//
// A concrete component class derives from ComponentT<Self, Base> (Base = Behaviour by default),
// which gives it the copy used by Instantiate. Behaviour adds the enabled flag and routines.
#include "engine/core/scene/engine_object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/lang/slot_pool.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Runtime;

// Per-frame phases a component class takes part in (detected from its overrides).
enum PhaseFlags : unsigned { kPhaseUpdate = 1u, kPhaseLateUpdate = 2u, kPhaseFixedUpdate = 4u };

class Component : public Object {
public:
    ~Component() override;

    // The object the component is on (set by AddComponent, before any step).
    SceneObject& sceneObject() const noexcept { return *owner_; }
    Transform& transform() const noexcept;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Steps.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

    // A copy with the same values, not yet on any object (ComponentT implements it).
    virtual std::unique_ptr<Component> Clone() const = 0;

    unsigned phases() const noexcept { return phases_; }
    // Whether OnCreate has run / OnStart has run.
    bool isCreated() const noexcept { return created_; }
    bool isStarted() const noexcept { return started_; }

    // Which phases a class overrides. Steps must be public for this to see them.
    template <class T>
    static constexpr unsigned DetectPhases() {
        unsigned m = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPhaseUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPhaseLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kPhaseFixedUpdate;
        return m;
    }

protected:
    Component() = default;
    // Copies the settings (enabled flag, phases); the copy starts with no object and no steps run.
    Component(const Component& other);
    // False for a copy not yet added to an object.
    bool hasOwner() const noexcept { return owner_ != nullptr; }

    bool enabled_ = true;

private:
    friend class Runtime;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    unsigned phases_ = 0;
    bool created_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without OnDisable since
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    int runningRoutines_ = 0;
    // Positions in the runtime's start and phase lists, -1 when absent.
    int slots_[4] = {-1, -1, -1, -1};
};

// A component with an enabled flag and routines.
class Behaviour : public Component {
public:
    bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in a running scene.
    bool isActiveAndEnabled() const noexcept;

    // Starts a routine on this behaviour; its first step runs before this returns. Fails with an
    // invalid-operation error when the behaviour is destroyed or its object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one of this behaviour's routines (a routine that is done is passed over).
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
};

// The base for concrete component classes: Clone through the copy constructor, and memory from
// the class's slot pool (engine/lang/slot_pool.hpp), so that the components of a class lie in the
// order they were made. A class derived further without a ComponentT of its own has another size
// and takes plain heap memory.
template <class Derived, class Base = Behaviour>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    static void* operator new(std::size_t size) { return sys::TakeFor<Derived>(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { sys::GiveFor<Derived>(memory, size); }

protected:
    ComponentT() = default;
    ComponentT(const ComponentT&) = default;
};

}  // namespace engine

#include "engine/core/scene/object.hpp"
