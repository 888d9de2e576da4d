#pragma once
// The framework's REST layer: clients bound to one base address each, and strictly serial
// request queues (one transfer in flight per queue). Transfers run on the engine's HTTP worker;
// every outcome reaches caller code on the main thread through the execution queue, at the next
// frame. Transport failures are outcomes (a status), never errors raised to the caller.
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/lang/json.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "engine/lang/types.hpp"
#include "engine/net/http.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/execution/ExecutionQueue.hpp"
#include "framework/core/execution/IExecutable.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/network/ITransportResponse.hpp"
#include "framework/network/RequestMethod.hpp"

namespace Quorvale {
class ExecutionManager;
}

namespace Quorvale::Networking {

class RestManager : public engine::ComponentT<RestManager, Manager> {
public:
    enum class SubSystem { Quarnel = 0 };
    using RequestMethod = Networking::RequestMethod;
    enum class RequestFormat { Json = 0, XML = 1 };
    enum class ResponseStatus { Completed = 0, Exception = 1, Error = 2, TimedOut = 3 };

    using HeaderMap = Collections::Generic::Dictionary<std::string, sys::Any>;

    class Error;
    class DeserialiseTarget;
    template <class T>
    class DeserialiseTargetOf;
    class ISerialiser;
    class IJsonSerialiser;
    class IXmlSerialiser;
    class SerialiserTexts;
    class JsonSerialiserCommon;
    template <class TData = void>
    class IResponse;
    class IRequest;
    class IClient;
    class RequestQueue;
    class QuarnelClient;

    static inline const DebugLogging::Category LogCategory{"Network/RestManager"};

    // "GET", "POST", ...
    static std::string MethodName(RequestMethod method);

    std::shared_ptr<RequestQueue> CreateQueue();
    // NotImplementedException "Rest SubSystem <value> is not implemented" for any other kind.
    std::shared_ptr<IClient> CreateClient(const std::string& url, SubSystem subSystem, bool persistDeactivate);

    Quorvale::ExecutionManager* executionManager() const { return executionManager_; }

    // Where worker threads hand finished transfers over; closed when the manager shuts down, after
    // which late outcomes are dropped.
    class Delivery;
    const std::shared_ptr<Delivery>& DeliveryGate() const { return delivery_; }

    RestManager();
    RestManager(const RestManager& other);

protected:
    void OnRegister() override;
    void OnShutdown() override;

private:
    Quorvale::ExecutionManager* executionManager_ = nullptr;
    std::shared_ptr<Delivery> delivery_;
};

class RestManager::Delivery {
public:
    // Any thread. False once closed (the work is dropped).
    bool Enqueue(std::shared_ptr<Execution::IExecutable> work);
    void Open(Quorvale::ExecutionManager* manager);
    void Close();

private:
    std::mutex mutex_;
    // The manager's queue, kept so a reply that comes after the manager is gone finds it shut down.
    std::shared_ptr<Execution::ExecutionQueue> target_;
};

class RestManager::Error final : public IError {
public:
    explicit Error(std::string message) : Message(std::move(message)) {}
    // A transport error is reported through the outcome; logging it writes nothing.
    void Log() const override {}
    std::string Message;
};

// The value a typed read fills, whatever its C++ type.
class RestManager::DeserialiseTarget {
public:
    virtual ~DeserialiseTarget() = default;
    // Reads the JSON text into the value by the JSON helper's rules.
    virtual void ReadJson(const std::string& text, bool includePrivateVariables, bool useTypeHandling) = 0;
};

template <class T>
class RestManager::DeserialiseTargetOf final : public RestManager::DeserialiseTarget {
public:
    void ReadJson(const std::string& text, bool includePrivateVariables, bool useTypeHandling) override {
        value = Json::JsonDrossikHelper::DeserialiseObject<T>(text, includePrivateVariables, useTypeHandling);
    }
    T value{};
};

class RestManager::ISerialiser {
public:
    virtual ~ISerialiser() = default;
    virtual std::string Serialise(const sys::Any& object) = 0;
    // Fills the target from the text; a serialiser that reads nothing leaves it empty.
    virtual void Deserialise(const std::string& text, DeserialiseTarget& target) = 0;
    template <class T>
    T Deserialise(const std::string& text) {
        DeserialiseTargetOf<T> target;
        Deserialise(text, target);
        return std::move(target.value);
    }
    virtual std::string RootElement() const = 0;
    virtual void SetRootElement(std::string value) = 0;
    virtual std::string Namespace() const = 0;
    virtual void SetNamespace(std::string value) = 0;
    virtual std::string DateFormat() const = 0;
    virtual void SetDateFormat(std::string value) = 0;
    virtual std::string RequestContentType() const = 0;
    virtual std::vector<std::string> ReponseContentTypeList() const = 0;
};

class RestManager::IJsonSerialiser : public virtual ISerialiser {};
class RestManager::IXmlSerialiser : public virtual ISerialiser {};

// The root element, namespace and date format as plain texts.
class RestManager::SerialiserTexts : public virtual ISerialiser {
public:
    std::string RootElement() const override { return rootElement; }
    void SetRootElement(std::string value) override { rootElement = std::move(value); }
    std::string Namespace() const override { return namespace_; }
    void SetNamespace(std::string value) override { namespace_ = std::move(value); }
    std::string DateFormat() const override { return dateFormat; }
    void SetDateFormat(std::string value) override { dateFormat = std::move(value); }

private:
    std::string rootElement, namespace_, dateFormat;
};

class RestManager::JsonSerialiserCommon : public IJsonSerialiser, public SerialiserTexts {
public:
    std::string RequestContentType() const override { return "application/json"; }
    std::vector<std::string> ReponseContentTypeList() const override {
        return {"application/json", "text/json", "text/x-json", "text/javascript", "*+json"};
    }
};

template <>
class RestManager::IResponse<void> : public virtual ITransportResponse {
public:
    virtual std::shared_ptr<IRequest> Request() const = 0;
    virtual ResponseStatus Status() const = 0;
    // Only with status Exception; otherwise InvalidOperationException.
    virtual std::exception_ptr Exception() const = 0;
    // Only with status Error.
    virtual std::shared_ptr<RestManager::Error> Error() const = 0;
    // The rest only with status Completed.
    virtual const std::string& Content() const = 0;
    virtual std::string ContentType() const = 0;
    virtual std::int64_t ContentLength() const = 0;
    virtual std::string ContentEncoding() const = 0;
    virtual int StatusCode() const = 0;
    virtual const HeaderMap& ReadOnlyHeaders() const = 0;
    virtual HeaderMap& Headers() = 0;
    // The serialiser registered for the reply's content type; null when none is.
    virtual std::shared_ptr<ISerialiser> ResponseSerialiser() const = 0;
};

template <class TData>
class RestManager::IResponse : public virtual IResponse<void> {
public:
    // The body read by the serialiser registered for the reply's content type (the empty value
    // when none is). Only with status Completed.
    virtual const TData& Data() = 0;
};

class RestManager::IRequest {
public:
    using ResponseAction = std::function<void(std::shared_ptr<IResponse<>>)>;
    template <class TData>
    using DataResponseAction = std::function<void(std::shared_ptr<IResponse<TData>>)>;
    using CancelAction = std::function<void()>;

