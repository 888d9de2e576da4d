#pragma once
// The standard operation object: one handler list per outcome, called in subscription order.
// A plain value: copying it copies the handlers subscribed so far, and the copies go their own
// ways afterwards. It keeps no state beyond its handlers; whoever reports through it reports once.
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/event.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/execution/IAsynchronousOperationFailure.hpp"

namespace Quorvale {

// Logs a failure that nobody handles (IError::Log).
void LogUnhandledFailure(const std::shared_ptr<IError>& error);

// A copyable multicast handler list (the runtime's delegate field with += and -=). A raise walks
// the list as it was when the raise started; a throwing handler ends the raise.
template <class... Args>
class OperationEvent {
public:
    using Handler = sys::Delegate<void(Args...)>;

    void Subscribe(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    // Removes the most recent subscription of an equal handler; false when there is none.
    bool Unsubscribe(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    OperationEvent& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    OperationEvent& operator-=(const Handler& handler) {
        Unsubscribe(handler);
        return *this;
    }
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        if (handlers_.size() == 1) {
            Handler only = handlers_.front();  // the handler may unsubscribe itself
            only(args...);
            return;
        }
        std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h(args...);
    }
    std::size_t Count() const noexcept { return handlers_.size(); }
    bool Empty() const noexcept { return handlers_.empty(); }

private:
    std::vector<Handler> handlers_;
};

namespace detail {

template <class TData>
struct CompletionEvent {
    using Type = OperationEvent<TData>;
};
template <>
struct CompletionEvent<void> {
    using Type = OperationEvent<>;
};

template <class TData>
class DefaultAsynchronousOperationBase : public IAsynchronousOperationFailure {
public:
    OperationEvent<std::shared_ptr<IError>> failedAction;
    OperationEvent<std::exception_ptr> exceptionAction;
    OperationEvent<> cancelAction;

    // With no failure handler the error logs itself.
    void OnFailed(std::shared_ptr<IError> error) override {
        if (failedAction.Empty()) {
            LogUnhandledFailure(error);
            return;
        }
        failedAction.Raise(error);
    }
    // With no handler the report is dropped; a handler's exception reaches the caller.
    void OnException(std::exception_ptr exception) override { exceptionAction.Raise(exception); }
    void OnCancel() override { cancelAction.Raise(); }

protected:
    DefaultAsynchronousOperationBase() = default;
    void ForwardFailures(const std::shared_ptr<IAsynchronousOperationFailure>& other) {
        if (!other) throw sys::ArgumentNullException("other");
        failedAction += [other](std::shared_ptr<IError> error) { other->OnFailed(std::move(error)); };
        exceptionAction += [other](std::exception_ptr exception) { other->OnException(exception); };
        cancelAction += [other]() { other->OnCancel(); };
    }
};

}  // namespace detail

template <class TData = void>
class DefaultAsynchronousOperation : public IAsynchronousOperation<TData>,
                                     public detail::DefaultAsynchronousOperationBase<TData> {
public:
    OperationEvent<TData> completionAction;

    DefaultAsynchronousOperation() = default;
    explicit DefaultAsynchronousOperation(typename OperationEvent<TData>::Handler onCompletion) {
        completionAction += std::move(onCompletion);
    }
    // Every outcome goes on to the other operation (which also takes the failure outcomes).
    explicit DefaultAsynchronousOperation(std::shared_ptr<IAsynchronousOperation<TData>> other) {
        if (!other) throw sys::ArgumentNullException("other");
        completionAction += [other](TData data) { other->OnComplete(std::move(data)); };
        this->ForwardFailures(std::dynamic_pointer_cast<IAsynchronousOperationFailure>(other));
    }
    DefaultAsynchronousOperation(typename OperationEvent<TData>::Handler onCompletion,
                                 std::shared_ptr<IAsynchronousOperationFailure> other) {
        completionAction += std::move(onCompletion);
        this->ForwardFailures(other);
    }

    void OnComplete(TData data) override { completionAction.Raise(std::move(data)); }
};

template <>
class DefaultAsynchronousOperation<void> : public IAsynchronousOperation<void>,
                                           public detail::DefaultAsynchronousOperationBase<void> {
public:
    OperationEvent<> completionAction;

    DefaultAsynchronousOperation() = default;
    explicit DefaultAsynchronousOperation(OperationEvent<>::Handler onCompletion) {
        completionAction += std::move(onCompletion);
    }
    explicit DefaultAsynchronousOperation(std::shared_ptr<IAsynchronousOperation<void>> other) {
        if (!other) throw sys::ArgumentNullException("other");
        completionAction += [other]() { other->OnComplete(); };
        this->ForwardFailures(std::dynamic_pointer_cast<IAsynchronousOperationFailure>(other));
    }
    DefaultAsynchronousOperation(OperationEvent<>::Handler onCompletion,
                                 std::shared_ptr<IAsynchronousOperationFailure> other) {
        completionAction += std::move(onCompletion);
        ForwardFailures(other);
    }

    void OnComplete() override { completionAction.Raise(); }
};

}  // namespace Quorvale
