/*
 * Serves a login route and a set of game routes from canned replies, keeps a record of the
 * requests that arrive, and builds clients that talk to those routes. Handlers run on the server's
 * own threads while the test changes replies and reads the record, so the two sides share that
 * state under one mutex. An operation's callbacks are turned into short strings, which a test
 * waits for by running frames and then compares. The fixture puts its settings and configuration
 * file in place before the base set-up, then steps a frame so that the initialiser component can
 * acquire the manager the tests use.
 */
#pragma once
// A fake authentication service and game backend on the loopback HTTPS server, and the fixture
// of the backend-client tests: a build configuration, a device locale, a preference store of its
// own and a wall clock the test sets.
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/services/application.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/network/RizArozarManager.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/framework/network/rest_test_support.hpp"

namespace network_test {

using Quorvale::RizArozar::ResponsePtr;
using Quorvale::RizArozar::RizArozarManager;
using BackendClient = RizArozarManager::Client;
using Mode = BackendClient::RequestMode;

inline const std::string DeviceId = "device-1";
inline const std::string TokenKey = "tok-SECRET-123";
inline const std::string PublicKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
inline const std::string AdminKey = "admin-key-from-setting";
inline const std::string ServerDate = "Sun, 06 Nov 1994 08:49:37 GMT";
// The instant of ServerDate in Unix seconds; change the two together.
inline constexpr double ServerDateSeconds = 784111777.0;
// The test's wall clock: 2023-11-14 22:13:20 UTC.
inline constexpr std::int64_t NowSeconds = 1'700'000'000;

// Joins the arguments into the JSON text without escaping, so none of them may contain a quote or
// a backslash. The token key is always TokenKey; the device id can be varied to make a session
// that belongs to another device.
inline std::string SessionJson(const std::string& lastSeen, const std::string& tokenExpiry,
                               const std::string& deviceId = DeviceId) {
    return R"({"player":{"lastSeen":")" + lastSeen +
           R"(","id":"player-7","createdDate":"2023-01-01 00:00","name":"Ada","locale":"en_gb"},)" +
           R"("token":{"tokenExpiry":")" + tokenExpiry + R"(","tokenKey":")" + TokenKey + R"(","deviceId":")" +
           deviceId + R"("}})";
}

// What the fake servers saw of one request: the X- headers in order.
struct Seen {
    std::string method, path, query, body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Matches the name exactly, including case, and returns the first match. A missing header
    // gives "(absent)", which keeps it distinct from a header sent with an empty value.
    std::string Header(const std::string& name) const {
        for (const auto& [n, v] : headers) {
            if (n == name) return v;
        }
        return "(absent)";
    }
};

class FakeBackend {
public:
    // As it stands this is a 200 with an empty JSON object, which is also what a game path with no
    // reply of its own gets. An empty errorCode sends no EC header.
    struct Reply {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
        std::string errorCode;
        bool stall = false;
    };

    FakeBackend() {
        // The request is recorded before any stall, so a test can see that a login arrived even
        // while its answer is held back.
        server.server.Post("/auth-service/auth/anonymous", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            Reply reply;
            {
                // The reply is copied and the lock released before Answer runs. Answer takes the
                // same non-recursive mutex, so holding it across the call would deadlock, and a
                // stalled reply would block the test's setters.
                std::lock_guard lock(mutex);
                reply = login;
            }
            Answer(reply, response);
        });
        auto game = [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            Reply reply;
            {
                std::lock_guard lock(mutex);
                // The key is the path after "/game/", without the query: "/game/items/3?x=1" looks
                // up "items/3". The method is not part of the key, so GET, POST and PUT to one
                // path share a reply.
                auto found = replies.find(request.matches[1]);
                if (found != replies.end()) reply = found->second;
            }
            Answer(reply, response);
        };
        server.server.Get(R"(/game/(.*))", game);
        server.server.Post(R"(/game/(.*))", game);
        server.server.Put(R"(/game/(.*))", game);
    }

    // A stalled handler may still be running: it must finish before the replies it reads go.
    ~FakeBackend() { server.Stop(); }

    std::string AuthUrl() const { return server.BaseUrl() + "/auth-service/"; }
    std::string GameUrl() const { return server.BaseUrl() + "/game/"; }

    void SetLogin(Reply reply) {
        std::lock_guard lock(mutex);
        login = std::move(reply);
    }
    void SetReply(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex);
        replies[path] = std::move(reply);
    }
    void SetDate(std::string value) {
        std::lock_guard lock(mutex);
        date = std::move(value);
    }
    // Returns a copy taken under the lock, so the test can walk through it while handlers go on
    // adding requests.
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex);
        return seen;
    }

    // Declared before the mutex and the replies, so it would be destroyed after them. That is why
    // the destructor stops it explicitly instead of leaving it to member destruction.
    loopback::Server server;