    virtual ~IRequest() = default;
    virtual void SetFormat(RequestFormat format) = 0;
    virtual void SetJsonSerialiser(std::shared_ptr<ISerialiser> serialiser) = 0;
    virtual void SetXmlSerialiser(std::shared_ptr<ISerialiser> serialiser) = 0;
    virtual void AddBody(sys::Any body) = 0;
    virtual void AddHeader(const std::string& name, const std::string& value) = 0;
    virtual void AddQueryParameter(const std::string& name, const std::string& value) = 0;
    virtual void AddUrlSegmentParameter(const std::string& name, const std::string& value) = 0;
    virtual std::string Uri() const = 0;
    // Every parameter as name=value, joined by blanks; credential headers show as "[redacted]".
    virtual std::string Content() const = 0;
    virtual HeaderMap Headers() const = 0;
    virtual float Timeout() const = 0;
    virtual void SetTimeout(float seconds) = 0;
    virtual float ReadWriteTimeout() const = 0;
    virtual void SetReadWriteTimeout(float seconds) = 0;
    virtual std::shared_ptr<IHandle> Send(ResponseAction responseAction, CancelAction cancelAction) = 0;
    // The typed form: the same transfer, its response read as TData.
    template <class TData>
    std::shared_ptr<IHandle> Send(DataResponseAction<TData> responseAction, CancelAction cancelAction);
};

class RestManager::IClient {
public:
    virtual ~IClient() = default;
    virtual std::shared_ptr<IRequest> CreateRequest(const std::string& resource, RequestMethod method) = 0;
    virtual void AddResponseSerialiser(std::shared_ptr<ISerialiser> serialiser) = 0;
    virtual float Timeout() const = 0;
    virtual void SetTimeout(float seconds) = 0;
    virtual float ReadWriteTimeout() const = 0;
    virtual void SetReadWriteTimeout(float seconds) = 0;
};

// ---- strictly serial queue -----------------------------------------------------------------

class RestManager::RequestQueue : public ManagedObject<RestManager>, public std::enable_shared_from_this<RequestQueue> {
public:
    class Request;
    template <class TData>
    class DataRequest;

    std::shared_ptr<IHandle> QueueRequest(std::shared_ptr<IRequest> request, IRequest::ResponseAction responseAction,
                                          IRequest::CancelAction cancelAction);
    template <class TData>
    std::shared_ptr<IHandle> QueueRequest(std::shared_ptr<IRequest> request,
                                          IRequest::DataResponseAction<TData> responseAction,
                                          IRequest::CancelAction cancelAction);
    // Waiting and in-flight entries, the one in flight first.
    int Count() const { return static_cast<int>(queue.size()); }

