/*
 * Passes work on to one shared queue, which OnCreate makes, Update processes and OnShutdown or the
 * destructor closes.
 */
#include "framework/core/execution/ExecutionManager.hpp"

#include "engine/lang/errors.hpp"

namespace Quorvale {

ExecutionManager::ExecutionManager(const ExecutionManager& other) : ComponentT(other) {}

ExecutionManager::~ExecutionManager() {
    // OnShutdown may have run already; a second Shutdown finds nothing left to release.
    if (executionQueue) executionQueue->Shutdown();
}

void ExecutionManager::OnCreate() {
    Manager::OnCreate();
    executionQueue = std::make_shared<Execution::ExecutionQueue>();
}

void ExecutionManager::EnqueueExecution(std::shared_ptr<Execution::IExecutable> execution) {
    // Null before OnCreate. After OnShutdown the queue object still exists, and its own Enqueue
    // refuses the work.
    if (!executionQueue) throw sys::NullReferenceException();
    executionQueue->Enqueue(std::move(execution));
}

void ExecutionManager::RemoveExecution(const std::shared_ptr<Execution::IExecutable>& execution) {
    if (!executionQueue) throw sys::NullReferenceException();
    executionQueue->Remove(execution);
}

void ExecutionManager::Update() {
    if (executionQueue) executionQueue->Process();
}

void ExecutionManager::OnShutdown() {
    if (executionQueue) executionQueue->Shutdown();
    Manager::OnShutdown();
}

}  // namespace Quorvale
