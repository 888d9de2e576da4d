/*
 * Sends session commands through a backend client and follows each request with an operation
 * object until it ends. Initialise checks reachability and then creates the client through
 * recoverClient; Send puts a MessageOperation into operationSet and hands it to the client, which
 * answers through the operation's callbacks. A callback either ends the operation with End or goes
 * through Fail to ReportFailure, which cancels other requests and informs the session manager.
 * Operations reach the manager through a weak reference to lifetime. OnUpdate drives the
 * reachability retry and the delay reports. OnRegister must run before Initialise, because it
 * acquires the manager that creates clients.
 */
#include "framework/session/RizArozarSessionManager.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>

#include "engine/core/services/application.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/net/reachability.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale::Game {

using Networking::ISessionMessage;
using Networking::ResponseType;
using Networking::SessionResponseOperation;
using RizArozar::ResponsePtr;
using Command = BaseSessionManager::BaseSessionCommon::BaseSessionCommand;

namespace {

const char* const NoInternet = "No internet access";

}  // namespace

// ---- texts ----

std::string RizArozarSessionManager::QuorvaleGameCoreServicesUrl() {
    return engine::Settings::Current().GetString(CoreServicesUrlSetting, "");
}

std::string RizArozarSessionManager::RedactedRequestContent(const std::string& content) {
    std::string text = content;
    // The whole marker goes, name and placeholder together, with one neighbouring space, so the
    // remaining parameters stay separated by single spaces: "A=1 X-Api-Key=[redacted] B=2" becomes
    // "A=1 B=2". At the end of the text the space before the marker is taken instead.
    for (const char* header : {"X-Api-Key=[redacted]", "X-Token-Key=[redacted]"}) {
        const std::string token = header;
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token)) {
            std::size_t begin = at, end = at + token.size();
            if (end < text.size() && text[end] == ' ') {
                ++end;
            } else if (begin > 0 && text[begin - 1] == ' ') {
                --begin;
            }
            text.erase(begin, end - begin);
        }
    }
    // Group 1 keeps the member's name, colon and spacing, and the rest matches the quoted value.
    // The value pattern steps over escaped characters, so an escaped quote does not end it early:
    // {"email": "a\"b"} becomes {"email": "[redacted]"}. The expression is built once, on the
    // first call.
    static const std::regex secretMember(R"re(("(?:deviceId|receipt|email|authToken)"\s*:\s*)"(?:[^"\\]|\\.)*")re");
    return std::regex_replace(text, secretMember, "$1\"[redacted]\"");
}

std::string RizArozarSessionManager::LastPathSegment(const std::string& url) {
    // The query and fragment are cut first, because a slash inside them would otherwise be taken
    // for a path separator. "offers/reservations/?next=a/b" shrinks to "offers/reservations/",
    // loses its trailing slash and yields "reservations".
    std::string path = url.substr(0, url.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.pop_back();
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- manager ----

RizArozarSessionManager::RizArozarSessionManager(const RizArozarSessionManager& other)
    : NotificationManagement::INotificationListener(), ComponentT(other), ISessionSender(), IMonotonicTimeSynchronisation() {}

void RizArozarSessionManager::OnRegister() {
    Manager::OnRegister();
    if (!lifetime) lifetime = std::make_shared<RizArozarSessionManager*>(this);
    rizArozarManager = Initialiser()->AcquireManager<RizArozar::RizArozarManager>();
}

void RizArozarSessionManager::OnShutdown() {
    lifetime.reset();  // late outcomes of the outstanding operations touch nothing now
    // The handle holds its operation and the operation holds the handle, so clearing the set alone
    // would leave the two keeping each other alive.
    for (const auto& operation : operationSet) operation->abortHandle.reset();
    operationSet.clear();
    if (auto closing = std::move(client)) closing->Close();
    client.reset();
    Manager::OnShutdown();
}

void RizArozarSessionManager::Initialise(BaseSessionManager* baseSessionManager, const std::string& baseGameUrl,
                                         const std::string& publicGameApiKey, const std::string& adminApiKey,
                                         const std::string& sessionIdentity,
                                         std::function<void()> onInitialisationComplete) {
    if (!lifetime) lifetime = std::make_shared<RizArozarSessionManager*>(this);
    sessionManager = baseSessionManager;
    baseGameUrl_ = baseGameUrl;
    publicGameApiKey_ = publicGameApiKey;
    adminApiKey_ = adminApiKey;
    sessionIdentity_ = sessionIdentity;
    // This action is also handed out as a RecoveryAction and may be called after shutdown. Holding
    // the manager weakly turns such a late call into a no-op.
    std::weak_ptr<RizArozarSessionManager*> weak = lifetime;
    recoverClient = [weak] {
        auto alive = weak.lock();
        if (!alive) return;
        RizArozarSessionManager& self = **alive;
        // Moving the pointer out leaves the member null before Close runs, so code called from
        // Close does not find the closing client as the current one.
        if (auto closing = std::move(self.client)) closing->Close();
        self.client.reset();
        self.CreateClient();
    };
    createClientOperation = std::make_shared<CreateClientOperation>(*this, std::move(onInitialisationComplete));
    createClientOperation->RecoveryAction = recoverClient;
    Track(createClientOperation);
    // The reachability retry is polled in OnUpdate, so without this registration it would never
    // come due. The guard keeps a second Initialise from registering twice.
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) RegisterForUpdate(Execution::UpdateType::Update);
    CheckReachability();
}

void RizArozarSessionManager::CheckReachability() {
    if (engine::NetworkReachability::IsReachable()) {
        recoverClient();
        return;
    }
    std::weak_ptr<RizArozarSessionManager*> weak = lifetime;
    // The retry only sets a due time; OnUpdate makes the check itself. Confirmed at 100.0 steady
    // seconds, it comes due in the first frame at or after 105.0. Without a session manager the
    // problem is just logged and no retry is planned.
    auto retry = [weak] {
        if (auto alive = weak.lock()) (*alive)->reachabilityRetryAt = engine::Clocks::SteadySeconds() + ReachabilityRetryDelay;
    };
    if (sessionManager) {
        sessionManager->HandleCommandError("reachability", 0, std::nullopt, NoInternet, retry);
    } else {
        DebugLogging::LogError(LogCategory, NoInternet);
    }
}

void RizArozarSessionManager::CreateClient() {
    if (!createClientOperation) return;
    if (!rizArozarManager) {
        createClientOperation->OnException(
            std::make_exception_ptr(sys::InvalidOperationException("The remote session's manager is not registered")));
        return;
    }
    // The same operation object serves each login attempt. A failed attempt left it finished, and
    // a finished operation ignores its outcome, so it must be reopened before the next client can
    // report success.
    createClientOperation->Restart();
    bool tracked = false;
    // Initialise has already tracked the operation for the first attempt, while a failure takes it
    // out of the set. Adding it blindly could leave two entries, and Forget removes just one.
    for (const auto& operation : operationSet) tracked = tracked || operation == createClientOperation;
    if (!tracked) Track(createClientOperation);
    // Drops the cached second, so that the new client's own time is read even within the same
    // frame.
    frameIndex = -1;
    try {
        client = rizArozarManager->CreateClient(QuorvaleGameCoreServicesUrl(), baseGameUrl_, publicGameApiKey_, adminApiKey_,
                                                sessionIdentity_, createClientOperation, ClientTimeout, ClientReadWriteTimeout);
    } catch (...) {
        client.reset();
        createClientOperation->OnException(std::current_exception());
        return;
    }
    std::weak_ptr<RizArozarSessionManager*> weak = lifetime;
    // The raw pointer is used for comparison alone. A shared pointer captured here would let the
    // client's own event keep the client alive. The comparison stops a replaced client that closes
    // late from clearing its successor.
    const Client* created = client.get();
    client->onClosed.Subscribe([weak, created] {
        auto alive = weak.lock();
        if (alive && (*alive)->client.get() == created) (*alive)->client.reset();
    });
}

void RizArozarSessionManager::Track(const std::shared_ptr<NetworkOperationCommon>& operation) {
    operationSet.push_back(operation);
    std::int64_t now = 0;
    if (TryGetServerTime(now)) operation->TransmitTime = now;
}

// Matches by address, and an operation that is not in the set is left alone. It returns right
// after the erase because the iterator is no longer valid.
void RizArozarSessionManager::Forget(const NetworkOperationCommon& operation) {
    for (auto at = operationSet.begin(); at != operationSet.end(); ++at) {
        if (at->get() == &operation) {
            operationSet.erase(at);
            return;
        }
    }
}

void RizArozarSessionManager::CancelOutstanding() {
    // Takes the front entry until the set is empty instead of iterating, since Cancel may call
    // back into End and Forget, which change the set.
    while (!operationSet.empty()) {
        auto next = operationSet.front();
        operationSet.erase(operationSet.begin());
        // Without a request there is nothing to cancel; its outcome may still come.
        if (!next->abortHandle) continue;
        // Marked finished before Cancel, so that a failure raised by the cancellation itself is
        // dropped and not reported as a second error.
        next->finished = true;
        auto handle = std::move(next->abortHandle);
        next->abortHandle.reset();
        handle->Cancel();
    }
}

// The single exit for failed operations. With A, B and C outstanding and B failing, B leaves the
// set, A and C are cancelled if they have a handle, and the session manager hears of B alone.
// Setting finished makes later failures of B silent.
void RizArozarSessionManager::ReportFailure(const std::shared_ptr<NetworkOperationCommon>& operation, const std::string& type,
                                            int errorCode, const std::optional<std::string>& errorHeader,
                                            const std::string& details) {
    // The cancellations come before the report: a recovery that runs at once (no error handler)
    // may start new operations, which the cancellations must not reach.
    Forget(*operation);
    operation->finished = true;
    operation->abortHandle.reset();
    CancelOutstanding();
    if (sessionManager) {
        sessionManager->HandleCommandError(type, errorCode, errorHeader, details, operation->RecoveryAction);
    } else {
        DebugLogging::LogError(LogCategory, details);
    }
}

void RizArozarSessionManager::SendMessage(const std::shared_ptr<ISessionMessage>& message) { Send(message, nullptr, nullptr); }

void RizArozarSessionManager::SendMessage(const std::shared_ptr<ISessionMessage>& message,
                                          const std::shared_ptr<SessionResponseOperation>& operation) {
    Send(message, operation, nullptr);
}

void RizArozarSessionManager::SendMessageReceiveResponse(const std::shared_ptr<ISessionMessage>& message,
                                                         const std::shared_ptr<SessionResponseOperation>& operation,
                                                         const ResponseType& responseType) {
    // The operation stores this address and reads through it when the reply arrives, so the
    // response type must outlive the request.
    Send(message, operation, &responseType);
}

void RizArozarSessionManager::Send(const std::shared_ptr<ISessionMessage>& message,
                                   const std::shared_ptr<SessionResponseOperation>& responseOperation,
                                   const ResponseType* responseType) {
    auto command = std::dynamic_pointer_cast<Command>(message);
    if (!command) return;
    // The operation's constructor copies a weak reference to this token. Made without one, the
    // operation would find no owner and drop its outcome.
    if (!lifetime) lifetime = std::make_shared<RizArozarSessionManager*>(this);
    auto operation = std::make_shared<MessageOperation>(*this, message, responseOperation, responseType);
    Track(operation);

    Client::RequestMode mode;
    switch (command->CommandMode()) {
        case Command::Mode::Normal: mode = Client::RequestMode::Normal; break;
        case Command::Mode::Authentication: mode = Client::RequestMode::Authentication; break;
        case Command::Mode::Cheat: mode = Client::RequestMode::Cheat; break;
        default:
            // The operation was tracked before the mode was known. Left in the set, it would count
            // as outstanding and be reported as delayed with no outcome to end it.
            Forget(*operation);
            throw sys::InvalidOperationException("Unsupported command mode: " +
                                                 std::to_string(static_cast<int>(command->CommandMode())));
    }
    if (!client) {
        // Takes the normal failure path, so it also cancels the other outstanding requests and
        // reaches the session manager.
        operation->OnFailed(std::make_shared<LogError>(LogCategory.Name(), "A command cannot be sent before the backend client exists"));
        return;
    }
    Client::HeaderMap headers;
    Client::QueryParameters query;
    std::string resource;
    Networking::RequestMethod method;
    // The command's own accessors may throw. Such an exception becomes a failure of this operation
    // and does not reach the sender.
    try {
        resource = command->Resource();
        method = command->Method();
        for (const auto& header : command->Headers()) headers.emplace_back(header.Key, header.Value);
        for (const auto& parameter : command->QueryParameters()) query.push_back(parameter);
    } catch (...) {
        operation->OnException(std::current_exception());
        return;
    }
    auto handle = client->SendRequest(resource, sys::Any(message), headers, query, operation, method, mode);
    // The request may already have ended inside SendRequest. Storing the handle then would tie
    // handle and operation together with no later End to release them.
    if (!operation->Finished()) operation->abortHandle = std::move(handle);
}

Execution::UpdateState RizArozarSessionManager::OnUpdate() {
    if (reachabilityRetryAt && engine::Clocks::SteadySeconds() >= *reachabilityRetryAt) {
        // Cleared before the check, because a check that fails again may set a new due time, which
        // a later reset would wipe out.
        reachabilityRetryAt.reset();
        CheckReachability();
    }
    std::int64_t now = 0;
    if (sessionManager && TryGetServerTime(now)) {
        // Works on a copy, since a delay handler may send commands or end operations and so change
        // the set. Operations that finish meanwhile are skipped by the Finished test.
        auto outstanding = operationSet;
        for (const auto& operation : outstanding) {
            if (operation->Finished()) continue;
            if (!operation->TransmitTime) {
                operation->TransmitTime = now;
                continue;
            }
            // An operation stamped at 100 is 9 seconds old at server time 109 and stays
            // unreported; at 110 its age reaches the threshold and 10 is passed on.
            const std::int64_t age = now - *operation->TransmitTime;
            if (age >= DelayThreshold) sessionManager->HandleCommandDelay(static_cast<float>(age));
        }
    }
    return Execution::UpdateState::Updating;
}

bool RizArozarSessionManager::TryGetServerTime(std::int64_t& seconds) {
    seconds = 0;
    if (!client) return false;
    const std::int64_t frame = engine::Time::frameCount();
    // The client is tested before the cache, so a cached second is not served once the client is
    // gone. A failed read is not cached, and the next call in the same frame tries again.
    if (frame == frameIndex) {
        seconds = serverTime;
        return true;
    }
    double real = 0.0;
    if (!client->TryGetRealTime(real)) return false;
    serverTime = static_cast<std::int64_t>(std::floor(real));
    frameIndex = frame;
    seconds = serverTime;
    return true;
}

Timing::MonotonicTime RizArozarSessionManager::synchronisedMonotonicNow() const {
    return client ? client->synchronisedMonotonicNow() : Timing::MonotonicTime::now();
}

std::shared_ptr<RizArozarSessionManager::Client::SessionData> RizArozarSessionManager::Session() const {
    return client ? client->Session() : nullptr;
}

void RizArozarSessionManager::MigratePlayer() {
    if (client) client->RemoveStoredSession();
}

std::string RizArozarSessionManager::ServerTimeString() {
    std::int64_t seconds = 0;
    if (!TryGetServerTime(seconds)) return "Unavailable";
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    // The formatted text takes 19 characters and a terminator for a four-digit year; server second
    // 0 gives "1970-01-01 00:00:00", in UTC.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// ---- operations ----

RizArozarSessionManager::NetworkOperationCommon::NetworkOperationCommon(RizArozarSessionManager& owner)
    : owner(owner.lifetime) {}

// Disregards the finished flag, unlike LiveOwner, so End can still take an already finished
// operation out of the set.
RizArozarSessionManager* RizArozarSessionManager::NetworkOperationCommon::SessionManager() const {
    auto alive = owner.lock();
    return alive ? *alive : nullptr;
}

RizArozarSessionManager* RizArozarSessionManager::NetworkOperationCommon::LiveOwner() const {
    return finished ? nullptr : SessionManager();
}

void RizArozarSessionManager::NetworkOperationCommon::End() {
    if (auto* manager = SessionManager()) manager->Forget(*this);
    finished = true;
    abortHandle.reset();  // the request's handle holds this operation
}

void RizArozarSessionManager::NetworkOperationCommon::Fail(const std::string& type, int errorCode,
                                                          const std::optional<std::string>& errorHeader,
                                                          const std::string& details) {
    // shared_from_this needs an operation owned by a shared pointer, so operations must be created
    // with make_shared, as Initialise and Send do.
    if (auto* manager = LiveOwner()) manager->ReportFailure(shared_from_this(), type, errorCode, errorHeader, details);
}

void RizArozarSessionManager::NetworkOperationCommon::OnComplete() { End(); }

void RizArozarSessionManager::NetworkOperationCommon::OnIncomplete(ResponsePtr reply) {
    if (!LiveOwner()) return;
    auto request = reply->Request();
    const std::string url = request ? request->Uri() : std::string();
    const int status = reply->StatusCode();
    const std::string details = "Recieved incomplete response from the server\nStatus Code: " + std::to_string(status) +
                                "\nResponse Content: " + reply->Content() + "\nRequest URL: " + url +
                                "\nRequest Content: " + (request ? RedactedRequestContent(request->Content()) : std::string());
    Fail(LastPathSegment(url), status, reply->ErrorCode(), details);
}

void RizArozarSessionManager::NetworkOperationCommon::OnTimeout() {
    Fail("timeout", 408, std::nullopt, "Network timeout communicating with the server");
}

void RizArozarSessionManager::NetworkOperationCommon::OnFailed(std::shared_ptr<IError> error) {
    if (!LiveOwner()) return;
    if (error) error->Log();
    // The cast of a null error gives null, so a missing error is accepted. The transport's message
    // goes to the log, while the report carries a fixed text.
    if (auto* transport = dynamic_cast<Networking::RestManager::Error*>(error.get())) {
        DebugLogging::LogError(LogCategory, "Network error: " + transport->Message);
    }
    Fail("error", 0, std::nullopt, "Network error communicating with the server");
}

void RizArozarSessionManager::NetworkOperationCommon::OnException(std::exception_ptr exception) {
    Fail("error", 0, std::nullopt, "Exception thrown during network operation: " + engine::DescribeException(exception));
}

void RizArozarSessionManager::NetworkOperationCommon::OnCancel() { End(); }

void RizArozarSessionManager::CreateClientOperation::OnComplete(ResponsePtr) {
    // Also when another failure took it out of the set: it was not cancelled, the client is ready.
    if (!LiveOwner()) return;
    // Ended before the callback, so that commands sent from it do not find the login still
    // outstanding. The callback is kept and runs again after a successful recovery.
    End();
    if (onComplete) onComplete();
}

void RizArozarSessionManager::MessageOperationCommon::OnIncomplete(ResponsePtr reply) {
    if (!LiveOwner()) return;
    // The command's handler sees the reply first. When it returns true the operation ends without
    // a report and the other requests go on; otherwise the common failure path follows.
    if (ResponseOperation && ResponseOperation->OnError(message, reply)) {
        End();
        return;
    }
    NetworkOperationCommon::OnIncomplete(std::move(reply));
}

void RizArozarSessionManager::MessageOperation::OnComplete(ResponsePtr reply) {
    if (!LiveOwner()) return;
    if (!responseType) {
        End();
        if (ResponseOperation) ResponseOperation->OnComplete(message, reply);
        return;
    }
    std::shared_ptr<Networking::ISessionMessageResponse> answer;
    try {
        // Only a JSON body is read; any other reply is the empty answer.
        auto serialiser = reply->ResponseSerialiser();
        if (!reply->Content().empty() && std::dynamic_pointer_cast<Networking::RestManager::IJsonSerialiser>(serialiser)) {
            // A body that cannot be read as the response type throws here and becomes a reported
            // failure, without a call to OnResponse. An empty body skips the read, and OnResponse
            // gets a null answer.
            answer = responseType->Read(reply->Content(), false, false);
        }
    } catch (...) {
        OnException(std::current_exception());
        return;
    }
    // Comes after the parsing, because an ended operation can no longer report an exception, and
    // before the callback, so that a command failing inside it does not find this one in the set.
    End();
    if (ResponseOperation) ResponseOperation->OnResponse(message, reply, answer);
}

}  // namespace Quorvale::Game
