#pragma once
// The common part of the executors: the outcome handlers and the execution handler. Each outcome
// first calls the matching handlers (while the executor is still attached), then detaches it.
#include <exception>
#include <memory>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/IAsyncExecutor.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"

namespace Quorvale {

class AsyncExecutorCollection;
class KilnAsyncExecution;

template <class TExecutor>
class BaseExecutor : public KilnScriptableObject, public IAsyncExecutor {
public:
    class Callbacks : public IAsyncExecutorCallbacks<TExecutor> {
    public:
        void HandleComplete(TExecutor& executor) { this->onComplete.Raise(executor); }
        void HandleCancel(TExecutor& executor) { this->onCancel.Raise(executor); }
        void HandleFailed(TExecutor& executor, const std::shared_ptr<IError>& error) {
            this->onFailed.Raise(executor, error);
        }
        void HandleException(TExecutor& executor, std::exception_ptr exception) {
            this->onException.Raise(executor, exception);
        }
    };

    // Lets the executor collection begin an execution.
    class Manipulator {
    public:
        static void BeginExecution(BaseExecutor& executor, KilnAsyncExecution& executionHandler) {
            executor.BeginExecution(executionHandler);
        }
    };

    struct DebugInfo {
        explicit DebugInfo(const BaseExecutor& executor) : info(executor.debugInfo()) {}
        std::string info;
    };

    // Executors are made only through their Create methods.
    template <class T>
    static std::shared_ptr<T> CreateInstance() {
        throw sys::InvalidOperationException("Cannot instantiate using this method.");
    }

    Callbacks& callbacks() const { return *callbacks_; }
    // The handler it runs on while executing, else null.
    KilnAsyncExecution* executionHandler() const noexcept { return executionHandler_.get(); }

    void OnComplete() override {
        auto keep = shared_from_this();
        callbacks_->HandleComplete(Self());
        EndExecution();
    }
    void OnFailed(std::shared_ptr<IError> error) override {
        auto keep = shared_from_this();
        callbacks_->HandleFailed(Self(), error);
        EndExecution();
    }
    void OnException(std::exception_ptr exception) override {
        auto keep = shared_from_this();
        callbacks_->HandleException(Self(), exception);
        EndExecution();
    }
    void OnCancel() override {
        auto keep = shared_from_this();
        callbacks_->HandleCancel(Self());
        EndExecution();
    }

    virtual std::string debugInfo() const { return ToString(); }

protected:
    BaseExecutor() = default;

    virtual void BeginExecution(KilnAsyncExecution& handler) { executionHandler_ = &handler; }
    virtual void EndExecution() { executionHandler_ = nullptr; }

    TExecutor& Self() { return static_cast<TExecutor&>(*this); }

    std::shared_ptr<Callbacks> callbacks_;
    engine::Ref<KilnAsyncExecution> executionHandler_;
};

}  // namespace Quorvale

// The execution component holds a dictionary keyed by CoroutineExecutor*, so it is defined after
// that class (clang checks the key text of the dictionary where it is instantiated); both come
// in here so that including this header gives all three, in whichever order headers come.
#include "framework/core/execution/CoroutineExecutor.hpp"