private:
    void Record(const httplib::Request& request) {
        Seen entry{request.method, request.path, "", request.body, {}};
        // The query is cut from the raw target, so it keeps its percent-encoding:
        // "/game/a?q=x%26y" is stored as "q=x%26y". A target without '?' leaves it empty.
        auto at = request.target.find('?');
        if (at != std::string::npos) entry.query = request.target.substr(at + 1);
        for (const auto& [name, value] : request.headers) {
            if (name.rfind("X-", 0) == 0) entry.headers.emplace_back(name, value);
        }
        std::lock_guard lock(mutex);
        seen.push_back(std::move(entry));
    }
    void Answer(const Reply& reply, httplib::Response& response) {
        // Stalls before the lock is taken, so the test can still change replies and read requests
        // meanwhile. The date is read afterwards, so a stalled reply carries the date set by the
        // time it is released.
        if (reply.stall) server.Stall();
        response.status = reply.status;
        if (!reply.errorCode.empty()) response.set_header("EC", reply.errorCode);
        {
            std::lock_guard lock(mutex);
            if (!date.empty()) response.set_header("Date", date);
        }
        response.set_content(reply.body, reply.contentType.c_str());
    }

    std::mutex mutex;
    // Read as UTC, this session was last seen 13 minutes 20 seconds before the fixture's clock,
    // and its token expires just under 30 days after it.
    Reply login{200, SessionJson("2023-11-14 22:00", "2023-12-14 22:00:00.000000"), "application/json", "", false};
    std::map<std::string, Reply> replies;
    std::string date = ServerDate;
    std::vector<Seen> seen;
};

// Records every outcome an operation hears, as text.
template <class TData = void>
class RecordingOperation {
public:
    using Operation = Quorvale::Networking::DefaultNetworkOperation<ResponsePtr, TData>;
    // The callbacks capture this, so a recorder must not be copied or moved, and must outlive
    // whatever its operation may still report.
    RecordingOperation() {
        operation->incompleteAction.Subscribe([this](ResponsePtr reply) {
            outcomes.push_back("incomplete " + std::to_string(reply->StatusCode()));
            last = reply;
        });
        operation->timeoutAction.Subscribe([this] { outcomes.push_back("timeout"); });
        // An error is recorded by its dynamic type: a LogError adds its message to the outcome,
        // while a transport error leaves a plain "failed" and puts its text in transportError. A
        // null error also ends as "failed", since the casts then yield null.
        operation->failedAction.Subscribe([this](std::shared_ptr<Quorvale::IError> error) {
            auto* message = dynamic_cast<Quorvale::LogError*>(error.get());
            auto* transport = dynamic_cast<RestManager::Error*>(error.get());
            outcomes.push_back(message ? "failed: " + message->message : "failed");
            if (transport) transportError = transport->Message;
        });
        operation->exceptionAction.Subscribe([this](std::exception_ptr e) {
            outcomes.push_back("exception: " + engine::DescribeException(e));
        });
        operation->cancelAction.Subscribe([this] { outcomes.push_back("cancel"); });
        // The complete action passes a value only when TData is not void, so the two subscriptions
        // need different signatures. The untyped one accepts a null reply and records it as
        // "complete (no reply)".
        if constexpr (std::is_void_v<TData>) {
            operation->completeAction.Subscribe([this](ResponsePtr reply) {
                outcomes.push_back(reply ? "complete " + std::to_string(reply->StatusCode()) : "complete (no reply)");
                last = reply;
            });
        } else {
            operation->completeAction.Subscribe([this](ResponsePtr reply, TData value) {
                outcomes.push_back("complete " + std::to_string(reply->StatusCode()));
                last = reply;
                data = std::move(value);
            });
        }
    }
    std::shared_ptr<Operation> operation = std::make_shared<Operation>();
    std::vector<std::string> outcomes;
    std::string transportError;
    ResponsePtr last;
    // std::optional<void> is not a valid type, so the untyped recorder holds an unused int. The
    // typed one stays empty until a completion delivers its value.
    std::conditional_t<std::is_void_v<TData>, int, std::optional<TData>> data{};
};

