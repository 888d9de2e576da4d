#pragma once
// The base of the framework's engine components. The engine's own per-frame calls and routines
// are replaced by the update loop: register for a phase and the matching OnUpdate, OnLateUpdate
// or OnFixedUpdate is called in every pass until it answers Finished or the phase is
// unregistered; StartCoroutine runs a routine as an executor.
//
// Concrete components derive from engine::ComponentT<Self, KilnBehaviour>. An override of a
// creation step (OnCreate) runs KilnBehaviour::OnCreate first.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "engine/core/time/routine.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/execution/UpdateType.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale {

class CoroutineExecutor;

namespace KilnWrapper {

template <class TBehaviour>
class BehaviourWrapper;

class IBehaviourWrapperEvents {
public:
    virtual ~IBehaviourWrapperEvents() = default;
    virtual bool isQuittingApplication() const = 0;
    virtual void OnCreate() = 0;
    virtual void OnDestroy() = 0;
};

class IBehaviourEvents {
public:
    virtual ~IBehaviourEvents() = default;
    virtual void OnQuit() = 0;
};

}  // namespace KilnWrapper

class KilnBehaviour : public engine::Behaviour,
                      public KilnWrapper::IBehaviourEvents,
                      public KilnWrapper::IBehaviourWrapperEvents,
                      public KilnWrapper::IObjectWrapperEvents,
                      public IDebugLogType {
public:
    ~KilnBehaviour() override;

    // Enable and disable steps: nothing here.
    void OnEnable() override {}
    void OnDisable() override {}
    // Creation step: builds the wrapper; nothing else of the component works before it.
    void OnCreate() override;
    // Destruction step: disposes the wrapper, ending every registration and routine.
    void OnDestroy() override;
    // Quit step.
    void OnQuit() override;

    // The base methods fail: override the method of each phase you register for.
    Execution::UpdateState OnUpdate() override;
    Execution::UpdateState OnLateUpdate() override;
    Execution::UpdateState OnFixedUpdate() override;

    bool isQuittingApplication() const final { return isQuittingApplication_; }
    AsyncExecutorCollection& AsynchronousExecutors() final;
    bool IsRegisteredForUpdate(Execution::UpdateType updateType) const final;
    void RegisterForUpdate(Execution::UpdateType updateType) final;
    // Ignored once the application is quitting.
    void UnregisterForUpdate(Execution::UpdateType updateType) final;

protected:
    KilnBehaviour();
    // A copy is a new component: no wrapper until its own creation step.
    KilnBehaviour(const KilnBehaviour& other);

    virtual std::shared_ptr<CoroutineExecutor> StartCoroutine(engine::Routine enumerator);
    virtual void StopCoroutine(const std::shared_ptr<CoroutineExecutor>& executor);

    // The engine's routine control is not available on framework components.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    void StopRoutine(const engine::RoutineHandle& handle);
    void StopAllRoutines();

private:
    std::unique_ptr<KilnWrapper::BehaviourWrapper<KilnBehaviour>> wrapper;
    bool isQuittingApplication_ = false;
};

}  // namespace Quorvale
