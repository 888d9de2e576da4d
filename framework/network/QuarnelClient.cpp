/*
 * Turns REST requests into transfers on the engine's HTTP transport and brings their outcomes back
 * to the main thread. A client lists each request it creates; Send builds the transfer, and the
 * transport's callback wraps the result in a Response and puts it on the delivery gate. Execute
 * then runs the caller's action and takes the request off the list. Cancel is the other way out:
 * it raises the request's generation, so an outcome already queued no longer matches and is
 * skipped. Shutdown drains the list by cancelling whatever is still in it.
 */
#include "framework/network/QuarnelClient.hpp"

#include <algorithm>
#include <cctype>

#include "engine/lang/errors.hpp"

namespace Quorvale::Networking {

namespace {

// Used for matching names and types, not for text that is sent. The lambda takes unsigned char
// because std::tolower is undefined for negative values, which a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool SameName(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Percent-encoding of everything but the unreserved characters.
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half of the byte first, then the low half: '/' is 47, 47 >> 4 is 2 and 47 & 15
            // is 15, which gives "%2F". A character of two UTF-8 bytes becomes two such groups.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Headers whose values are credentials: never part of a text that may be shown or logged.
bool IsCredentialHeader(const std::string& name) { return SameName(name, "X-Token-Key") || SameName(name, "X-Api-Key"); }

}  // namespace

RestManager::QuarnelClient::QuarnelClient(std::string url) : baseUrl(std::move(url)) {}

std::shared_ptr<RestManager::IRequest> RestManager::QuarnelClient::CreateRequest(const std::string& resource,
                                                                                 RequestMethod method) {
    // shared_from_this requires that the client is already owned by a shared_ptr.
    auto request = std::make_shared<Request>(shared_from_this(), resource, method);
    requestList.push_back(request);
    // The request keeps its own position so that Forget can erase it without a search. List
    // iterators stay valid while other requests come and go.
    request->listNode = std::prev(requestList.end());
    return request;
}

void RestManager::QuarnelClient::AddResponseSerialiser(std::shared_ptr<ISerialiser> serialiser) {
    if (!serialiser) throw sys::ArgumentNullException("serialiser");
    for (const auto& contentType : serialiser->ReponseContentTypeList()) {
        auto key = Lower(contentType);
        auto found = std::find_if(deserialisers.begin(), deserialisers.end(), [&](const auto& e) { return e.first == key; });
        // Registering a type again swaps the serialiser but keeps the entry's place, so the lookup
        // order stays that of first registration.
        if (found != deserialisers.end()) {
            found->second = serialiser;
        } else {
            deserialisers.emplace_back(key, serialiser);
        }
    }
}

std::shared_ptr<RestManager::ISerialiser> RestManager::QuarnelClient::SerialiserFor(const std::string& contentType) const {
    // Drops the parameters: in "application/json; charset=utf-8" the ';' is at 16, which leaves
    // "application/json". Without a ';' find returns npos and the whole text is taken.
    std::string type = Lower(contentType.substr(0, contentType.find(';')));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    if (type.empty()) return nullptr;
    // Exact matches are tried over the whole list first, so a suffix form cannot win over an exact
    // entry registered after it.
    for (const auto& [key, serialiser] : deserialisers) {
        if (key == type) return serialiser;
    }
    // Suffix forms such as "*+json".
    for (const auto& [key, serialiser] : deserialisers) {
        // For "*+json" the suffix is 5 characters long; "application/vnd.api+json" has 24, so the
        // comparison starts at 19 and matches. The size checks keep a bare "*" out and stop the
        // subtraction from wrapping on short types.
        if (key.size() > 1 && key.front() == '*' && type.size() >= key.size() - 1 &&
            type.compare(type.size() - (key.size() - 1), key.size() - 1, key, 1) == 0) {
            return serialiser;
        }
    }
    return nullptr;
}

// Does nothing for a request that has already left the list, so several exits may call it. The
// erase can drop the last reference, so the caller must hold its own and the node is reset
// beforehand.
void RestManager::QuarnelClient::Forget(Request* request) {
    if (!request->listNode) return;
    auto node = *request->listNode;
    request->listNode.reset();
    requestList.erase(node);
}

void RestManager::QuarnelClient::OnShutdown() {
    for (auto& request : requestList) {
        // A request not in flight has no transfer to abort. The mark lets Cancel below remove it
        // and makes a later Send report cancellation.
        if (!request->InFlight()) request->MarkAborted();
    }
    // The front is read afresh each round because cancel actions are callers' code and may create
    // or cancel requests, which would upset a plain iteration.
    while (!requestList.empty()) {
        auto first = requestList.front();
        first->Cancel();
        // Cancel leaves a request listed when it is neither in flight nor marked, such as one
        // created by a cancel action during this loop. Without this step the loop would not end.
        if (!requestList.empty() && requestList.front() == first) Forget(first.get());
    }
    ManagedObject<RestManager>::OnShutdown();
}

// ---- request ----------------------------------------------------------------------------------

RestManager::QuarnelClient::Request::Request(std::shared_ptr<QuarnelClient> owner, std::string resourcePath,
                                             RequestMethod requestMethod)
    : client(owner), resource(std::move(resourcePath)), method(requestMethod) {
    // The gate is shared, not reached through the manager later, so a result that arrives late
    // still has a valid object to call. It stays null when the client has no manager.
    if (auto* manager = owner->Manager()) delivery = manager->DeliveryGate();
}

// Parameters are appended, not replaced: adding the same header twice makes Build send both
// fields.
void RestManager::QuarnelClient::Request::AddHeader(const std::string& name, const std::string& value) {
    parameters.push_back({ParameterKind::Header, name, value});
}

void RestManager::QuarnelClient::Request::AddQueryParameter(const std::string& name, const std::string& value) {
    parameters.push_back({ParameterKind::Query, name, value});
}

void RestManager::QuarnelClient::Request::AddUrlSegmentParameter(const std::string& name, const std::string& value) {
    parameters.push_back({ParameterKind::UrlSegment, name, value});
}

std::string RestManager::QuarnelClient::Request::Uri() const {
    auto owner = client.lock();
    // When the client is gone the base is empty, and a non-empty path gives a result that starts
    // with '/'.
    std::string base = owner ? owner->BaseUrl() : std::string();
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string path = resource;
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    for (const auto& parameter : parameters) {
        if (parameter.kind != ParameterKind::UrlSegment) continue;
        const std::string placeholder = "{" + parameter.name + "}";
        // Replaces each occurrence: "items/{id}" with id "a/b" becomes "items/a%2Fb". The search
        // resumes behind the inserted text, which holds no braces because Escape encodes them.
        for (auto at = path.find(placeholder); at != std::string::npos; at = path.find(placeholder, at)) {
            std::string value = Escape(parameter.value);
            path.replace(at, placeholder.size(), value);
            at += value.size();
        }
    }
    std::string uri = path.empty() ? base : base + "/" + path;
    // A resource may bring its own query: "items?x=1" with the parameter y = "a b" ends as
    // "items?x=1&y=a%20b".
    char separator = uri.find('?') == std::string::npos ? '?' : '&';
    for (const auto& parameter : parameters) {
        if (parameter.kind != ParameterKind::Query) continue;
        uri += separator;
        uri += Escape(parameter.name) + "=" + Escape(parameter.value);
        separator = '&';
    }
    return uri;
}

std::string RestManager::QuarnelClient::Request::Content() const {
    std::string text;
    auto append = [&text](const std::string& part) {
        if (!text.empty()) text += ' ';
        text += part;
    };
    for (const auto& parameter : parameters) {
        bool secret = parameter.kind == ParameterKind::Header && IsCredentialHeader(parameter.name);
        append(parameter.name + "=" + (secret ? std::string("[redacted]") : parameter.value));
    }
    if (body) {
        try {
            // BodySerialiser throws when no serialiser is set. Catching that here keeps a mere
            // description of the request from failing, while Build lets the same error through.
            auto serialiser = BodySerialiser();
            append(serialiser->RequestContentType() + "=" + serialiser->Serialise(*body));
        } catch (const std::exception&) {
            append("body=(not serialisable)");
        }
    }
    return text;
}

RestManager::HeaderMap RestManager::QuarnelClient::Request::Headers() const {
    // Built anew on each call, so changes to the returned map do not reach the request.
    HeaderMap headers;
    for (const auto& parameter : parameters) {
        if (parameter.kind == ParameterKind::Header) headers.SetItem(parameter.name, sys::Any(parameter.value));
    }
    return headers;
}

std::shared_ptr<RestManager::ISerialiser> RestManager::QuarnelClient::Request::BodySerialiser() const {
    // Any format other than XML takes the JSON serialiser.
    auto serialiser = format == RequestFormat::XML ? xmlSerialiser : jsonSerialiser;
    if (!serialiser) throw sys::InvalidOperationException("No serialiser is set for the request body");
    return serialiser;
}

// Throws when the client is gone or the body cannot be serialised. Send catches this and reports
// it as an outcome.
engine::HttpRequest RestManager::QuarnelClient::Request::Build() const {
    auto owner = client.lock();
    if (!owner) throw sys::InvalidOperationException("The request's client has been shut down");
    engine::HttpRequest http;
    http.method = MethodName(method);
    http.url = Uri();
    http.userAgent = owner->UserAgent();
    // A positive value on the request wins, otherwise the client's applies: 0 here and 30000 on
    // the client gives 30000. If both are 0, the transport receives 0.
    http.timeoutMilliseconds = timeoutMilliseconds > 0 ? timeoutMilliseconds : owner->timeoutMilliseconds;
    http.readWriteTimeoutMilliseconds =
        readWriteTimeoutMilliseconds > 0 ? readWriteTimeoutMilliseconds : owner->readWriteTimeoutMilliseconds;
    bool contentTypeGiven = false;
    for (const auto& parameter : parameters) {
        if (parameter.kind != ParameterKind::Header) continue;
        // A Content-Type set by the caller, in any letter case, suppresses the serialiser's own
        // below, so the header is not sent twice.
        contentTypeGiven = contentTypeGiven || SameName(parameter.name, "Content-Type");
        http.headers.emplace_back(parameter.name, parameter.value);
    }
    if (body) {
        auto serialiser = BodySerialiser();
        http.body = serialiser->Serialise(*body);
        // Set even when the serialised text is empty, which keeps an empty body distinct from no
        // body.
        http.hasBody = true;
        if (!contentTypeGiven) http.headers.emplace_back("Content-Type", serialiser->RequestContentType());
    }
    return http;
}

std::shared_ptr<IHandle> RestManager::QuarnelClient::Request::Send(ResponseAction responseAction,
                                                                   CancelAction cancel) {
    auto self = shared_from_this();
    // Checked before any state changes, so a rejected call leaves the request as it was.
    if (!responseAction) throw sys::InvalidOperationException("Responses with no action are not supported");
    cancelAction = std::move(cancel);
    // After the client's shutdown nothing is transferred: the cancel action runs inside this call
    // and the response action is not used.
    if (aborted) {
        if (auto owner = client.lock()) owner->Forget(this);
        if (auto action = std::move(cancelAction)) action();
        return self;
    }
    inFlight = true;
    // Must come before a Response is created, since its constructor copies the number.
    ++generation;
    engine::HttpRequest http;
    try {
        http = Build();
    } catch (...) {
        // Nothing to transfer: the failure is this request's outcome, delivered like any other.
        engine::HttpResult failed;
        failed.outcome = engine::HttpOutcome::Exception;
        failed.exception = std::current_exception();
        auto response = std::make_shared<Response>(self, std::move(failed), std::move(responseAction));
        // With no open gate the outcome cannot be delivered, so the request must not stay marked
        // as in flight.
        if (!delivery || !delivery->Enqueue(response)) inFlight = false;
        return self;
    }
    // The callback uses its own copy of the gate and so does not touch the request's members for
    // the hand-over. Once the manager has closed the gate, Enqueue refuses and the result is
    // dropped.
    auto gate = delivery;
    handle = engine::HttpTransport::Shared().Start(
        std::move(http), [self, gate, action = std::move(responseAction)](engine::HttpResult result) {
            // Worker thread: only the hand-over to the main thread happens here.
            auto response = std::make_shared<Response>(self, std::move(result), action);
            if (gate) gate->Enqueue(response);
        });
    return self;
}

bool RestManager::QuarnelClient::Request::Cancel() {
    // Forget may release the list's reference, perhaps the last one. This one keeps the request
    // alive until the method returns.
    auto self = shared_from_this();
    // The handle is 0 here when Build threw and only its failure is waiting in the queue; then
    // there is no transfer to abort.
    if (inFlight) {
        // After Abort returns no outcome of the transfer runs; one already queued is skipped.
        if (handle != 0) engine::HttpTransport::Shared().Abort(handle);
        handle = 0;
        inFlight = false;
        ++generation;
        if (auto owner = client.lock()) owner->Forget(this);
        // Moved into a local because the action may call Send again, which assigns cancelAction
        // and would otherwise destroy the function while it runs.
        if (auto action = std::move(cancelAction)) action();
        return true;
    }
    // Only takes the marked request off the list. No action runs here; a later Send reports the
    // cancellation through the action it is given.
    if (aborted) {
        if (auto owner = client.lock()) owner->Forget(this);
        return true;
    }
    return false;
}

// ---- response ---------------------------------------------------------------------------------

RestManager::QuarnelClient::Response::Response(std::shared_ptr<QuarnelClient::Request> sentRequest,
                                               engine::HttpResult result, IRequest::ResponseAction action)
    : request(std::move(sentRequest)), response(std::move(result)), completionAction(std::move(action)),
      generation(request ? request->generation : 0) {
    if (!completionAction) throw sys::InvalidOperationException("Responses with no action are not supported");
}

void RestManager::QuarnelClient::Response::Execute() {
    auto sent = request;
    // The first Send sets generation 1 and a Cancel makes it 2, so a queued response holding 1
    // stops here. A new Send makes it 3, and the old response still does not pass as the new
    // one's.
    if (!sent->inFlight || sent->generation != generation) return;  // cancelled meanwhile
    // Cleared before the action, so a Cancel made from inside it does not run the cancel action as
    // well.
    sent->inFlight = false;
    sent->handle = 0;
    auto owner = sent->client.lock();
    try {
        completionAction(shared_from_this());
    } catch (...) {
        // The request leaves the list on this path too; the exception then goes on to whatever
        // runs the queue.
        if (owner) owner->Forget(sent.get());
        throw;
    }
    if (owner) owner->Forget(sent.get());
}

RestManager::ResponseStatus RestManager::QuarnelClient::Response::Status() const {
    switch (response.outcome) {
        case engine::HttpOutcome::Completed: return ResponseStatus::Completed;
        case engine::HttpOutcome::Error: return ResponseStatus::Error;
        case engine::HttpOutcome::TimedOut: return ResponseStatus::TimedOut;
        case engine::HttpOutcome::Exception: return ResponseStatus::Exception;
    }
    // Reached only by an outcome value outside the four above. The switch has no default, so
    // compilers can warn when an enumerator is added.
    throw sys::InvalidOperationException("Unexpected response status: " +
                                         std::to_string(static_cast<int>(response.outcome)) + " from Quarnel");
}

std::exception_ptr RestManager::QuarnelClient::Response::Exception() const {
    if (Status() != ResponseStatus::Exception) {
        throw sys::InvalidOperationException("Execption has not been set. Check Status for 'Exception' before calling");
    }
    return response.exception;
}

std::shared_ptr<RestManager::Error> RestManager::QuarnelClient::Response::Error() const {
    if (Status() != ResponseStatus::Error) {
        throw sys::InvalidOperationException("Error has not been set. Check Status for 'Error' before calling");
    }
    // Creates a new object on each call from the transport's message.
    return std::make_shared<RestManager::Error>(response.errorMessage);
}

// Guards the accessors for reply data, so that a failed transfer raises an error instead of
// looking like an empty reply.
void RestManager::QuarnelClient::Response::RequireCompleted() const {
    if (Status() != ResponseStatus::Completed) {
        throw sys::InvalidOperationException("The request did not complete. Check Status for 'Completed' before calling");
    }
}

const std::string& RestManager::QuarnelClient::Response::Content() const {
    RequireCompleted();
    return response.body;
}

std::string RestManager::QuarnelClient::Response::ContentType() const {
    RequireCompleted();
    return response.contentType;
}

std::int64_t RestManager::QuarnelClient::Response::ContentLength() const {
    RequireCompleted();
    if (const std::string* length = FindHeader("Content-Length")) {
        try {
            // The header wins over the body's size: a HEAD reply with "Content-Length: 120" and no
            // body gives 120. Text without leading digits or a number out of range makes stoll
            // throw, and the body's size is used.
            return std::stoll(*length);
        } catch (const std::exception&) {
        }
    }
    return static_cast<std::int64_t>(response.body.size());
}

std::string RestManager::QuarnelClient::Response::ContentEncoding() const {
    RequireCompleted();
    const std::string* encoding = FindHeader("Content-Encoding");
    return encoding ? *encoding : std::string();
}

int RestManager::QuarnelClient::Response::StatusCode() const {
    RequireCompleted();
    return static_cast<int>(response.statusCode);
}

const RestManager::HeaderMap& RestManager::QuarnelClient::Response::ReadOnlyHeaders() const {
    RequireCompleted();
    // Built on the first call and kept, so later calls see the same map, including changes made
    // through Headers.
    if (!headerObjectsByFieldName) {
        // One value per name: repeated fields are joined with ", ", under the first spelling.
        HeaderMap map;
        std::vector<std::pair<std::string, std::string>> merged;
        for (const auto& header : response.headers) {
            const std::string& name = header.first;
            const std::string& value = header.second;
            // "Via: a" followed by "via: b" becomes one entry "Via" with the value "a, b". The
            // linear search keeps the order in which names first appeared.
            auto found = std::find_if(merged.begin(), merged.end(), [&](const auto& e) { return SameName(e.first, name); });
            if (found == merged.end()) {
                merged.emplace_back(name, value);
            } else {
                found->second += ", " + value;
            }
        }
        for (const auto& [name, value] : merged) map.Add(name, sys::Any(value));
        headerObjectsByFieldName = std::move(map);
    }
    return *headerObjectsByFieldName;
}

RestManager::HeaderMap& RestManager::QuarnelClient::Response::Headers() {
    // Called for its status check and to make sure the map exists. Edits to the map affect
    // ErrorCode but not FindHeader, which reads the transport's own list.
    ReadOnlyHeaders();
    return *headerObjectsByFieldName;
}

const std::string* RestManager::QuarnelClient::Response::FindHeader(const std::string& name) const {
    // Walks backwards, so the last of several equal fields counts, unlike the joined value in the
    // header map. The pointer refers into this response and must not outlive it.
    for (auto it = response.headers.rbegin(); it != response.headers.rend(); ++it) {
        if (SameName(it->first, name)) return &it->second;
    }
    return nullptr;
}

std::optional<std::string> RestManager::QuarnelClient::Response::ErrorCode() const {
    RequireCompleted();
    for (const auto& entry : ReadOnlyHeaders()) {
        // Repeated "EC" fields arrive here as one joined text. An entry whose value has been
        // replaced by something other than a string is passed over.
        if (SameName(entry.Key, "EC") && entry.Value.Is<std::string>()) return entry.Value.Get<std::string>();
    }
    return std::nullopt;
}

std::shared_ptr<RestManager::ISerialiser> RestManager::QuarnelClient::Response::ResponseSerialiser() const {
    auto owner = request->client.lock();
    return owner ? owner->SerialiserFor(ContentType()) : nullptr;
}

}  // namespace Quorvale::Networking
