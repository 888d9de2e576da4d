#include "framework/core/execution/UpdateExecutor.hpp"

#include "engine/core/services/exception_report.hpp"

namespace Quorvale {

using Execution::UpdateDelegate;
using Execution::UpdateState;
using Execution::UpdateType;

UpdateExecutor::~UpdateExecutor() {
    // A call still running on this executor must not touch it any more.
    for (LifeGuard* guard = lifeGuard_; guard; guard = guard->outer) guard->alive = false;
    // Dropped while still registered: take the delegate out so the loop never calls a dead object.
    if (!executing_) return;
    try {
        if (KilnAsyncExecution* handler = executionHandler())
            handler->RemoveUpdateDelegate(LoopDelegate(), updateType_);
    } catch (...) {
        engine::ReportException("Quorvale.UpdateExecutor destructor", std::current_exception());
    }
}

std::shared_ptr<UpdateExecutor> UpdateExecutor::Create(std::shared_ptr<Callbacks> callbacks, UpdateType updateType) {
    if (!callbacks) throw sys::ArgumentNullException("callbacks");
    auto executor = KilnScriptableObject::CreateInstance<UpdateExecutor>();
    executor->callbacks_ = callbacks;
    executor->typedCallbacks_ = std::move(callbacks);
    executor->updateType_ = updateType;
    return executor;
}

std::shared_ptr<UpdateExecutor> UpdateExecutor::Create(UpdateDelegate updateDelegate, UpdateType updateType) {
    auto callbacks = std::make_shared<Callbacks>();
    callbacks->onUpdate = std::move(updateDelegate);
    return Create(std::move(callbacks), updateType);
}

void UpdateExecutor::BeginExecution(KilnAsyncExecution& handler) {
    BaseExecutor::BeginExecution(handler);
    executing_ = true;
    currentUpdateState_ = UpdateState::Updating;
    onUpdate_ = typedCallbacks_->onUpdate;
    // The loop calls the update straight and tells OnLoopFinished; removal goes by LoopDelegate().
    handler.AddUpdateDelegate(
        UpdateDelegate::Forwarding<&UpdateExecutor::HandleUpdate, &UpdateExecutor::OnLoopFinished>(this, onUpdate_),
        updateType_);
}

UpdateDelegate UpdateExecutor::LoopDelegate() { return UpdateDelegate::Of<&UpdateExecutor::HandleUpdate>(this); }

UpdateState UpdateExecutor::HandleUpdate() {
    // The update may end the executor and drop its last owner; a guard on the stack tells, so the
    // loop pays no reference count per call.
    LifeGuard guard{lifeGuard_};
    lifeGuard_ = &guard;
    Callbacks& callbacks = *typedCallbacks_;
    callbacks.profiler.BeginSample();
    UpdateState state;
    try {
        state = onUpdate_();
    } catch (...) {
        if (guard.alive) {
            lifeGuard_ = guard.outer;
            callbacks.profiler.EndSample();
        }
        throw;
    }
    if (!guard.alive) return state;
    lifeGuard_ = guard.outer;
    callbacks.profiler.EndSample();
    if (state == UpdateState::Finished) {
        currentUpdateState_ = state;
        OnComplete();  // may be the executor's end: nothing after it
    }
    return state;
}

void UpdateExecutor::OnLoopFinished() {
    currentUpdateState_ = UpdateState::Finished;
    OnComplete();
}

void UpdateExecutor::OnComplete() {
    executing_ = false;
    BaseExecutor::OnComplete();
}

void UpdateExecutor::EndExecution() {
    if (KilnAsyncExecution* handler = executionHandler())
        handler->RemoveUpdateDelegate(LoopDelegate(), updateType_);
    executing_ = false;
    BaseExecutor::EndExecution();
}

bool UpdateExecutor::Cancel() {
    if (!executing_)
        throw sys::InvalidOperationException("Cannot cancel an update-executor that isn't currently executing.");
    OnCancel();
    executing_ = false;
    return true;
}

void UpdateExecutor::Dispose() {
    if (executing_) Cancel();
    KilnScriptableObject::Dispose();
}

}  // namespace Quorvale
