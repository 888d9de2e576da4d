#pragma once
// Calls one update delegate in every pass of its phase until the delegate answers Finished or the
// executor is cancelled.
#include <memory>
#include <string>

#include "framework/core/execution/BaseExecutor.hpp"
#include "framework/core/execution/UpdateType.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"

namespace Quorvale {

class UpdateExecutor final : public BaseExecutor<UpdateExecutor> {
public:
    class Callbacks : public BaseExecutor<UpdateExecutor>::Callbacks {
    public:
        // Read when the execution begins.
        Execution::UpdateDelegate onUpdate;
        // The sample around each call ("Type.Method()"); costs nothing without profiling.
        ProfilerSample profiler{""};
    };

    ~UpdateExecutor() override;

    static std::shared_ptr<UpdateExecutor> Create(std::shared_ptr<Callbacks> callbacks,
                                                  Execution::UpdateType updateType);
    static std::shared_ptr<UpdateExecutor> Create(Execution::UpdateDelegate updateDelegate,
                                                  Execution::UpdateType updateType);

    Execution::UpdateType updateType() const noexcept { return updateType_; }
    Execution::UpdateState currentUpdateState() const noexcept { return currentUpdateState_; }

    // One call of the update, with completion on Finished. The loop itself calls the update
    // directly and completes through OnLoopFinished, so a pass does not touch the executor.
    Execution::UpdateState HandleUpdate();

    bool IsExecuting() const override { return executing_; }
    // Fails when not executing: "Cannot cancel an update-executor that isn't currently executing."
    bool Cancel() override;
    void Dispose() override;
    void OnComplete() override;

protected:
    void BeginExecution(KilnAsyncExecution& handler) override;
    void EndExecution() override;

private:
    friend class KilnScriptableObject;
    UpdateExecutor() = default;

    // One per running HandleUpdate (nested calls chain); the destructor clears alive.
    struct LifeGuard {
        LifeGuard* outer;
        bool alive = true;
    };

    Execution::UpdateDelegate LoopDelegate();
    // The loop's call answered Finished (the executor is still registered, so alive).
    void OnLoopFinished();

    // What a pass touches, together: the guard, the delegate (copied from the callbacks at the
    // start, one pointer hop less per call) and the state.
    LifeGuard* lifeGuard_ = nullptr;
    Execution::UpdateDelegate onUpdate_;
    Execution::UpdateType updateType_ = Execution::UpdateType::Update;
    Execution::UpdateState currentUpdateState_ = Execution::UpdateState::Updating;
    std::shared_ptr<Callbacks> typedCallbacks_;
    bool executing_ = false;
};

}  // namespace Quorvale
