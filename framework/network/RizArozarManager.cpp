#include "framework/network/RizArozarManager.hpp"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/time/clock.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/core/application/PlayerPreferences.hpp"

namespace Quorvale::RizArozar {

using Utilities::PlayerPreferences;

namespace {

const JsonText::Settings BodySettings{.privateMembers = false, .typeNames = false, .indented = false};
const JsonText::Settings StoredSettings{.privateMembers = false, .typeNames = true, .indented = false};

class NoHandle final : public IHandle {
public:
    bool Cancel() override { return false; }
};

bool ReadDigits(const std::string& text, std::size_t& at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool ReadLiteral(const std::string& text, std::size_t& at, std::string_view literal) {
    if (text.compare(at, literal.size(), literal) != 0) return false;
    at += literal.size();
    return true;
}

// Unix seconds of a UTC calendar time; false for a date or time that does not exist.
bool UnixSeconds(int year, int month, int day, int hour, int minute, int second, double& seconds) {
    using namespace std::chrono;
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return false;
    auto days = sys_days(date).time_since_epoch().count();
    seconds = static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
    return true;
}

bool SameNameIgnoringCase(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

const char* const DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// ---- serialisers ------------------------------------------------------------------------------

std::string JsonSerialiser::Serialise(const sys::Any& object) { return JsonText::SerialiseObject(object, BodySettings); }

void JsonSerialiser::Deserialise(const std::string& text, RestManager::DeserialiseTarget& target) {
    target.ReadJson(text, BodySettings.privateMembers, BodySettings.typeNames);
}

std::string HtmlSerialiser::Serialise(const sys::Any&) {
    throw sys::NotSupportedException("Cannot serialise objects as HTML");
}

void HtmlSerialiser::Deserialise(const std::string&, RestManager::DeserialiseTarget&) {}

std::string HtmlSerialiser::RequestContentType() const {
    throw sys::NotSupportedException("Cannot send requests as HTML");
}

// ---- session data -----------------------------------------------------------------------------

void RizArozarManager::Client::SessionData::Player::Describe(sys::TypeBuilder<Player>& t) {
    t.Named("Quorvale.RizArozar.RizArozarManager+Client+SessionData+Player", "Quorvale");
    t.Field("lastSeen", &Player::lastSeen);
    t.Field("id", &Player::id);
    t.Field("createdDate", &Player::createdDate);
    t.Field("name", &Player::name);
    t.Field("locale", &Player::locale);
}

void RizArozarManager::Client::SessionData::Token::Describe(sys::TypeBuilder<Token>& t) {
    t.Named("Quorvale.RizArozar.RizArozarManager+Client+SessionData+Token", "Quorvale");
    t.Field("tokenExpiry", &Token::tokenExpiry);
    t.Field("tokenKey", &Token::tokenKey);
    t.Field("deviceId", &Token::deviceId);
}

void RizArozarManager::Client::SessionData::Describe(sys::TypeBuilder<SessionData>& t) {
    t.Named("Quorvale.RizArozar.RizArozarManager+Client+SessionData", "Quorvale");
    t.Field("player", &SessionData::player);
    t.Field("token", &SessionData::token);
}

// ---- manager ----------------------------------------------------------------------------------

void RizArozarManager::OnRegister() {
    Manager::OnRegister();
    restManager_ = Initialiser()->AcquireManager<RestManager>();
}

std::shared_ptr<RizArozarManager::Client> RizArozarManager::CreateClient(
    const std::string& authenticationUrl, const std::string& gameUrl, const std::string& gameApiPublicKey,
    const std::string& adminApiKey, const std::string& identity, std::shared_ptr<IOperation> operation, float timeout,
    float readWriteTimeout) {
    auto client = CreateManagedObject<Client>();
    client->Timeout = timeout;
    client->ReadWriteTimeout = readWriteTimeout;
    client->Initialise(authenticationUrl, gameUrl, gameApiPublicKey, adminApiKey, identity, std::move(operation));
    PersistManagedObject(client.get());
    return client;
}

// ---- client -----------------------------------------------------------------------------------

std::shared_ptr<IHandle> RizArozarManager::Client::NothingToCancel() { return std::make_shared<NoHandle>(); }

void RizArozarManager::Client::Initialise(const std::string& authenticationUrl, const std::string& gameServerUrl,
                                          const std::string& gameApiPublicKey, const std::string& gameApiAdminKey,
                                          const std::string& deviceIdentity,
                                          std::shared_ptr<RizArozarManager::IOperation> operation) {
    if (requestQueue) throw sys::InvalidOperationException("Client is already initialised");
    if (!operation) throw sys::ArgumentNullException("operation");
    RestManager* rest = Manager() ? Manager()->restManager() : nullptr;
    if (!rest) throw sys::InvalidOperationException("The backend client needs a registered manager");
    requestQueue = rest->CreateQueue();
    apiKey = gameApiPublicKey;
    adminApiKey = gameApiAdminKey;
    gameUrl = gameServerUrl;
    identity = deviceIdentity;
    jsonSerialiser = std::make_shared<JsonSerialiser>();
    htmlSerialiser = std::make_shared<HtmlSerialiser>();

    authenticationRestClient = rest->CreateClient(authenticationUrl, RestManager::SubSystem::Quarnel, true);
    authenticationRestClient->AddResponseSerialiser(jsonSerialiser);
    authenticationRestClient->AddResponseSerialiser(htmlSerialiser);
    authenticationRestClient->SetTimeout(Timeout);
    authenticationRestClient->SetReadWriteTimeout(ReadWriteTimeout);

    if (TryReuseStoredSession()) {
        DebugLogging::Log(LogCategory, "Reusing the stored session");
        auto self = weak_from_this();
        AsynchronousExecutors().DeferExecution(
            [self, operation] {
                auto client = self.lock();
                if (!client) return;
                client->CreateGameClient();
                operation->OnComplete(nullptr);
            },
            Execution::UpdateType::Update);
    } else {
        Login(operation);
    }
}

bool RizArozarManager::Client::TryReuseStoredSession() {
    if (!PlayerPreferences::HasKey(SessionKey)) return false;
    std::shared_ptr<SessionData> stored;
    try {
        stored = JsonText::DeserialiseObject<std::shared_ptr<SessionData>>(PlayerPreferences::GetString(SessionKey),
                                                                           StoredSettings);
    } catch (const std::exception&) {
        // The parser's message may quote the stored text: only the fact is logged.
        DebugLogging::LogWarning(LogCategory, "The stored session cannot be read; logging in again");
        return false;
    }
    if (!stored || !stored->player || !stored->token) return false;
    if (stored->token->deviceId != identity) return false;
    double now = 0.0;
    if (!trustedTime->TryGetRealTime(now)) now = engine::Clocks::UnixTimeSeconds();
    double lastSeen = 0.0, tokenExpiry = 0.0;
    if (!TryParseServerTime(stored->player->lastSeen, lastSeen) || !(now < lastSeen + TokenRefreshWindow)) return false;
    if (!TryParseServerTime(stored->token->tokenExpiry, tokenExpiry) || !(now < tokenExpiry - TokenExpiryWindow)) {
        return false;
    }
    session = std::move(stored);
    return true;
}

void RizArozarManager::Client::Login(const std::shared_ptr<RizArozarManager::IOperation>& operation) {
    DebugLogging::Log(LogCategory, "Logging in anonymously");
    auto request = authenticationRestClient->CreateRequest("auth/anonymous", RestManager::RequestMethod::Post);
    request->SetJsonSerialiser(jsonSerialiser);
    try {
        request->AddHeader("X-Api-Key", apiKey);
        request->AddHeader("X-Client-Version", ApplicationHelper::BundleVersion());
        sys::json::Json body = sys::json::Json::object();
        body["deviceId"] = identity;
        body["deviceType"] = std::to_string(ApplicationHelper::CurrentPlatformIndex());
        body["locale"] = Locale::Identifier();
        request->AddBody(sys::Any(std::move(body)));
    } catch (...) {
        // No build configuration to frame the login with: the caller hears it as an outcome.
        operation->OnException(std::current_exception());
        return;
    }
    auto acquisition = trustedTime->StartAcquisition();
    auto self = weak_from_this();
    requestQueue->QueueRequest(
        request,
        [self, acquisition, operation](ResponsePtr reply) {
            if (auto client = self.lock()) client->OnLoginReply(reply, acquisition, operation);
        },
        [operation] { operation->OnCancel(); });
}

void RizArozarManager::Client::OnLoginReply(const ResponsePtr& reply,
                                            const std::shared_ptr<Timing::TrustedTime::IAcquisition>& acquisition,
                                            const std::shared_ptr<RizArozarManager::IOperation>& operation) {
    if (!Classify(reply, acquisition, *operation)) return;
    std::shared_ptr<SessionData> answer;
    try {
        if (auto serialiser = reply->ResponseSerialiser()) {
            answer = serialiser->Deserialise<std::shared_ptr<SessionData>>(reply->Content());
        }
    } catch (const std::exception&) {
        answer = nullptr;  // the parser's message may quote the token: not passed on
    }
    if (!answer || !answer->player || !answer->token) {
        operation->OnException(std::make_exception_ptr(
            sys::InvalidOperationException("The login answer does not carry a player and a token")));
        return;
    }
    session = std::move(answer);
    StoreSession();
    CreateGameClient();
    DebugLogging::Log(LogCategory, "Logged in");
    operation->OnComplete(reply);
}

void RizArozarManager::Client::CreateGameClient() {
    RestManager* rest = Manager() ? Manager()->restManager() : nullptr;
    if (!rest) return;
    gameRestClient = rest->CreateClient(gameUrl, RestManager::SubSystem::Quarnel, true);
    gameRestClient->AddResponseSerialiser(jsonSerialiser);
    gameRestClient->AddResponseSerialiser(htmlSerialiser);
    gameRestClient->SetTimeout(Timeout);
    gameRestClient->SetReadWriteTimeout(ReadWriteTimeout);
}

std::string RizArozarManager::Client::RefusalOf(RequestMode mode) const {
    if (mode != RequestMode::Normal && mode != RequestMode::Authentication && mode != RequestMode::Cheat) {
        throw sys::ArgumentException("Unsupported request mode: " + std::to_string(static_cast<int>(mode)));
    }
    if (!requestQueue) return "The client is not initialised";
    if (!session || !session->token) return "A request cannot be sent before login";
    if (mode != RequestMode::Authentication && !gameRestClient) return "A request cannot be sent before login";
    if (mode == RequestMode::Cheat && adminApiKey.empty()) {
        return "Cheat requests need an administrator key and none is set";
    }
    return {};
}

std::shared_ptr<RestManager::IRequest> RizArozarManager::Client::Prepare(const std::string& resource,
                                                                         const sys::Any& body,
                                                                         const HeaderMap& headerMap,
                                                                         const QueryParameters& queryParameters,
                                                                         RestManager::RequestMethod method,
                                                                         RequestMode mode) {
    auto& client = mode == RequestMode::Authentication ? authenticationRestClient : gameRestClient;
    auto request = client->CreateRequest(resource, method);
    request->SetJsonSerialiser(jsonSerialiser);
    request->AddHeader("X-Api-Key", mode == RequestMode::Cheat ? adminApiKey : apiKey);
    request->AddHeader("X-Token-Key", session->token->tokenKey);
    request->AddHeader("X-Client-Version", ApplicationHelper::BundleVersion());
    for (const auto& [name, value] : headerMap) request->AddHeader(name, value);
    for (const auto& [name, value] : queryParameters) request->AddQueryParameter(name, value);
    // A GET or HEAD carries its command in the address only.
    if (body.HasValue() && method != RestManager::RequestMethod::Get && method != RestManager::RequestMethod::Head) {
        request->AddBody(body);
    }
    return request;
}

std::shared_ptr<RestManager::IRequest> RizArozarManager::Client::Frame(
    const std::string& resource, const sys::Any& body, const HeaderMap& headerMap,
    const QueryParameters& queryParameters, RestManager::RequestMethod method, RequestMode mode,
    Networking::INetworkOperationCommon<ResponsePtr>& operation) {
    std::string refusal = RefusalOf(mode);
    if (!refusal.empty()) {
        operation.OnFailed(std::make_shared<LogError>(LogCategory.Name(), refusal));
        return nullptr;
    }
    try {
        return Prepare(resource, body, headerMap, queryParameters, method, mode);
    } catch (...) {
        operation.OnException(std::current_exception());
        return nullptr;
    }
}

std::shared_ptr<IHandle> RizArozarManager::Client::SendRequest(
    const std::string& resource, sys::Any body, const HeaderMap& headerMap, const QueryParameters& queryParameters,
    std::shared_ptr<Networking::INetworkOperation<ResponsePtr>> operation, RestManager::RequestMethod method,
    RequestMode mode) {
    if (!operation) throw sys::ArgumentNullException("operation");
    auto request = Frame(resource, body, headerMap, queryParameters, method, mode, *operation);
    if (!request) return NothingToCancel();
    auto acquisition = trustedTime->StartAcquisition();
    auto self = weak_from_this();
    return requestQueue->QueueRequest(
        request,
        [self, acquisition, operation](ResponsePtr reply) {
            auto client = self.lock();
            if (client && client->Classify(reply, acquisition, *operation)) operation->OnComplete(reply);
        },
        [operation] { operation->OnCancel(); });
}

bool RizArozarManager::Client::Classify(const ResponsePtr& reply,
                                        const std::shared_ptr<Timing::TrustedTime::IAcquisition>& acquisition,
                                        Networking::INetworkOperationCommon<ResponsePtr>& operation) {
    switch (reply->Status()) {
        case RestManager::ResponseStatus::Exception: operation.OnException(reply->Exception()); return false;
        case RestManager::ResponseStatus::Error: operation.OnFailed(reply->Error()); return false;
        case RestManager::ResponseStatus::TimedOut: operation.OnTimeout(); return false;
        case RestManager::ResponseStatus::Completed: break;
    }
    for (const auto& header : reply->ReadOnlyHeaders()) {
        if (!SameNameIgnoringCase(header.Key, "Date")) continue;
        double seconds = 0.0;
        if (header.Value.Is<std::string>() && TryParseHttpDate(header.Value.Get<std::string>(), seconds)) {
            acquisition->Complete(seconds);
        }
    }
    const int status = reply->StatusCode();
    if (status < 200 || status > 299) {
        if (status == 403) RemoveStoredSession();
        operation.OnIncomplete(reply);
        return false;
    }
    return true;
}

void RizArozarManager::Client::StoreSession() {
    if (!session) return;
    PlayerPreferences::SetString(SessionKey, JsonText::SerialiseObject(session, StoredSettings));
    PlayerPreferences::Save();
}

void RizArozarManager::Client::RemoveStoredSession() {
    PlayerPreferences::DeleteKey(SessionKey);
    PlayerPreferences::Save();
}

void RizArozarManager::Client::Close() {
    if (auto* owner = Manager()) owner->ReleaseManagedObject(this);
}

void RizArozarManager::Client::OnShutdown() {
    onClosed.Raise();
    onClosed.Clear();
    ManagedObject<RizArozarManager>::OnShutdown();
}

bool RizArozarManager::Client::TryParseServerTime(const std::string& text, double& seconds) {
    seconds = 0.0;
    if (text.size() != 16 && text.size() != 26) return false;
    std::size_t at = 0;
    int year, month, day, hour, minute, second = 0, fraction = 0;
    if (!ReadDigits(text, at, 4, year) || !ReadLiteral(text, at, "-") || !ReadDigits(text, at, 2, month) ||
        !ReadLiteral(text, at, "-") || !ReadDigits(text, at, 2, day) || !ReadLiteral(text, at, " ") ||
        !ReadDigits(text, at, 2, hour) || !ReadLiteral(text, at, ":") || !ReadDigits(text, at, 2, minute)) {
        return false;
    }
    if (text.size() == 26 && (!ReadLiteral(text, at, ":") || !ReadDigits(text, at, 2, second) ||
                              !ReadLiteral(text, at, ".") || !ReadDigits(text, at, 6, fraction))) {
        return false;
    }
    double whole = 0.0;
    if (!UnixSeconds(year, month, day, hour, minute, second, whole)) return false;
    seconds = whole + fraction / 1e6;
    return true;
}

bool RizArozarManager::Client::TryParseHttpDate(const std::string& text, double& seconds) {
    seconds = 0.0;
    std::size_t at = 0;
    int weekday = -1;
    for (int i = 0; i < 7 && weekday < 0; ++i) {
        if (text.compare(0, 3, DayNames[i]) == 0) weekday = i;
    }
    if (weekday < 0) return false;
    at = 3;
    int day = 0;
    if (!ReadLiteral(text, at, ", ")) return false;
    if (!ReadDigits(text, at, 2, day)) {
        if (!ReadDigits(text, at, 1, day)) return false;
    }
    if (!ReadLiteral(text, at, " ")) return false;
    int month = 0;
    for (int i = 0; i < 12 && month == 0; ++i) {
        if (text.compare(at, 3, MonthNames[i]) == 0) month = i + 1;
    }
    if (month == 0) return false;
    at += 3;
    int year, hour, minute, second;
    if (!ReadLiteral(text, at, " ") || !ReadDigits(text, at, 4, year) || !ReadLiteral(text, at, " ") ||
        !ReadDigits(text, at, 2, hour) || !ReadLiteral(text, at, ":") || !ReadDigits(text, at, 2, minute) ||
        !ReadLiteral(text, at, ":") || !ReadDigits(text, at, 2, second) || !ReadLiteral(text, at, " GMT") ||
        at != text.size()) {
        return false;
    }
    double whole = 0.0;
    if (!UnixSeconds(year, month, day, hour, minute, second, whole)) return false;
    // The day name must be the date's own.
    auto days = static_cast<long long>(std::floor(whole / 86400.0));
    if (static_cast<int>(((days % 7) + 11) % 7) != weekday) return false;
    seconds = whole;
    return true;
}

}  // namespace Quorvale::RizArozar
