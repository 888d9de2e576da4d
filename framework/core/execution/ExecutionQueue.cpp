/*
 * Collects pieces of work under a lock and runs them in batches outside it. Process first runs
 * what an exception left over, then swaps the waiting queue and its withdrawals for fresh ones and
 * hands them to Run. A null executionQueue is the shut-down mark that Enqueue, Process and
 * IsShutdown test.
 */
#include "framework/core/execution/ExecutionQueue.hpp"

#include "engine/lang/errors.hpp"

namespace Quorvale::Execution {

ExecutionQueue::ExecutionQueue()
    : executionQueue(std::make_unique<WorkQueue>()), removedSet(std::make_unique<RemovedSet>()) {}

void ExecutionQueue::Enqueue(ExecutablePtr execution) {
    if (!execution) throw sys::ArgumentNullException("execution");
    {
        std::lock_guard<std::mutex> guard(lock);
        if (executionQueue) {
            executionQueue->Enqueue(std::move(execution));
            return;
        }
    }
    throw sys::InvalidOperationException("Execution Queue has been shutdown and will no longer process the queue");
}

void ExecutionQueue::Remove(const ExecutablePtr& execution) {
    if (!execution) return;
    std::lock_guard<std::mutex> guard(lock);
    if (removedSet) removedSet->Add(execution);
}

void ExecutionQueue::Process() {
    Batch rest;
    {
        std::lock_guard<std::mutex> guard(lock);
        // A piece that shuts the queue down and then raises makes Run store a rest after Shutdown;
        // that rest is dropped here instead of run.
        if (unfinished.work && !executionQueue) {
            unfinished = {};
            return;
        }
        rest = std::move(unfinished);
        unfinished = {};
    }
    // If this raises, the newer work has not been taken yet and stays waiting behind what is left
    // of the older batch.
    if (rest.work) Run(rest);
    // The fresh containers are made outside the lock so that workers wait as little as possible.
    Batch batch{std::make_unique<WorkQueue>(), std::make_unique<RemovedSet>()};
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!executionQueue || executionQueue->Count() == 0) return;
        std::swap(batch.work, executionQueue);
        std::swap(batch.removed, removedSet);
    }
    Run(batch);
}

void ExecutionQueue::Run(Batch& batch) {
    WorkQueue& work = *batch.work;
    const RemovedSet& removed = *batch.removed;
    const bool anyRemoved = removed.Count() > 0;
    while (work.Count() > 0) {
        // Taken out before it runs, so a raising piece is not repeated: with A, B and C queued, if
        // B raises, C alone is kept, together with the withdrawals of its batch.
        ExecutablePtr execution = work.Dequeue();
        if (anyRemoved && removed.Contains(execution)) continue;
        try {
            execution->Execute();
        } catch (...) {
            // The piece that raised is done; the rest of its batch is kept, never lost nor repeated.
            if (work.Count() > 0) {
                std::lock_guard<std::mutex> guard(lock);
                unfinished = std::move(batch);
            }
            throw;
        }
    }
}

void ExecutionQueue::Shutdown() {
    Batch dropped;
    {
        std::lock_guard<std::mutex> guard(lock);
        executionQueue.reset();
        removedSet.reset();
        dropped = std::move(unfinished);
        unfinished = {};
    }
}

bool ExecutionQueue::IsShutdown() const {
    std::lock_guard<std::mutex> guard(lock);
    return !executionQueue;
}

int ExecutionQueue::Count() const {
    std::lock_guard<std::mutex> guard(lock);
    int pending = unfinished.work ? unfinished.work->Count() : 0;
    // With 2 pieces left over and 3 waiting the answer is 5.
    return pending + (executionQueue ? executionQueue->Count() : 0);
}

}  // namespace Quorvale::Execution
