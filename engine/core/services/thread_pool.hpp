#pragma once
// The worker threads that file work runs on. Work items run in any order on any worker; an
// exception that escapes one is logged and the worker goes on. The pool ends at process exit
// after finishing the work already queued.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process's pool: a few workers, started on first use.
    static ThreadPool& Shared();

    // Any thread. After the pool began to end: an InvalidOperationException.
    void QueueWorkItem(std::function<void()> work);

private:
    void Run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool ending_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
