/*
 * Runs queued functions on a fixed set of threads that share one deque under one mutex. Queueing
 * appends an item and wakes one worker; a worker takes the front item and runs it with the mutex
 * released, so items can overlap and can queue more work. The destructor raises the ending flag,
 * wakes the workers and joins them once the deque is drained.
 */
#include "engine/core/services/thread_pool.hpp"

#include <algorithm>

#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

namespace engine {

ThreadPool::ThreadPool(std::size_t workers) {
    workers = std::max<std::size_t>(1, workers);
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

ThreadPool& ThreadPool::Shared() {
    // hardware_concurrency may answer 0 when the count is unknown, which gives two workers; 16
    // cores give four.
    static ThreadPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4));
    return pool;
}

void ThreadPool::QueueWorkItem(std::function<void()> work) {
    if (!work) throw sys::ArgumentNullException("work");
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (ending_) throw sys::InvalidOperationException("The thread pool is shutting down.");
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [this] { return ending_ || !work_.empty(); });
            if (work_.empty()) return;  // ending, and nothing left
            work = std::move(work_.front());
            work_.pop_front();
        }
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception(), "ThreadPool work item");
        }
    }
}

}  // namespace engine
