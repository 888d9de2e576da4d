/*
 * Starts deferred actions as executors and cancels whatever still runs when the collection is
 * disposed or destroyed. Disposal also drops the handler, after which StartExecutor throws.
 */
#include "framework/core/execution/AsyncExecutorCollection.hpp"

#include "engine/core/services/exception_report.hpp"
#include "framework/core/execution/UpdateExecutor.hpp"

namespace Quorvale {

AsyncExecutorCollection::AsyncExecutorCollection() : executionHandler(&KilnAsyncExecution::OfRoot()) {}

AsyncExecutorCollection::AsyncExecutorCollection(KilnAsyncExecution& handler) : executionHandler(&handler) {}

AsyncExecutorCollection::~AsyncExecutorCollection() {
    // An exception leaving a destructor would end the program, so a failing cancel is reported
    // instead.
    try {
        Dispose();
    } catch (...) {
        engine::ReportException("Quorvale.AsyncExecutorCollection.Dispose", std::current_exception());
    }
}

void AsyncExecutorCollection::CancelExecutor(IAsyncExecutor& executor) { executor.Cancel(); }

std::shared_ptr<IAsyncExecutor> AsyncExecutorCollection::DeferExecution(std::function<void()> action,
                                                                        Execution::UpdateType updateType) {
    if (!action) throw sys::ArgumentNullException("action");
    auto callbacks = std::make_shared<UpdateExecutor::Callbacks>();
    callbacks->onUpdate = Execution::UpdateDelegate([action = std::move(action)]() {
        action();
        // Finished after the first update is what makes the action run just once.
        return Execution::UpdateState::Finished;
    });
    auto executor = UpdateExecutor::Create(std::move(callbacks), updateType);
    StartExecutor(executor);
    return executor;
}

void AsyncExecutorCollection::Dispose() {
    if (executors) {
        // Cancelling raises onCancel, whose handler removes the executor through a weak reference
        // to this set. If a Cancel throws, set and handler stay, so a later Dispose goes over the
        // remaining ones again.
        std::shared_ptr<ExecutorSet> set = executors;
        {
            // The enumerator holds the set; executors that end meanwhile are skipped.
            auto enumerator = set->GetEnumerator();
            while (enumerator->MoveNext()) {
                std::shared_ptr<IAsyncExecutor> executor = enumerator->Current();
                executor->Cancel();
            }
        }
        executors.reset();
    }
    executionHandler = nullptr;
}

}  // namespace Quorvale
