#pragma once
// The backend client. A client logs the device in anonymously with the authentication service,
// keeps the answer (player and token) as the stored session and reuses it on later starts while
// it is fresh, then frames every game request with the common headers, sends it on its one
// serial queue, takes trusted time from each reply's "Date" and reports each outcome to a network
// operation. No outcome raises to the caller.
//
// The token and the device identity are credentials: no log line, debug text or error message
// carries them.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/event.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/time/MonotonicTimeSynchronisation.hpp"
#include "framework/core/time/TrustedTime.hpp"
#include "framework/network/JsonText.hpp"
#include "framework/network/NetworkOperation.hpp"
#include "framework/network/RestManager.hpp"

namespace Quorvale::RizArozar {

using Networking::RestManager;
using ResponsePtr = std::shared_ptr<RestManager::IResponse<>>;

// Writes request bodies and reads JSON replies: no private members, no type names, not indented.
class JsonSerialiser final : public RestManager::JsonSerialiserCommon {
public:
    std::string Serialise(const sys::Any& object) override;
    void Deserialise(const std::string& text, RestManager::DeserialiseTarget& target) override;
};

// Reads "text/html" replies as the empty value; writes nothing.
class HtmlSerialiser final : public RestManager::SerialiserTexts {
public:
    static inline const DebugLogging::Category LogCategory{"RizArozar/HTML"};
    std::string Serialise(const sys::Any& object) override;
    void Deserialise(const std::string& text, RestManager::DeserialiseTarget& target) override;
    std::string RequestContentType() const override;
    std::vector<std::string> ReponseContentTypeList() const override { return {"text/html"}; }
};

class RizArozarManager : public engine::ComponentT<RizArozarManager, Manager> {
public:
    class Client;
    using IOperation = Networking::INetworkOperation<ResponsePtr>;

    static inline const DebugLogging::Category LogCategory{"Quorvale.RizArozarManager"};

    RestManager* restManager() const { return restManager_; }

