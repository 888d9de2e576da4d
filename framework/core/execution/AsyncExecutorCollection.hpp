#pragma once
// The executors one object started; disposing it cancels all that still run.
#include <functional>
#include <memory>

#include "engine/core/scene/ref.hpp"
#include "framework/collections/deferred/DeferredHashSet.hpp"
#include "framework/core/execution/BaseExecutor.hpp"
#include "framework/core/execution/IAsyncExecutor.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/execution/UpdateType.hpp"

namespace Quorvale {

class AsyncExecutorCollection {
public:
    using ExecutorSet = Collections::Generic::DeferredHashSet<std::shared_ptr<IAsyncExecutor>>;

    // Runs on the root object's KilnAsyncExecution.
    AsyncExecutorCollection();
    explicit AsyncExecutorCollection(KilnAsyncExecution& executionHandler);
    ~AsyncExecutorCollection();
    AsyncExecutorCollection(const AsyncExecutorCollection&) = delete;
    AsyncExecutorCollection& operator=(const AsyncExecutorCollection&) = delete;

    // Registers the executor (its end removes it again), then begins its execution. Handlers the
    // caller subscribed before run before the collection's.
    template <class TExecutor>
    void StartExecutor(const std::shared_ptr<TExecutor>& executor) {
        if (!executor) throw sys::ArgumentNullException("executor");
        if (!executionHandler) throw sys::NullReferenceException();  // disposed
        std::shared_ptr<IAsyncExecutor> entry = executor;
        std::weak_ptr<IAsyncExecutor> weakEntry = entry;
        if (!executors) executors = std::make_shared<ExecutorSet>();
        std::weak_ptr<ExecutorSet> weakSet = executors;
        auto remove = [weakSet, weakEntry]() {
            auto set = weakSet.lock();
            auto item = weakEntry.lock();
            if (set && item) set->Remove(item);
        };
        auto& callbacks = executor->callbacks();
        callbacks.onCancel.Subscribe([remove](TExecutor&) { remove(); });
        callbacks.onComplete.Subscribe([remove](TExecutor&) { remove(); });
        callbacks.onFailed.Subscribe([remove](TExecutor&, const std::shared_ptr<IError>&) { remove(); });
        callbacks.onException.Subscribe([remove](TExecutor&, std::exception_ptr) { remove(); });
        executors->Add(entry);
        BaseExecutor<TExecutor>::Manipulator::BeginExecution(*executor, *executionHandler);
    }

    void CancelExecutor(IAsyncExecutor& executor);

    // Runs the action once, at the next pass of the phase; cancellable until then.
    std::shared_ptr<IAsyncExecutor> DeferExecution(std::function<void()> action, Execution::UpdateType updateType);

    // Cancels every executor still registered, then forgets the set and the handler.
    void Dispose();

    int Count() const { return executors ? executors->Count() : 0; }
    bool Contains(const std::shared_ptr<IAsyncExecutor>& executor) const {
        return executors && executors->Contains(executor);
    }

private:
    engine::Ref<KilnAsyncExecution> executionHandler;
    std::shared_ptr<ExecutorSet> executors;
};

}  // namespace Quorvale
