/*
 * Declares the client, which owns its unfinished requests, and the request and response types that
 * work with it. References run one way: the client's list and each response hold requests
 * strongly, while a request points back to its client weakly. A request moves from created to in
 * flight and leaves the list when its outcome is delivered or it is cancelled. The members carry
 * no locks; only the delivery gate takes work from the transport's threads.
 */
#pragma once
// The REST client on the engine's HTTP transport, its requests and responses.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/network/RestManager.hpp"

namespace Quorvale::Networking {

// Must be held by a shared_ptr, because CreateRequest hands out references through
// shared_from_this.
class RestManager::QuarnelClient final : public ManagedObject<RestManager>,
                                         public IClient,
                                         public std::enable_shared_from_this<QuarnelClient> {
public:
    class Request;
    class Response;
    static inline const DebugLogging::Category LogCategory{"Network/RestManager"};

    explicit QuarnelClient(std::string baseUrl);

    std::shared_ptr<IRequest> CreateRequest(const std::string& resource, RequestMethod method) override;
    void AddResponseSerialiser(std::shared_ptr<ISerialiser> serialiser) override;
    float Timeout() const override { return static_cast<float>(timeoutMilliseconds) / 1000.0f; }
    // Stored as whole milliseconds with the fraction cut off: 2.5 seconds becomes 2500.
    void SetTimeout(float seconds) override { timeoutMilliseconds = static_cast<long>(seconds * 1000.0f); }
    float ReadWriteTimeout() const override { return static_cast<float>(readWriteTimeoutMilliseconds) / 1000.0f; }
    void SetReadWriteTimeout(float seconds) override {
        readWriteTimeoutMilliseconds = static_cast<long>(seconds * 1000.0f);
    }

    const std::string& BaseUrl() const { return baseUrl; }
    const std::string& UserAgent() const { return userAgent; }
    // The serialiser registered for a content type (parameters ignored), null when none is.
    std::shared_ptr<ISerialiser> SerialiserFor(const std::string& contentType) const;
    // Requests created and not finished, in creation order.
    int RequestCount() const { return static_cast<int>(requestList.size()); }

    // Cancels every request, then ends as a managed object.
    void OnShutdown() override;

private:
    friend class Request;
    friend class Response;
    // The caller must hold a shared_ptr to the request, since the list's reference may be the
    // last.
    void Forget(Request* request);

    std::string baseUrl;
    std::string userAgent = "gzip";
    // Used for requests that set no positive value of their own. It is read when a request is
    // sent, so a change also affects requests created earlier.
    long timeoutMilliseconds = 0;
    long readWriteTimeoutMilliseconds = 0;
    // Keys are lower case. A vector, not a map, because the first fitting suffix form wins.
    std::vector<std::pair<std::string, std::shared_ptr<ISerialiser>>> deserialisers;  // registration order
    // Keeps a request alive even when its creator drops it. A list, because each request stores an
    // iterator to its own place.
    std::list<std::shared_ptr<Request>> requestList;
};

// Serves as its own handle: Send returns the request itself, so cancelling through either is the
// same.
class RestManager::QuarnelClient::Request final : public IRequest,
                                                  public IHandle,
                                                  public std::enable_shared_from_this<Request> {
public:
    enum class ParameterKind { Header, Query, UrlSegment };
    struct Parameter {
        ParameterKind kind;
        std::string name;
        std::string value;
    };

    Request(std::shared_ptr<QuarnelClient> owner, std::string resource, RequestMethod method);

    void SetFormat(RequestFormat value) override { format = value; }
    void SetJsonSerialiser(std::shared_ptr<ISerialiser> serialiser) override { jsonSerialiser = std::move(serialiser); }
    void SetXmlSerialiser(std::shared_ptr<ISerialiser> serialiser) override { xmlSerialiser = std::move(serialiser); }
    // A second call replaces the first body. Serialising waits until Send, so the format and
    // serialiser may still be set after this.
    void AddBody(sys::Any value) override { body = std::move(value); }
    void AddHeader(const std::string& name, const std::string& value) override;
    void AddQueryParameter(const std::string& name, const std::string& value) override;
    void AddUrlSegmentParameter(const std::string& name, const std::string& value) override;
    std::string Uri() const override;
    std::string Content() const override;
    HeaderMap Headers() const override;
    float Timeout() const override { return static_cast<float>(timeoutMilliseconds) / 1000.0f; }
    // Values under a millisecond become 0, which means the client's timeout: 0.0004 seconds is cut
    // from 0.4 to 0.
    void SetTimeout(float seconds) override { timeoutMilliseconds = static_cast<long>(seconds * 1000.0f); }
    float ReadWriteTimeout() const override { return static_cast<float>(readWriteTimeoutMilliseconds) / 1000.0f; }
    void SetReadWriteTimeout(float seconds) override {
        readWriteTimeoutMilliseconds = static_cast<long>(seconds * 1000.0f);
    }
    using IRequest::Send;
    std::shared_ptr<IHandle> Send(ResponseAction responseAction, CancelAction cancelAction) override;
    // True when a running send was stopped or the request was marked aborted; false when there was
    // nothing to cancel.
    bool Cancel() override;

    RequestMethod Method() const { return method; }
    bool InFlight() const { return inFlight; }
    // Marks the request so that its next Send reports cancellation without a transfer.
    void MarkAborted() { aborted = true; }
    // No method here clears it, so once marked, each later Send ends in cancellation.
    bool aborted = false;

private:
    friend class QuarnelClient;
    friend class Response;
    std::shared_ptr<ISerialiser> BodySerialiser() const;
    engine::HttpRequest Build() const;
    void Deliver(const std::shared_ptr<Response>& response);

    // Weak because the client's list owns the request; a strong reference would make a cycle that
    // keeps both alive.
    std::weak_ptr<QuarnelClient> client;
    // Reset by Forget before the erase, so a set value means that the iterator is valid.
    std::optional<std::list<std::shared_ptr<Request>>::iterator> listNode;  // while in the client's list
    std::string resource;
    RequestMethod method;
    RequestFormat format = RequestFormat::Json;
    std::shared_ptr<ISerialiser> jsonSerialiser, xmlSerialiser;
    std::optional<sys::Any> body;
    // All kinds share one list in the order added, which is also the order of query parameters in
    // the address.
    std::vector<Parameter> parameters;
    long timeoutMilliseconds = 0;  // 0: the client's
    long readWriteTimeoutMilliseconds = 0;
    // 0 when no transfer is running.
    engine::HttpTransport::TransferId handle = 0;
    bool inFlight = false;         // from Send until the outcome is delivered or cancelled
    std::uint64_t generation = 0;  // which Send a queued outcome belongs to
    CancelAction cancelAction;
    // Taken from the manager in the constructor; null when the client had none.
    std::shared_ptr<Delivery> delivery;
};

// One outcome on its way to the caller: created when a send ends or cannot be built, queued as
// work, then passed to the action. Status must be checked first, as the other accessors for the
// result throw when it does not fit them.
class RestManager::QuarnelClient::Response final : public IResponse<>,
                                                   public Execution::IExecutable,
                                                   public std::enable_shared_from_this<Response> {
public:
    // "Responses with no action are not supported" without an action.
    Response(std::shared_ptr<QuarnelClient::Request> request, engine::HttpResult response,
             IRequest::ResponseAction completionAction);

    std::shared_ptr<IRequest> Request() const override { return request; }
    ResponseStatus Status() const override;
    std::exception_ptr Exception() const override;
    std::shared_ptr<RestManager::Error> Error() const override;
    const std::string& Content() const override;
    std::string ContentType() const override;
    std::int64_t ContentLength() const override;
    std::string ContentEncoding() const override;
    int StatusCode() const override;
    const HeaderMap& ReadOnlyHeaders() const override;
    HeaderMap& Headers() override;
    std::shared_ptr<ISerialiser> ResponseSerialiser() const override;
    // Like StatusCode, throws unless the transfer completed.
    int StatusCodeValue() const override { return StatusCode(); }
    std::optional<std::string> ErrorCode() const override;

    // On the main thread: the response action with this response, then the request leaves its
    // client. Nothing runs when the request was cancelled meanwhile.
    void Execute() override;

private:
    void RequireCompleted() const;
    // A header's value by name, ignoring case; null when absent.
    const std::string* FindHeader(const std::string& name) const;

    // Strong, so the request stays usable in the action even when nobody else holds it.
    std::shared_ptr<QuarnelClient::Request> request;
    engine::HttpResult response;
    IRequest::ResponseAction completionAction;
    // The request's number at the time this response was created; Execute compares it with the
    // current one.
    std::uint64_t generation;
    // Mutable because the const ReadOnlyHeaders fills it on first use.
    mutable std::optional<HeaderMap> headerObjectsByFieldName;
};

}  // namespace Quorvale::Networking
