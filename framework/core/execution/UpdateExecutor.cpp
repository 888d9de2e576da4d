#include "framework/core/execution/UpdateExecutor.hpp"

#include "engine/core/exception_report.hpp"

namespace Quorvale {

using Execution::UpdateDelegate;
using Execution::UpdateState;
using Execution::UpdateType;

UpdateExecutor::~UpdateExecutor() {
    // Dropped while still registered: take the delegate out so the loop never calls a dead object.
    if (!executing_) return;
    try {
        if (KilnAsyncExecution* handler = executionHandler())
            handler->RemoveUpdateDelegate(UpdateDelegate(this, &UpdateExecutor::HandleUpdate), updateType_);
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
    handler.AddUpdateDelegate(UpdateDelegate(this, &UpdateExecutor::HandleUpdate), updateType_);
}

UpdateState UpdateExecutor::HandleUpdate() {
    auto keep = shared_from_this();  // the completion handlers may drop the last owner
    typedCallbacks_->profiler.BeginSample();
    try {
        currentUpdateState_ = typedCallbacks_->onUpdate();
    } catch (...) {
        typedCallbacks_->profiler.EndSample();
        throw;
    }
    typedCallbacks_->profiler.EndSample();
    if (currentUpdateState_ == UpdateState::Finished) OnComplete();
    return currentUpdateState_;
}

void UpdateExecutor::OnComplete() {
    executing_ = false;
    BaseExecutor::OnComplete();
}

void UpdateExecutor::EndExecution() {
    if (KilnAsyncExecution* handler = executionHandler())
        handler->RemoveUpdateDelegate(UpdateDelegate(this, &UpdateExecutor::HandleUpdate), updateType_);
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
