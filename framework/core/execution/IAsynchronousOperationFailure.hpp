#pragma once
// The other three outcomes of asynchronous work: failure (an error object), exception, cancel.
#include <exception>
#include <memory>

namespace Quorvale {

class IError;

class IAsynchronousOperationFailure {
public:
    virtual ~IAsynchronousOperationFailure() = default;
    virtual void OnFailed(std::shared_ptr<IError> error) = 0;
    virtual void OnException(std::exception_ptr exception) = 0;
    virtual void OnCancel() = 0;
};

}  // namespace Quorvale
