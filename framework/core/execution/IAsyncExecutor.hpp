#pragma once
// An executor: work that runs on the update loop and ends exactly once, by completion, failure,
// exception or cancellation.
#include <exception>
#include <memory>

#include "engine/lang/event.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/execution/IAsynchronousOperationFailure.hpp"
#include "framework/core/execution/IHandle.hpp"

namespace Quorvale {

class IError;

class IAsyncExecutor : public IAsynchronousOperation<>, public IHandle, public IAsynchronousOperationFailure {
public:
    virtual bool IsExecuting() const = 0;
};

// The four outcome events of an executor; each handler receives the executor that ended.
// Several handlers per event, called in subscription order.
template <class TExecutor>
class IAsyncExecutorCallbacks {
public:
    virtual ~IAsyncExecutorCallbacks() = default;

    sys::Event<TExecutor&> onCancel;
    sys::Event<TExecutor&> onComplete;
    sys::Event<TExecutor&, const std::shared_ptr<IError>&> onFailed;
    sys::Event<TExecutor&, std::exception_ptr> onException;
};

}  // namespace Quorvale