    void OnShutdown() override;

private:
    friend class Request;
    void Append(const std::shared_ptr<Request>& entry);
    void SendFirst();
    void CompleteFirst();

    std::list<std::shared_ptr<Request>> queue;
};

class RestManager::RequestQueue::Request : public IHandle, public std::enable_shared_from_this<Request> {
public:
    Request(RequestQueue* owner, std::shared_ptr<IRequest> request, IRequest::ResponseAction responseAction,
            IRequest::CancelAction cancelAction)
        : queue(owner), ResponseAction(std::move(responseAction)), CancelAction(std::move(cancelAction)),
          SendRequest(std::move(request)) {}
    bool Cancel() override;
    virtual void Send(std::function<void()> completedAction);

    RequestQueue* queue;
    std::optional<std::list<std::shared_ptr<Request>>::iterator> queueNode;
    IRequest::ResponseAction ResponseAction;
    IRequest::CancelAction CancelAction;
    std::shared_ptr<IRequest> SendRequest;
    std::shared_ptr<IHandle> sendHandle;

protected:
    IRequest::CancelAction WrapCancel(std::function<void()> completedAction);
    // The queue moves on even when the caller's action raises; the error still propagates.
    static void RunThenComplete(const std::function<void()>& run, const std::function<void()>& completed);
};

template <class TData>
class RestManager::RequestQueue::DataRequest final : public Request {
public:
    DataRequest(RequestQueue* owner, std::shared_ptr<IRequest> request,
                IRequest::DataResponseAction<TData> responseAction, IRequest::CancelAction cancelAction)
        : Request(owner, std::move(request), nullptr, std::move(cancelAction)),
          dataResponseAction(std::move(responseAction)) {}
    void Send(std::function<void()> completedAction) override {
        auto action = dataResponseAction;
        sendHandle = SendRequest->template Send<TData>(
            [action, completedAction](std::shared_ptr<IResponse<TData>> response) {
                RunThenComplete([&] { if (action) action(std::move(response)); }, completedAction);
            },
            WrapCancel(completedAction));
    }
    IRequest::DataResponseAction<TData> dataResponseAction;
};

template <class TData>
std::shared_ptr<IHandle> RestManager::RequestQueue::QueueRequest(std::shared_ptr<IRequest> request,
                                                                 IRequest::DataResponseAction<TData> responseAction,
                                                                 IRequest::CancelAction cancelAction) {
    auto entry = std::make_shared<DataRequest<TData>>(this, std::move(request), std::move(responseAction),
                                                      std::move(cancelAction));
    Append(entry);
    return entry;
}

// ---- the typed response ---------------------------------------------------------------------

namespace detail {

// A response read as TData: every member but Data is the untyped response's.
template <class TData>
class DataResponse final : public RestManager::IResponse<TData> {
public:
    explicit DataResponse(std::shared_ptr<RestManager::IResponse<>> inner) : inner_(std::move(inner)) {}
    std::shared_ptr<RestManager::IRequest> Request() const override { return inner_->Request(); }
    RestManager::ResponseStatus Status() const override { return inner_->Status(); }
    std::exception_ptr Exception() const override { return inner_->Exception(); }
    std::shared_ptr<RestManager::Error> Error() const override { return inner_->Error(); }
    const std::string& Content() const override { return inner_->Content(); }
    std::string ContentType() const override { return inner_->ContentType(); }
    std::int64_t ContentLength() const override { return inner_->ContentLength(); }
    std::string ContentEncoding() const override { return inner_->ContentEncoding(); }
    int StatusCode() const override { return inner_->StatusCode(); }
    const RestManager::HeaderMap& ReadOnlyHeaders() const override { return inner_->ReadOnlyHeaders(); }
    RestManager::HeaderMap& Headers() override { return inner_->Headers(); }
    std::shared_ptr<RestManager::ISerialiser> ResponseSerialiser() const override {
        return inner_->ResponseSerialiser();
    }
    int StatusCodeValue() const override { return inner_->StatusCodeValue(); }
    std::optional<std::string> ErrorCode() const override { return inner_->ErrorCode(); }
    const TData& Data() override {
        if (!data_) {
            const std::string& content = inner_->Content();  // raises unless completed
            auto serialiser = inner_->ResponseSerialiser();
            data_ = serialiser ? serialiser->template Deserialise<TData>(content) : TData{};
        }
        return *data_;
    }

private:
    std::shared_ptr<RestManager::IResponse<>> inner_;
    std::optional<TData> data_;
};

}  // namespace detail

template <class TData>
std::shared_ptr<IHandle> RestManager::IRequest::Send(DataResponseAction<TData> responseAction,
                                                     CancelAction cancelAction) {
    return Send(
        [action = std::move(responseAction)](std::shared_ptr<IResponse<>> response) {
            if (action) action(std::make_shared<detail::DataResponse<TData>>(std::move(response)));
        },
        std::move(cancelAction));
}

}  // namespace Quorvale::Networking