    // Creates, initialises and persists a client; `operation` hears when game requests can be
    // sent, or why not.
    std::shared_ptr<Client> CreateClient(const std::string& authenticationUrl, const std::string& gameUrl,
                                         const std::string& gameApiPublicKey, const std::string& adminApiKey,
                                         const std::string& identity, std::shared_ptr<IOperation> operation,
                                         float timeout, float readWriteTimeout);

protected:
    void OnRegister() override;

private:
    RestManager* restManager_ = nullptr;
};

class RizArozarManager::Client final : public ManagedObject<RizArozarManager>,
                                       public Timing::IMonotonicTimeSynchronisation,
                                       public std::enable_shared_from_this<Client> {
public:
    enum class RequestMode { Normal = 0, Authentication = 1, Cheat = 2 };

    class SessionData;
    using HeaderMap = std::vector<std::pair<std::string, std::string>>;  // sent in this order
    using QueryParameters = std::vector<std::pair<std::string, std::string>>;

    static inline const DebugLogging::Category LogCategory{"Quorvale.RizArozarManager"};
    static inline const char* const SessionKey = "RizArozar.Manager.Client.Session";
    static constexpr double TokenExpiryWindow = 86400.0;
    static constexpr double TokenRefreshWindow = 86400.0;

    Client() = default;

    // "Client is already initialised" the second time.
    void Initialise(const std::string& authenticationUrl, const std::string& gameUrl,
                    const std::string& gameApiPublicKey, const std::string& gameApiAdminKey,
                    const std::string& identity, std::shared_ptr<RizArozarManager::IOperation> operation);

    std::shared_ptr<IHandle> SendRequest(const std::string& resource, sys::Any body, const HeaderMap& headerMap,
                                         const QueryParameters& queryParameters,
                                         std::shared_ptr<Networking::INetworkOperation<ResponsePtr>> operation,
                                         RestManager::RequestMethod method, RequestMode mode);
    template <class TData>
    std::shared_ptr<IHandle> SendRequest(const std::string& resource, sys::Any body, const HeaderMap& headerMap,
                                         const QueryParameters& queryParameters,
                                         std::shared_ptr<Networking::INetworkOperation<ResponsePtr, TData>> operation,
                                         RestManager::RequestMethod method, RequestMode mode);

    const std::shared_ptr<SessionData>& Session() const { return session; }
    bool TryGetRealTime(double& seconds) const { return trustedTime->TryGetRealTime(seconds); }
    Timing::MonotonicTime synchronisedMonotonicNow() const override { return trustedTime->synchronisedMonotonicNow(); }
    const std::shared_ptr<Timing::TrustedTime>& TrustedTime() const { return trustedTime; }
    void StoreSession();
    void RemoveStoredSession();
    // Releases the client from its manager, which shuts it down. Queued requests stay queued.
    void Close();
    sys::Event<> onClosed;

    // "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss.ffffff", UTC: Unix seconds with their fraction.
    static bool TryParseServerTime(const std::string& text, double& seconds);
    // A reply's "Date": exactly "ddd, d MMM yyyy HH:mm:ss GMT", English names: whole Unix seconds.
    static bool TryParseHttpDate(const std::string& text, double& seconds);

    float Timeout = 0.0f;
    float ReadWriteTimeout = 0.0f;

    void OnShutdown() override;

private:
    // Whether the stored session may be reused; the reused session is left in `session`.
    bool TryReuseStoredSession();
    void Login(const std::shared_ptr<RizArozarManager::IOperation>& operation);
    void CreateGameClient();
    std::shared_ptr<RestManager::IRequest> Prepare(const std::string& resource, const sys::Any& body,
                                                   const HeaderMap& headerMap, const QueryParameters& queryParameters,
                                                   RestManager::RequestMethod method, RequestMode mode);
    // The handle of a request refused before it was queued.
    static std::shared_ptr<IHandle> NothingToCancel();
    // The framed request; null when it is refused or cannot be framed (the operation was told).
    std::shared_ptr<RestManager::IRequest> Frame(const std::string& resource, const sys::Any& body,
                                                 const HeaderMap& headerMap, const QueryParameters& queryParameters,
                                                 RestManager::RequestMethod method, RequestMode mode,
                                                 Networking::INetworkOperationCommon<ResponsePtr>& operation);
    // The reason a request cannot be framed now (no login yet, no administrator key), else empty.
    std::string RefusalOf(RequestMode mode) const;
    // Transport status, the time sample and the status code; true when the caller may complete.
    bool Classify(const ResponsePtr& reply, const std::shared_ptr<Timing::TrustedTime::IAcquisition>& acquisition,
                  Networking::INetworkOperationCommon<ResponsePtr>& operation);
    void OnLoginReply(const ResponsePtr& reply, const std::shared_ptr<Timing::TrustedTime::IAcquisition>& acquisition,
                      const std::shared_ptr<RizArozarManager::IOperation>& operation);

    std::shared_ptr<RestManager::RequestQueue> requestQueue;
    std::shared_ptr<RestManager::IClient> authenticationRestClient;
    std::shared_ptr<RestManager::IClient> gameRestClient;
    std::shared_ptr<JsonSerialiser> jsonSerialiser;
    std::shared_ptr<HtmlSerialiser> htmlSerialiser;
    std::shared_ptr<SessionData> session;
    std::string apiKey;
    std::string adminApiKey;
    std::string gameUrl;
    std::string identity;
    std::shared_ptr<Timing::TrustedTime> trustedTime = std::make_shared<Timing::TrustedTime>();
};

class RizArozarManager::Client::SessionData {
public:
    class Player {
    public:
        std::string lastSeen;
        std::string id;
        std::string createdDate;
        std::string name;
        std::string locale;
        static void Describe(sys::TypeBuilder<Player>& t);
    };
    class Token {
    public:
        std::string tokenExpiry;
        std::string tokenKey;
        std::string deviceId;
        static void Describe(sys::TypeBuilder<Token>& t);
    };
    std::shared_ptr<Player> player;
    std::shared_ptr<Token> token;
    static void Describe(sys::TypeBuilder<SessionData>& t);
};

// ---- templates ----

template <class TData>
std::shared_ptr<IHandle> RizArozarManager::Client::SendRequest(
    const std::string& resource, sys::Any body, const HeaderMap& headerMap, const QueryParameters& queryParameters,
    std::shared_ptr<Networking::INetworkOperation<ResponsePtr, TData>> operation, RestManager::RequestMethod method,
    RequestMode mode) {
    if (!operation) throw sys::ArgumentNullException("operation");
    auto request = Frame(resource, body, headerMap, queryParameters, method, mode, *operation);
    if (!request) return NothingToCancel();
    auto acquisition = trustedTime->StartAcquisition();
    auto self = weak_from_this();
    return requestQueue->QueueRequest<TData>(
        request,
        [self, acquisition, operation](std::shared_ptr<RestManager::IResponse<TData>> reply) {
            auto client = self.lock();
            if (!client || !client->Classify(reply, acquisition, *operation)) return;
            std::optional<TData> data;
            try {
                data = reply->Data();
            } catch (...) {
                operation->OnException(std::current_exception());
                return;
            }
            operation->OnComplete(reply, std::move(*data));
        },
        [operation] { operation->OnCancel(); });
}

}  // namespace Quorvale::RizArozar