class BackendInitialiser : public engine::ComponentT<BackendInitialiser, Quorvale::Initialiser> {
public:
    RizArozarManager* backend = nullptr;

protected:
    // The base runs first, then the manager is acquired; backend stays null until the frame in
    // which this is called.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        backend = AcquireManager<RizArozarManager>();
    }
};

class BackendTest : public RestTest {
protected:
    void SetUp() override {
        settings->Set("content", (folder.path() / "content").string());
        settings->Set("data", (folder.path() / "data").string());
        settings->Set("locale", "en_GB");
        // Cleared once the settings are in place, so values cached under an earlier test's
        // settings are not reused.
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
        const auto config = folder.path() / "content" / "Resources" / "Configuration" / "AppConfig.json";
        std::filesystem::create_directories(config.parent_path());
        // The stream is a temporary, so the file is written out and closed when this statement
        // ends, before the base set-up or the manager can look for it.
        std::ofstream(config) << R"({"CurrentPlatform": 2, "CurrentPlatformIndex": 2, "bundleVersion": "1.4.2"})";
        RestTest::SetUp();
        auto* initialiser = engine::SceneObject::Create("Backend Initialiser")->AddComponent<BackendInitialiser>();
        // Runs the frame in which the component initialises; its backend pointer is read only
        // after that. A null pointer is a fatal failure in SetUp, so the test body is not run.
        Step();
        backend = initialiser->backend;
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        RestTest::TearDown();
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
    }

    // Returns without waiting for the login; the outcome reaches the recorder while frames run.
    // The recorder therefore has to stay alive until then.
    std::shared_ptr<BackendClient> NewClient(RecordingOperation<>& ready, const std::string& adminKey = AdminKey) {
        return backend->CreateClient(fake.AuthUrl(), fake.GameUrl(), PublicKey, adminKey, DeviceId, ready.operation,
                                     10.0f, 10.0f);
    }
    // A client that has logged in (or reused its session) and is ready for game requests.
    std::shared_ptr<BackendClient> ReadyClient(const std::string& adminKey = AdminKey) {
        RecordingOperation<> ready;
        auto client = NewClient(ready, adminKey);
        EXPECT_TRUE(RunUntil([&] { return !ready.outcomes.empty(); }));
        EXPECT_EQ(ready.outcomes.size(), 1u);
        // This is a prefix test: "complete 200" and "complete (no reply)" both pass, but
        // "incomplete 412" does not. If the wait ran out with no outcome, at() throws instead of
        // reading past the end.
        EXPECT_EQ(ready.outcomes.at(0).rfind("complete", 0), 0u) << ready.transportError;  // logged in or reused
        return client;
    }
    template <class TData = void>
    void Await(RecordingOperation<TData>& operation, std::size_t count = 1) {
        EXPECT_TRUE(RunUntil([&] { return operation.outcomes.size() >= count; }));
    }
    static std::string Stored() {
        return Quorvale::Utilities::PlayerPreferences::GetStringOrSetDefault(BackendClient::SessionKey, "(none)");
    }

    // The order of these members matters. The store's path comes from the folder, and each scope
    // follows the object it installs; destruction runs in reverse, so a scope ends before its
    // object is released and the folder goes last.
    test_support::TempFolder folder{"fm-backend"};
    std::shared_ptr<engine::Settings> settings =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    engine::ScopedSettings settingsScope{settings};
    std::shared_ptr<engine::PreferenceStore> store = std::make_shared<engine::PreferenceStore>(folder.path() / "prefs");
    engine::ScopedPreferenceStore storeScope{store};
    // The wall time is passed in milliseconds: 1,700,000,000 seconds becomes 1,700,000,000,000,
    // which needs the 64-bit type of NowSeconds.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(NowSeconds * 1000, 1'000'000);  // up a while
    engine::ScopedClock clockScope{clock};
    FakeBackend fake;
    RizArozarManager* backend = nullptr;
};

}  // namespace network_test
