#pragma once
// The manager that runs work handed over from other threads on the main thread, once per frame
// (the engine's per-frame call on this component).
#include <memory>

#include "engine/core/scene/component.hpp"
#include "framework/core/execution/ExecutionQueue.hpp"
#include "framework/core/execution/IExecutable.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale {

class ExecutionManager final : public engine::ComponentT<ExecutionManager, Manager> {
public:
    ExecutionManager() = default;
    // A copy has a queue of its own once created.
    ExecutionManager(const ExecutionManager& other);
    // The queue is shut down with the manager, so work handed over later is refused, not lost in
    // freed memory.
    ~ExecutionManager() override;

    // Any thread.
    void EnqueueExecution(std::shared_ptr<Execution::IExecutable> execution);
    // Any thread.
    void RemoveExecution(const std::shared_ptr<Execution::IExecutable>& execution);

    // Creation step: the base manager's, then the queue.
    void OnCreate() override;
    // Per-frame call: processes the queue.
    void Update() override;

    Execution::ExecutionQueue& Queue() const { return *executionQueue; }
    // For workers that may still hand work over after the manager is gone (they keep the queue,
    // which refuses work once shut down).
    std::shared_ptr<Execution::ExecutionQueue> SharedQueue() const { return executionQueue; }

protected:
    // Shuts the queue down, then the manager.
    void OnShutdown() override;

private:
    std::shared_ptr<Execution::ExecutionQueue> executionQueue;
};

}  // namespace Quorvale
