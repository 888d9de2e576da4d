#pragma once
// The completion object of one sent message: the sender reports the answer or the failure
// through it, on the main thread. Handlers may be added and removed from any thread.
#include <memory>
#include <string>

#include "engine/lang/event.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"
#include "framework/session/ISession.hpp"
#include "framework/session/ResultEvent.hpp"

namespace Quorvale::Networking {

namespace detail {
// The message's full type name for the performance counter.
std::string MessageTypeName(const ISessionMessage& message);
}  // namespace detail

template <class TMessage, class TMessageResponse, class TTransportResponse>
class SessionResponseOperationT {
public:
    using MessagePtr = std::shared_ptr<TMessage>;
    using ResponsePtr = std::shared_ptr<TMessageResponse>;
    using TransportPtr = std::shared_ptr<TTransportResponse>;

    virtual ~SessionResponseOperationT() = default;

    sys::Event<const MessagePtr&, const TransportPtr&> completeAction;
    sys::Event<const MessagePtr&, const TransportPtr&, const ResponsePtr&> responseAction;
    // True: the command's own handling dealt with the failure, the sender reports nothing more.
    ResultEvent<bool(const MessagePtr&, const TransportPtr&)> errorHandler;

    PerformanceCounterHelper::Handle performanceCounterHandle;

    // Starts the counter "SessionCommand(<message's full type name>)".
    void Begin(const MessagePtr& message) {
        EndCounter();
        performanceCounterHandle =
            PerformanceCounterHelper::BeginTiming("SessionCommand(" + (message ? detail::MessageTypeName(*message) : std::string("null")) + ")");
    }
    void OnComplete(const MessagePtr& message, const TransportPtr& transport) {
        completeAction.Raise(message, transport);
        EndCounter();
    }
    // The answer first, then the completion.
    void OnResponse(const MessagePtr& message, const TransportPtr& transport, const ResponsePtr& answer) {
        responseAction.Raise(message, transport, answer);
        OnComplete(message, transport);
    }
    // The last handler's answer; false without handlers.
    bool OnError(const MessagePtr& message, const TransportPtr& transport) {
        EndCounter();
        return errorHandler.Raise(message, transport).value_or(false);
    }

private:
    void EndCounter() {
        if (!performanceCounterHandle) return;
        auto handle = std::move(performanceCounterHandle);
        performanceCounterHandle.reset();
        PerformanceCounterHelper::EndTiming(handle);
    }
};

// The form every caller creates.
class SessionResponseOperation
    : public SessionResponseOperationT<ISessionMessage, ISessionMessageResponse, ITransportResponse> {};

}  // namespace Quorvale::Networking
