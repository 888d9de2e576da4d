#pragma once
// Runs a resumable routine on the update loop's engine routines. Nested routines, timed waits,
// end-of-frame waits and the other engine waits are honoured by the engine; the executor ends when
// the routine ends: completed, or with the exception that left it (reported to its exception
// handlers), or cancelled.
#include <exception>
#include <memory>
#include <string>

#include "engine/core/time/routine.hpp"
#include "framework/core/execution/BaseExecutor.hpp"

namespace Quorvale {

class CoroutineExecutor final : public BaseExecutor<CoroutineExecutor> {
public:
    class Callbacks : public BaseExecutor<CoroutineExecutor>::Callbacks {};

    ~CoroutineExecutor() override;

    static std::shared_ptr<CoroutineExecutor> Create(engine::Routine enumerator,
                                                     std::shared_ptr<Callbacks> callbacks = nullptr);

    // The running engine routine; empty when not running.
    const engine::RoutineHandle& kilnCoroutine() const noexcept { return kilnCoroutine_; }

    bool IsExecuting() const override { return executing_; }
    // Fails when not executing: "Cannot cancel a coroutine that isn't currently executing."
    bool Cancel() override;
    void Dispose() override;
    std::string debugInfo() const override;

    void OnComplete() override;
    void OnFailed(std::shared_ptr<IError> error) override;
    void OnException(std::exception_ptr exception) override;
    void OnCancel() override;

protected:
    void BeginExecution(KilnAsyncExecution& handler) override;
    void EndExecution() override;

private:
    friend class KilnScriptableObject;
    struct FrameGuard;
    CoroutineExecutor() = default;

    static engine::Routine Step(std::weak_ptr<CoroutineExecutor> self, engine::Routine initial);
    void RoutineEnded(std::exception_ptr error, bool completed, bool logError);

    engine::Routine initialEnumerator_;
    engine::RoutineHandle kilnCoroutine_;
    bool executing_ = false;
    bool ended_ = false;  // an outcome has been reported
};

}  // namespace Quorvale

// After the class: the execution component needs it complete (see BaseExecutor.hpp).
#include "framework/core/execution/KilnAsyncExecution.hpp"
