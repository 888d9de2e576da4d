#pragma once
// Work handed to the main thread. Any thread enqueues or withdraws; the main thread processes once
// per frame, taking the waiting work as one batch under the lock and running it outside the lock,
// so running work may enqueue more (it runs at the next processing). One lock, made with the queue
// and never replaced, guards the waiting work, the withdrawn set, the unfinished rest of a batch
// and the shut-down state.
#include <memory>
#include <mutex>

#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/Queue.hpp"
#include "framework/core/execution/IExecutable.hpp"

namespace Quorvale::Execution {

class ExecutionQueue {
public:
    using ExecutablePtr = std::shared_ptr<IExecutable>;

    ExecutionQueue();
    ExecutionQueue(const ExecutionQueue&) = delete;
    ExecutionQueue& operator=(const ExecutionQueue&) = delete;

    // Any thread. After shutdown: "Execution Queue has been shutdown and will no longer process the queue".
    void Enqueue(ExecutablePtr execution);
    // Any thread: the work is skipped when its batch runs, unless the batch was taken already.
    void Remove(const ExecutablePtr& execution);
    // Main thread. An exception from one piece of work ends this processing and reaches the
    // caller; the pieces of its batch that had not run yet run first at the next processing.
    void Process();
    // Main thread: nothing waiting runs any more and nothing new is accepted.
    void Shutdown();

    bool IsShutdown() const;
    // Any thread (workers ask it while the main thread processes): waiting pieces, withdrawn ones
    // included, and the unfinished rest of a batch whose piece raised. The batch running right
    // now is not counted.
    int Count() const;

private:
    using WorkQueue = Collections::Generic::Queue<ExecutablePtr>;
    using RemovedSet = Collections::Generic::HashSet<ExecutablePtr>;
    struct Batch {
        std::unique_ptr<WorkQueue> work;
        std::unique_ptr<RemovedSet> removed;
    };

    void Run(Batch& batch);

    mutable std::mutex lock;
    std::unique_ptr<WorkQueue> executionQueue;  // null once shut down
    std::unique_ptr<RemovedSet> removedSet;
    // Set and taken by the main thread, under the lock since Count reads it from any thread; its
    // work runs only after it has been taken out.
    Batch unfinished;
};

}  // namespace Quorvale::Execution
