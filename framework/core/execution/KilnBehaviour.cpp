/*
 * Forwards a component's update registrations and executors to a wrapper that OnCreate builds and
 * OnDestroy disposes, or the destructor if the wrapper is still there. Without a wrapper,
 * registering or asking for the executors raises a null-reference error, while
 * IsRegisteredForUpdate answers false. StartCoroutine and StopCoroutine go through the wrapper's
 * executor collection.
 */
#include "framework/core/execution/KilnBehaviour.hpp"

#include "engine/core/services/exception_report.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/execution/ObjectWrapper.hpp"

namespace Quorvale {

namespace {
// Being noreturn, it lets the base update methods end without returning an UpdateState.
[[noreturn]] void BaseUpdateCalled() {
    throw sys::InvalidOperationException("Don't call down to this base method - it's not necessary.");
}
[[noreturn]] void Refused() { throw sys::NotSupportedException("Method is not supported in the Quorvale engine."); }
}  // namespace

KilnBehaviour::KilnBehaviour() = default;

// The wrapper and the quitting flag are not in this list, so they take their defaults: a copy of a
// quitting component starts with the flag false.
KilnBehaviour::KilnBehaviour(const KilnBehaviour& other)
    : engine::Behaviour(other), KilnWrapper::IBehaviourEvents(), KilnWrapper::IBehaviourWrapperEvents(),
      KilnWrapper::IObjectWrapperEvents(), IDebugLogType() {}

KilnBehaviour::~KilnBehaviour() {
    if (!wrapper) return;
    // An exception leaving a destructor would end the program, so a failing Dispose is reported
    // instead.
    try {
        auto ending = std::move(wrapper);
        ending->Dispose();
    } catch (...) {
        engine::ReportException("Quorvale.KilnBehaviour destructor", std::current_exception(), this);
    }
}

void KilnBehaviour::OnCreate() { wrapper = std::make_unique<KilnWrapper::BehaviourWrapper<KilnBehaviour>>(this); }

void KilnBehaviour::OnDestroy() {
    if (!wrapper) return;
    // The member is empty before Dispose runs, so a nested OnDestroy returns at once and the
    // destructor does not dispose a second time, even if Dispose raises.
    auto ending = std::move(wrapper);
    ending->Dispose();
}

void KilnBehaviour::OnQuit() { isQuittingApplication_ = true; }

Execution::UpdateState KilnBehaviour::OnUpdate() { BaseUpdateCalled(); }
Execution::UpdateState KilnBehaviour::OnLateUpdate() { BaseUpdateCalled(); }
Execution::UpdateState KilnBehaviour::OnFixedUpdate() { BaseUpdateCalled(); }

AsyncExecutorCollection& KilnBehaviour::AsynchronousExecutors() {
    if (!wrapper) throw sys::NullReferenceException();
    return wrapper->AsynchronousExecutors();
}

bool KilnBehaviour::IsRegisteredForUpdate(Execution::UpdateType updateType) const {
    return wrapper && wrapper->IsRegisteredForUpdate(updateType);
}

void KilnBehaviour::RegisterForUpdate(Execution::UpdateType updateType) {
    if (!wrapper) throw sys::NullReferenceException();
    wrapper->RegisterForUpdate(updateType, this);
}

void KilnBehaviour::UnregisterForUpdate(Execution::UpdateType updateType) {
    // Tested before the wrapper, so during quitting the call is harmless even after OnDestroy has
    // taken the wrapper away.
    if (isQuittingApplication_) return;
    if (!wrapper) throw sys::NullReferenceException();
    wrapper->UnregisterForUpdate(updateType);
}

std::shared_ptr<CoroutineExecutor> KilnBehaviour::StartCoroutine(engine::Routine enumerator) {
    // Each call makes its own Callbacks object, so no two executors started here share handlers.
    auto executor = CoroutineExecutor::Create(std::move(enumerator), std::make_shared<CoroutineExecutor::Callbacks>());
    AsynchronousExecutors().StartExecutor(executor);
    return executor;
}

void KilnBehaviour::StopCoroutine(const std::shared_ptr<CoroutineExecutor>& executor) {
    if (!executor) throw sys::ArgumentNullException("executor");
    AsynchronousExecutors().CancelExecutor(*executor);
}

engine::RoutineHandle KilnBehaviour::StartRoutine(engine::Routine) { Refused(); }
void KilnBehaviour::StopRoutine(const engine::RoutineHandle&) { Refused(); }
void KilnBehaviour::StopAllRoutines() { Refused(); }

}  // namespace Quorvale
