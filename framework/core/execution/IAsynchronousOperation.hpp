#pragma once
// Completion of asynchronous work. IAsynchronousOperation<> completes without data,
// IAsynchronousOperation<TData> with the result.
#include <exception>
#include <memory>

namespace Quorvale {

template <class TData = void>
class IAsynchronousOperation {
public:
    virtual ~IAsynchronousOperation() = default;
    virtual void OnComplete(TData data) = 0;
};

template <>
class IAsynchronousOperation<void> {
public:
    virtual ~IAsynchronousOperation() = default;
    virtual void OnComplete() = 0;
};

}  // namespace Quorvale

#include "framework/core/execution/IAsynchronousOperationFailure.hpp"
