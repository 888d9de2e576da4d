#pragma once
// The sender of the game's remote command session: every command becomes one request of the
// backend client. It checks the device's reachability before it creates the client, keeps the
// operations that are outstanding, reports each failure once to the session manager (with a
// recovery action where it has one) and then cancels every other outstanding command, reports
// commands outstanding for DelayThreshold seconds of server time or more as delays in every frame,
// and serves the trusted server time in whole seconds. Nothing is sent again by itself: after an
// error the only way on is the recovery action.
//
// Error details never carry a credential: the credential headers are left out of them, and the
// device id, store receipts, social access tokens and e-mail addresses of a request body show as
// "[redacted]".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/time/MonotonicTimeSynchronisation.hpp"
#include "framework/network/RizArozarManager.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/ISession.hpp"

namespace Quorvale::Game {

class RizArozarSessionManager : public engine::ComponentT<RizArozarSessionManager, Manager>,
                                public Networking::ISessionSender,
                                public Timing::IMonotonicTimeSynchronisation {
public:
    class NetworkOperationCommon;
    class CreateClientOperation;
    class MessageOperationCommon;
    class MessageOperation;

    using Client = RizArozar::RizArozarManager::Client;

    static inline const DebugLogging::Category LogCategory{"Quorvale.RizArozar"};
    // Seconds of server time after which an outstanding operation is reported as delayed.
    static constexpr int DelayThreshold = 10;
    // Seconds between a confirmed "reachability" error and the next check.
    static constexpr double ReachabilityRetryDelay = 5.0;
    // The setting that holds the base address of the authentication service.
    static inline const char* const CoreServicesUrlSetting = "rizarozar.coreServicesUrl";
    static std::string QuorvaleGameCoreServicesUrl();

    RizArozarSessionManager() = default;
    // A copy holds no client and no operations.
    RizArozarSessionManager(const RizArozarSessionManager& other);

    // onInitialisationComplete runs once the client can send commands.
    void Initialise(BaseSessionManager* baseSessionManager, const std::string& baseGameUrl,
                    const std::string& publicGameApiKey, const std::string& adminApiKey,
                    const std::string& sessionIdentity, std::function<void()> onInitialisationComplete);

    // A message that is not a session command is ignored: no request, no callback. Before the
    // client exists (or after it closed) a command fails like a transport error.
    void SendMessage(const std::shared_ptr<Networking::ISessionMessage>& message) override;
    void SendMessage(const std::shared_ptr<Networking::ISessionMessage>& message,
                     const std::shared_ptr<Networking::SessionResponseOperation>& operation) override;
    void SendMessageReceiveResponse(const std::shared_ptr<Networking::ISessionMessage>& message,
                                    const std::shared_ptr<Networking::SessionResponseOperation>& operation,
                                    const Networking::ResponseType& responseType) override;
    using ISessionSender::SendMessageReceiveResponse;

    // Without a client false and 0; otherwise the client's trusted time cut to whole seconds,
    // the same value for every call of one frame.
    bool TryGetServerTime(std::int64_t& seconds);
    Timing::MonotonicTime synchronisedMonotonicNow() const override;
    // The client's session, or null.
    std::shared_ptr<Client::SessionData> Session() const;
    // Deletes the stored login, so that the next start logs in again.
    void MigratePlayer();
    // Debug option "RizArozar/Server Time": "Unavailable" without a trusted time.
    std::string ServerTimeString();

    // The client's limits for a whole transfer and for a stretch without a byte (seconds).
    float ClientTimeout = 30.0f;
    float ClientReadWriteTimeout = 30.0f;

    const std::shared_ptr<Client>& CurrentClient() const { return client; }
    int OutstandingOperationCount() const { return static_cast<int>(operationSet.size()); }

    // The request's parameters for error details, without the credential headers and with the
    // device id, receipts, social access tokens and e-mail addresses of the body redacted.
    static std::string RedactedRequestContent(const std::string& content);
    // The last segment of an address's path ("offers/reservations" -> "reservations").
    static std::string LastPathSegment(const std::string& url);

protected:
    void OnRegister() override;
    void OnShutdown() override;
    Execution::UpdateState OnUpdate() override;

private:
    friend class NetworkOperationCommon;
    friend class CreateClientOperation;
    friend class MessageOperationCommon;
    friend class MessageOperation;

    void CheckReachability();
    void CreateClient();
    void Track(const std::shared_ptr<NetworkOperationCommon>& operation);
    void Forget(const NetworkOperationCommon& operation);
    // The failed operation leaves the set, every other one is cancelled, then the report.
    void ReportFailure(const std::shared_ptr<NetworkOperationCommon>& operation, const std::string& type, int errorCode,
                       const std::optional<std::string>& errorHeader, const std::string& details);
    void CancelOutstanding();
    void Send(const std::shared_ptr<Networking::ISessionMessage>& message,
              const std::shared_ptr<Networking::SessionResponseOperation>& operation,
              const Networking::ResponseType* responseType);

    BaseSessionManager* sessionManager = nullptr;
    RizArozar::RizArozarManager* rizArozarManager = nullptr;
    std::shared_ptr<Client> client;
    std::int64_t serverTime = 0;
    std::int64_t frameIndex = -1;
    std::vector<std::shared_ptr<NetworkOperationCommon>> operationSet;

    std::string baseGameUrl_, publicGameApiKey_, adminApiKey_, sessionIdentity_;
    std::shared_ptr<CreateClientOperation> createClientOperation;
    std::function<void()> recoverClient;
    std::optional<double> reachabilityRetryAt;
    // Operations hold it weakly: an outcome arriving after shutdown touches nothing.
    std::shared_ptr<RizArozarSessionManager*> lifetime;
};

// One outstanding network operation of the manager.
class RizArozarSessionManager::NetworkOperationCommon
    : public virtual Networking::INetworkOperationCommon<RizArozar::ResponsePtr>,
      public std::enable_shared_from_this<NetworkOperationCommon> {
public:
    explicit NetworkOperationCommon(RizArozarSessionManager& owner);

    RizArozarSessionManager* SessionManager() const;
    std::function<void()> RecoveryAction;
    // Whole seconds of server time when it was made; none when no trusted time was known yet
    // (then it is taken in the first frame that has one).
    std::optional<std::int64_t> TransmitTime;
    std::shared_ptr<IHandle> abortHandle;
    bool Finished() const noexcept { return finished; }

    virtual void OnComplete();
    void OnIncomplete(RizArozar::ResponsePtr reply) override;
    void OnTimeout() override;
    void OnFailed(std::shared_ptr<IError> error) override;
    void OnException(std::exception_ptr exception) override;
    void OnCancel() override;

protected:
    // The owner while the operation still counts; null once it ended or the owner shut down.
    RizArozarSessionManager* LiveOwner() const;
    void Fail(const std::string& type, int errorCode, const std::optional<std::string>& errorHeader,
              const std::string& details);
    void End();
    void Reopen() {
        finished = false;
        TransmitTime.reset();
        abortHandle.reset();
    }

private:
    friend class RizArozarSessionManager;
    std::weak_ptr<RizArozarSessionManager*> owner;
    bool finished = false;
};

// Logs the client in; success runs onComplete.
class RizArozarSessionManager::CreateClientOperation final
    : public NetworkOperationCommon,
      public Networking::INetworkOperation<RizArozar::ResponsePtr> {
public:
    CreateClientOperation(RizArozarSessionManager& owner, std::function<void()> onComplete)
        : NetworkOperationCommon(owner), onComplete(std::move(onComplete)) {}
    void OnComplete(RizArozar::ResponsePtr reply) override;
    // Counts again for the next client.
    void Restart() { Reopen(); }

    std::function<void()> onComplete;

private:
    using NetworkOperationCommon::OnComplete;
};

class RizArozarSessionManager::MessageOperationCommon : public NetworkOperationCommon {
public:
    MessageOperationCommon(RizArozarSessionManager& owner, std::shared_ptr<Networking::ISessionMessage> message,
                           std::shared_ptr<Networking::SessionResponseOperation> responseOperation)
        : NetworkOperationCommon(owner), message(std::move(message)), ResponseOperation(std::move(responseOperation)) {}
    // A command whose own error handling claims the reply ends quietly.
    void OnIncomplete(RizArozar::ResponsePtr reply) override;

    std::shared_ptr<Networking::ISessionMessage> message;
    std::shared_ptr<Networking::SessionResponseOperation> ResponseOperation;
};

// A command's request; with a response type the answer body is read as that class.
class RizArozarSessionManager::MessageOperation final : public MessageOperationCommon,
                                                        public Networking::INetworkOperation<RizArozar::ResponsePtr> {
public:
    MessageOperation(RizArozarSessionManager& owner, std::shared_ptr<Networking::ISessionMessage> message,
                     std::shared_ptr<Networking::SessionResponseOperation> responseOperation,
                     const Networking::ResponseType* responseType)
        : MessageOperationCommon(owner, std::move(message), std::move(responseOperation)), responseType(responseType) {}
    void OnComplete(RizArozar::ResponsePtr reply) override;

private:
    using NetworkOperationCommon::OnComplete;
    const Networking::ResponseType* responseType;
};

}  // namespace Quorvale::Game
