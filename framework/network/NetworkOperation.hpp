#pragma once
// The callbacks through which the backend client reports the outcome of a request, and a ready
// operation that raises one event per outcome. Events combine their handlers lock-free, so any
// thread may subscribe; outcomes are raised on the main thread.
#include <exception>
#include <memory>

#include "engine/lang/event.hpp"
#include "framework/core/logging/IError.hpp"

namespace Quorvale::Networking {

template <class TStatus>
class INetworkOperationCommon {
public:
    virtual ~INetworkOperationCommon() = default;
    virtual void OnIncomplete(TStatus status) = 0;
    virtual void OnTimeout() = 0;
    virtual void OnFailed(std::shared_ptr<IError> error) = 0;
    virtual void OnException(std::exception_ptr exception) = 0;
    virtual void OnCancel() = 0;
};

template <class TStatus, class TData = void>
class INetworkOperation : public virtual INetworkOperationCommon<TStatus> {
public:
    virtual void OnComplete(TStatus status, TData data) = 0;
};

template <class TStatus>
class INetworkOperation<TStatus, void> : public virtual INetworkOperationCommon<TStatus> {
public:
    virtual void OnComplete(TStatus status) = 0;
};

namespace detail {

template <class TStatus>
class DefaultNetworkOperationCommon : public virtual INetworkOperationCommon<TStatus> {
public:
    sys::Event<TStatus> incompleteAction;
    sys::Event<> timeoutAction;
    sys::Event<std::shared_ptr<IError>> failedAction;
    sys::Event<std::exception_ptr> exceptionAction;  // an error raised by a subscriber propagates
    sys::Event<> cancelAction;

    void OnIncomplete(TStatus status) override { incompleteAction.Raise(std::move(status)); }
    void OnTimeout() override { timeoutAction.Raise(); }
    void OnFailed(std::shared_ptr<IError> error) override { failedAction.Raise(std::move(error)); }
    void OnException(std::exception_ptr exception) override { exceptionAction.Raise(std::move(exception)); }
    void OnCancel() override { cancelAction.Raise(); }
};

}  // namespace detail

template <class TStatus, class TData = void>
class DefaultNetworkOperation final : public INetworkOperation<TStatus, TData>,
                                      public detail::DefaultNetworkOperationCommon<TStatus> {
public:
    sys::Event<TStatus, TData> completeAction;
    void OnComplete(TStatus status, TData data) override { completeAction.Raise(std::move(status), std::move(data)); }
};

template <class TStatus>
class DefaultNetworkOperation<TStatus, void> final : public INetworkOperation<TStatus>,
                                                     public detail::DefaultNetworkOperationCommon<TStatus> {
public:
    sys::Event<TStatus> completeAction;
    void OnComplete(TStatus status) override { completeAction.Raise(std::move(status)); }
};

}  // namespace Quorvale::Networking
