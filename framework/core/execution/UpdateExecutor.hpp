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

    // Called once in each pass of its phase.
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

    Execution::UpdateType updateType_ = Execution::UpdateType::Update;
    Execution::UpdateState currentUpdateState_ = Execution::UpdateState::Updating;
    std::shared_ptr<Callbacks> typedCallbacks_;
    bool executing_ = false;
};

}  // namespace Quorvale
