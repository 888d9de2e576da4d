// The remote session's sender against the loopback HTTPS backend: reachability, login and its
// recovery, commands with and without answers, incomplete replies (claimed by the command or
// reported), time-outs, transport errors and exceptions, the cancellation of every other
// outstanding command after a failure, delay reports and the per-frame server time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/RizArozarSessionManager.hpp"
#include "tests/framework/network/backend_test_support.hpp"

namespace remote_session_test {

using namespace network_test;
using Quorvale::Game::BaseSessionManager;
using Quorvale::Game::RizArozarSessionManager;
using Quorvale::Networking::ISessionMessage;
using Quorvale::Networking::ISessionMessageResponse;
using Quorvale::Networking::ITransportResponse;
using Quorvale::Networking::RequestMethod;
using Quorvale::Networking::SessionResponseOperation;
using ::testing::ElementsAre;
using Common = BaseSessionManager::BaseSessionCommon;

// A session command whose framing the test chooses; only "receipt" and "level" are body fields.
class WireCommand : public Common::BaseSessionCommand {
public:
    std::string receipt;
    int level = 0;

    // These three steer how the command is sent and are left out of Describe, so they never appear
    // in the body: a command with level 4 is sent as {"receipt":"","level":4}.
    std::string resource = "ping";
    RequestMethod method = RequestMethod::Post;
    Mode mode = Mode::Normal;

    void Process() override {}
    std::string Resource() const override { return resource; }
    RequestMethod Method() const override { return method; }
    Mode CommandMode() const override { return mode; }
    void CreateLocalResponse(const LocalCompleteAction&) override {}

    static void Describe(sys::TypeBuilder<WireCommand>& t) {
        t.Named("Tests.RemoteSession.WireCommand", "Tests").Base<Common::BaseSessionCommand>();
        t.Field("receipt", &WireCommand::receipt);
        t.Field("level", &WireCommand::level);
    }
};

// The class asked for in SendMessageReceiveResponse. Its described names must match the reply's
// JSON members: {"name":"pong","level":3} fills both fields.
class PingAnswer : public ISessionMessageResponse {
public:
    std::string name;
    int level = 0;
    static void Describe(sys::TypeBuilder<PingAnswer>& t) {
        t.Named("Tests.RemoteSession.PingAnswer", "Tests").Base<ISessionMessageResponse>();
        t.Field("name", &PingAnswer::name);
        t.Field("level", &PingAnswer::level);
    }
};

// Implements the message interface without deriving from BaseSessionCommand, which is what the
// sender is expected to ignore.
class PlainMessage : public ISessionMessage {};

struct Report {
    std::string type;
    int code = 0;
    // Optional, so that a reply without an error code header stays distinct from one whose header
    // is empty.
    std::optional<std::string> header;
    std::string details;
};

// Keeps every error and delay report; recoveries run only when the test says so.
class RecordingSessionManager : public engine::ComponentT<RecordingSessionManager, BaseSessionManager> {
public:
    // Both vectors grow together, so recoveries[i] belongs to reports[i]. The recovery may be an
    // empty function, as it is for a failed command, so check it before calling it.
    void HandleCommandError(const std::string& type, int code, const std::optional<std::string>& header,
                            const std::string& details, std::function<void()> recovery) override {
        reports.push_back({type, code, header, details});
        recoveries.push_back(std::move(recovery));
    }
    void HandleCommandDelay(float delay) override { delays.push_back(delay); }

    std::vector<Report> reports;
    std::vector<std::function<void()>> recoveries;
    std::vector<float> delays;

protected:
    // A fixed identity, the same one the fixture passes to Initialise, keeps the tests independent
    // of the machine they run on.
    std::string ReadDeviceIdentity() const override { return DeviceId; }
};

class GameSession : public Common {
public:
    // A constant, so the X-Client-Time header of a sent command can be compared exactly.
    std::int64_t CurrentTime() override { return 1'700'000'123; }
    std::string EventId() const override { return ""; }
};

class RemoteInitialiser : public engine::ComponentT<RemoteInitialiser, Quorvale::Initialiser> {
public:
    RizArozarSessionManager* remote = nullptr;
    RecordingSessionManager* sessions = nullptr;

protected:
    // Both pointers are null until this has run, so the fixture steps a frame after adding the
    // component and only then copies them.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        remote = AcquireManager<RizArozarSessionManager>();
        sessions = AcquireManager<RecordingSessionManager>();
    }
};

// What one command's operation heard.
struct Heard {
    // Shared with the sender, which receives this pointer along with the command.
    std::shared_ptr<SessionResponseOperation> operation = std::make_shared<SessionResponseOperation>();
    std::vector<std::string> outcomes;
    std::shared_ptr<PingAnswer> answer;

    // The handlers capture this object's address, so a Heard must not be copied or moved after
    // construction and must outlive any callback. Passing true makes the error handler claim
    // incomplete replies.
    explicit Heard(bool claimErrors = false) {
        operation->completeAction.Subscribe([this](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& t) {
            outcomes.push_back("complete " + std::to_string(t->StatusCodeValue()));
        });
        operation->responseAction.Subscribe([this](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>&,
                                                   const std::shared_ptr<ISessionMessageResponse>& a) {
            // An answer of another class, or a null one, makes the cast give null and is recorded
            // as "answer (none)".
            answer = std::dynamic_pointer_cast<PingAnswer>(a);
            outcomes.push_back(answer ? "answer " + answer->name : "answer (none)");
        });
        operation->errorHandler.Subscribe([this, claimErrors](const std::shared_ptr<ISessionMessage>&,
                                                              const std::shared_ptr<ITransportResponse>& t) {
            // Records status and error code together, for example "error 412 E7", with "-" in
            // place of a missing code.
            outcomes.push_back("error " + std::to_string(t->StatusCodeValue()) + " " + t->ErrorCode().value_or("-"));
            // The return value decides what follows: true keeps the failure with the command,
            // false lets it be reported to the session manager and cancels the other commands.
            return claimErrors;
        });
    }
};

class RemoteSessionTest : public BackendTest {
protected:
    void SetUp() override {
        // Must come first, since the lines below use the settings and the fake backend that the
        // base fixture provides.
        BackendTest::SetUp();
        // Points login at the fake backend. It is separate from the game address, so a test can
        // break one while the other keeps working.
        settings->Set(RizArozarSessionManager::CoreServicesUrlSetting, fake.AuthUrl());
        auto* initialiser = engine::SceneObject::Create("Remote Initialiser")->AddComponent<RemoteInitialiser>();
        // Runs a frame so that OnInitialise acquires the managers before their pointers are read.
        Step();
        remote = initialiser->remote;
        sessions = initialiser->sessions;
        ASSERT_NE(remote, nullptr);
        ASSERT_NE(sessions, nullptr);
        // Generous limits, so that ordinary tests do not end in a time-out; the transport tests
        // lower them.
        remote->ClientTimeout = 10.0f;
        remote->ClientReadWriteTimeout = 10.0f;
        session = sessions->AcquireSession<GameSession>(remote);
    }

    // An empty address means the fake's game address. The callback counts instead of setting a
    // flag, so a test can tell one successful login from two.
    void Initialise(const std::string& gameUrl = {}) {
        remote->Initialise(sessions, gameUrl.empty() ? fake.GameUrl() : gameUrl, PublicKey, "", DeviceId, [this] { ++ready; });
    }
    void InitialiseAndWait(const std::string& gameUrl = {}) {
        Initialise(gameUrl);
        // On failure the first report's details are printed, if there is one. A failed ASSERT here
        // leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(RunUntil([&] { return ready > 0; })) << (sessions->reports.empty() ? "" : sessions->reports[0].details);
    }
    std::shared_ptr<WireCommand> Command(const std::string& resource) {
        auto command = session->CreateCommand<WireCommand>();
        command->resource = resource;
        return command;
    }
    // Paths in the order the backend recorded the requests, login included, which lets a test show
    // that a cancelled command was never sent.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const auto& seen : fake.Requests()) paths.push_back(seen.path);
        return paths;
    }

    RizArozarSessionManager* remote = nullptr;
    RecordingSessionManager* sessions = nullptr;
    std::shared_ptr<GameSession> session;
    int ready = 0;
};

TEST_F(RemoteSessionTest, UnreachableInternetIsReportedAndCheckedAgainFiveSecondsAfterConfirming) {
    settings->Set("network.reachable", "false");
    Initialise();
    // Checked straight after Initialise without running frames: the missing connection is reported
    // within the call itself, and no client is created.
    ASSERT_EQ(sessions->reports.size(), 1u);
    EXPECT_EQ(sessions->reports[0].type, "reachability");
    EXPECT_EQ(sessions->reports[0].code, 0);
    EXPECT_EQ(sessions->reports[0].header, std::nullopt);
    EXPECT_EQ(sessions->reports[0].details, "No internet access");
    EXPECT_EQ(remote->CurrentClient(), nullptr);

    // The network is restored before the recovery runs, so only the wait can hold back the next
    // check. The clock is moved to 4.9 seconds, where nothing may have been sent, and then by the
    // last 0.1 to reach five.
    settings->Set("network.reachable", "true");
    sessions->recoveries[0]();
    clock->Advance(std::chrono::milliseconds(4900));
    RunFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(fake.Requests().empty()) << "checked again before the wait was over";
    clock->Advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
    EXPECT_THAT(Paths(), ElementsAre("/auth-service/auth/anonymous"));
    EXPECT_EQ(sessions->reports.size(), 1u);
}

TEST_F(RemoteSessionTest, FailedLoginIsReportedAsAnonymousAndItsRecoveryLogsInAgain) {
    // The error code "AUTH1" must arrive as the report's header, while the type "anonymous" is the
    // last segment of the login address.
    fake.SetLogin({500, R"({"error":"down"})", "application/json", "AUTH1", false});
    Initialise();
    ASSERT_TRUE(RunUntil([&] { return !sessions->reports.empty(); }));
    EXPECT_EQ(sessions->reports[0].type, "anonymous");
    EXPECT_EQ(sessions->reports[0].code, 500);
    EXPECT_EQ(sessions->reports[0].header, "AUTH1");
    ASSERT_TRUE(sessions->recoveries[0]);
    EXPECT_EQ(ready, 0);

    // The good reply has to be in place before the recovery is called, because the recovery sends
    // the login again.
    fake.SetLogin({200, SessionJson("2023-11-14 22:00", "2023-12-14 22:00:00.000000"), "application/json", "", false});
    sessions->recoveries[0]();
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
    // One call in total: the failed attempt must not have signalled readiness.
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(remote->OutstandingOperationCount(), 0);
}

TEST_F(RemoteSessionTest, CommandGoesOutFramedAndItsAnswerIsReadAsTheRequestedClass) {
    InitialiseAndWait();
    fake.SetReply("ping", {200, R"({"name":"pong","level":3})", "application/json", "", false});
    fake.SetReply("plain", {200, "{}", "application/json", "", false});
    auto typed = Command("ping");
    typed->level = 4;
    Heard typedHeard;
    session->SendMessageReceiveResponse<PingAnswer>(typed, typedHeard.operation);
    auto plain = Command("plain");
    Heard plainHeard;
    session->SendMessage(plain, plainHeard.operation);
    // The plain command was sent second, so waiting for its outcome also covers the typed one,
    // whose outcomes are checked right after.
    ASSERT_TRUE(RunUntil([&] { return plainHeard.outcomes.size() == 1; }));

    // The typed answer is delivered before completion is announced, so by the time of "complete"
    // the answer is already there.
    EXPECT_THAT(typedHeard.outcomes, ElementsAre("answer pong", "complete 200"));
    ASSERT_TRUE(typedHeard.answer);
    EXPECT_EQ(typedHeard.answer->level, 3);
    EXPECT_THAT(plainHeard.outcomes, ElementsAre("complete 200"));
    auto requests = fake.Requests();
    // The login, "ping" and "plain", which puts the login at index 0 and the typed command at
    // index 1.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].path, "/game/ping");
    EXPECT_EQ(requests[1].body, R"({"receipt":"","level":4})");
    EXPECT_EQ(requests[1].Header("X-Client-Time"), "1700000123");
    EXPECT_EQ(requests[1].Header("X-Token-Key"), TokenKey);
    EXPECT_EQ(remote->OutstandingOperationCount(), 0);
}

TEST_F(RemoteSessionTest, MessageThatIsNotASessionCommandIsIgnored) {
    InitialiseAndWait();
    // Sent once without and once with an operation, since both forms must be ignored: no request,
    // no callback and no entry left among the outstanding operations.
    remote->SendMessage(std::make_shared<PlainMessage>());
    Heard heard;
    remote->SendMessage(std::make_shared<PlainMessage>(), heard.operation);
    RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(fake.Requests().size(), 1u);  // the login only
    EXPECT_TRUE(heard.outcomes.empty());
    EXPECT_EQ(remote->OutstandingOperationCount(), 0);
}

TEST_F(RemoteSessionTest, UnsupportedCommandModeIsRefused) {
    InitialiseAndWait();
    auto command = Command("ping");
    // The cast produces a mode the sender does not support. It must be refused by an exception
    // carrying the number, and before the command is counted as outstanding.
    command->mode = static_cast<WireCommand::Mode>(7);
    EXPECT_EQ(ErrorOf<void>([&] { remote->SendMessage(command); }), "Unsupported command mode: 7");
    EXPECT_EQ(remote->OutstandingOperationCount(), 0);
}

TEST_F(RemoteSessionTest, ReplyClaimedByTheCommandIsNotReportedAndCancelsNothing) {
    InitialiseAndWait();
    fake.SetReply("offers/reservations", {412, "{}", "application/json", "E7", false});
    // Only the first command claims its errors. The 412 therefore stays with it, and the "ping"
    // behind it still completes; an unclaimed failure would have cancelled that one and filed a
    // report.
    Heard reserve(true), next;
    session->SendMessage(Command("offers/reservations"), reserve.operation);
    session->SendMessage(Command("ping"), next.operation);
    ASSERT_TRUE(RunUntil([&] { return next.outcomes.size() == 1; }));
    EXPECT_THAT(reserve.outcomes, ElementsAre("error 412 E7"));
    EXPECT_THAT(next.outcomes, ElementsAre("complete 200"));
    EXPECT_TRUE(sessions->reports.empty());
}

TEST_F(RemoteSessionTest, IncompleteReplyIsReportedWithoutCredentialsAndCancelsTheOtherCommands) {
    InitialiseAndWait();
    fake.SetReply("game-complete", {500, R"({"error":"boom"})", "application/json", "E42", false});
    auto failing = Command("game-complete");
    // A recognisable value in a secret body field, so the test can search the whole report text
    // for it.
    failing->receipt = "store-receipt-SECRET";
    Heard first, second, third;
    session->SendMessage(failing, first.operation);
    session->SendMessage(Command("ping"), second.operation);
    session->SendMessageReceiveResponse<PingAnswer>(Command("ping"), third.operation);
    ASSERT_TRUE(RunUntil([&] { return !sessions->reports.empty(); }));
    // Extra time after the report, so that a command which was wrongly left running would show up
    // as an outcome or a request.
    RunFor(std::chrono::milliseconds(150));

    const Report& report = sessions->reports.at(0);
    EXPECT_EQ(report.type, "game-complete");
    EXPECT_EQ(report.code, 500);
    EXPECT_EQ(report.header, "E42");
    const std::string prefix = "Recieved incomplete response from the server\nStatus Code: 500\nResponse Content: {\"error\":\"boom\"}"
                               "\nRequest URL: " + fake.GameUrl() + "game-complete\nRequest Content: ";
    // Only the beginning is compared exactly; the request content that follows is covered by the
    // searches below.
    EXPECT_EQ(report.details.substr(0, prefix.size()), prefix);
    // The credential headers must be gone by name as well as by value, whereas the receipt keeps
    // its name and has its value replaced.
    EXPECT_EQ(report.details.find("X-Api-Key"), std::string::npos);
    EXPECT_EQ(report.details.find("X-Token-Key"), std::string::npos);
    EXPECT_EQ(report.details.find(TokenKey), std::string::npos);
    EXPECT_EQ(report.details.find(PublicKey), std::string::npos);
    EXPECT_EQ(report.details.find("store-receipt-SECRET"), std::string::npos);
    EXPECT_NE(report.details.find(R"("receipt":"[redacted]")"), std::string::npos) << report.details;
    EXPECT_FALSE(sessions->recoveries.at(0)) << "a command carries no recovery of its own";

    // The failing command's own handler is asked first and declines, which is why the failure is
    // then reported. Cancelled commands hear nothing at all, not even an error.
    EXPECT_THAT(first.outcomes, ElementsAre("error 500 E42"));
    EXPECT_TRUE(second.outcomes.empty());
    EXPECT_TRUE(third.outcomes.empty());
    EXPECT_EQ(sessions->reports.size(), 1u);
    EXPECT_EQ(remote->OutstandingOperationCount(), 0);
    // The two "ping" commands are missing here: they were cancelled before being sent, not merely
    // ignored when they answered.
    EXPECT_THAT(Paths(), ElementsAre("/auth-service/auth/anonymous", "/game/game-complete"));
}

struct TransportCase {
    // Becomes the last part of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique.
    const char* name;
    FakeBackend::Reply reply;
    bool deadServer;
    std::string type;
    int code;
    // Compared as a prefix, because an exception's own text follows the fixed words in the last
    // case.
    std::string details;
};

// The final true in the first reply makes the backend hold it back, giving a time-out with code
// 408. The third reply arrives with status 200 but its JSON is cut short, and it is reported with
// code 0, not 200.
const TransportCase TransportCases[] = {
    {"StalledServer", {200, "{}", "application/json", "", true}, false, "timeout", 408,
     "Network timeout communicating with the server"},
    {"NothingListening", {}, true, "error", 0, "Network error communicating with the server"},
    {"UnreadableAnswer", {200, R"({"name": [1, 2)", "application/json", "", false}, false, "error", 0,
     "Exception thrown during network operation: "},
};

class RemoteTransportTest : public RemoteSessionTest, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(RemoteTransportTest, OutcomeIsReportedWithItsKindAndCodeAndCancelsTheNextCommand) {
    const TransportCase& c = GetParam();
    // Replaces the fixture's ten seconds, so that the stalled case ends quickly.
    remote->ClientTimeout = 0.5f;
    remote->ClientReadWriteTimeout = 0.5f;
    std::string deadUrl;
    // Starting a real server and letting it go at the end of the block yields a well-formed local
    // address that refuses connections. In the other cases deadUrl stays empty and the fake's game
    // address is used.
    if (c.deadServer) {
        loopback::Server dead;
        deadUrl = dead.BaseUrl() + "/game/";
    }  // stopped here: nothing listens on its port any more
    // Login succeeds even in the dead server case, because it goes to the separate auth address
    // set in SetUp; only the commands meet the failure.
    InitialiseAndWait(deadUrl);
    fake.SetReply("ping", c.reply);
    Heard heard, other;
    session->SendMessageReceiveResponse<PingAnswer>(Command("ping"), heard.operation);
    session->SendMessage(Command("later"), other.operation);
    ASSERT_TRUE(RunUntil([&] { return !sessions->reports.empty(); }));
    // Releases the reply held in the stalled case. The frames after it show that a late answer
    // adds neither an outcome nor a second report.
    fake.server.ReleaseStalls();
    RunFor(std::chrono::milliseconds(100));
    const Report& report = sessions->reports.at(0);
    EXPECT_EQ(report.type, c.type);
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.header, std::nullopt);
    EXPECT_EQ(report.details.substr(0, c.details.size()), c.details);
    // Unlike an incomplete reply, a transport failure does not go through the command's error
    // handler, so even the failing command hears nothing.
    EXPECT_TRUE(heard.outcomes.empty());
    EXPECT_TRUE(other.outcomes.empty());
    EXPECT_EQ(sessions->reports.size(), 1u);
    EXPECT_EQ(remote->OutstandingOperationCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RemoteTransportTest, ::testing::ValuesIn(TransportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteSessionTest, CommandBeforeTheClientExistsFailsAsANetworkError) {
    // While the internet is unreachable Initialise creates no client, which is the state this test
    // needs. It also files a reachability report, cleared below so that the command's own report
    // is the first.
    settings->Set("network.reachable", "false");
    Initialise();
    sessions->reports.clear();
    Heard heard;
    session->SendMessage(Command("ping"), heard.operation);
    // No frames are run in between: without a client the command fails inside SendMessage.
    ASSERT_EQ(sessions->reports.size(), 1u);
    EXPECT_EQ(sessions->reports[0].type, "error");
    EXPECT_EQ(sessions->reports[0].details, "Network error communicating with the server");
    EXPECT_TRUE(heard.outcomes.empty());
}

TEST_F(RemoteSessionTest, CommandOutstandingForTenSecondsOfServerTimeIsReportedEveryFrame) {
    InitialiseAndWait();
    // The held reply keeps the command outstanding for as long as the test wants.
    fake.SetReply("ping", {200, "{}", "application/json", "", true});
    Heard heard;
    session->SendMessage(Command("ping"), heard.operation);
    RunFor(std::chrono::milliseconds(50));
    // Nine seconds, then three more, makes twelve, which is past the limit of ten. The two frames
    // stepped after that each report the full 12 seconds, not the time since the last report.
    clock->Advance(std::chrono::seconds(9));
    Step(3);
    EXPECT_TRUE(sessions->delays.empty()) << "9 seconds is not a delay";
    clock->Advance(std::chrono::seconds(3));
    Step(2);
    EXPECT_THAT(sessions->delays, ElementsAre(12.0f, 12.0f));
    fake.server.ReleaseStalls();
    ASSERT_TRUE(RunUntil([&] { return !heard.outcomes.empty(); }));
    // Frames run while waiting for the outcome may have reported the delay again, so the list is
    // emptied before checking that an ended command stays silent.
    sessions->delays.clear();
    clock->Advance(std::chrono::seconds(5));
    Step(2);
    EXPECT_TRUE(sessions->delays.empty()) << "an ended command is not reported";
}

TEST_F(RemoteSessionTest, ServerTimeIsOneValuePerFrameAndNeedsAClient) {
    // Starts at -1 so that the zero expected below must have been written by the failed call.
    std::int64_t seconds = -1;
    EXPECT_FALSE(remote->TryGetServerTime(seconds));
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(remote->ServerTimeString(), "Unavailable");
    InitialiseAndWait();
    Step();
    std::int64_t first = 0, again = 0, next = 0;
    ASSERT_TRUE(remote->TryGetServerTime(first));
    EXPECT_NEAR(static_cast<double>(first), ServerDateSeconds, 2.0);
    // The clock moves two seconds but the frame does not change, so the second call must repeat
    // the first value. Only after the next Step does the time advance, by exactly those two
    // seconds.
    clock->Advance(std::chrono::seconds(2));
    ASSERT_TRUE(remote->TryGetServerTime(again));
    EXPECT_EQ(again, first);
    Step();
    ASSERT_TRUE(remote->TryGetServerTime(next));
    EXPECT_EQ(next, first + 2);
    // The 1994 date comes from the backend's replies, which shows that the string follows the
    // server's time and not the machine's. Only the ten characters of the date are compared.
    EXPECT_EQ(remote->ServerTimeString().substr(0, 10), "1994-11-06");
}

TEST_F(RemoteSessionTest, MigratingThePlayerDeletesTheStoredLogin) {
    InitialiseAndWait();
    // Confirms that logging in stored something, without which the check after the migration would
    // prove nothing.
    EXPECT_NE(Stored(), "(none)");
    ASSERT_TRUE(remote->Session());
    remote->MigratePlayer();
    EXPECT_EQ(Stored(), "(none)");
}

TEST(RemoteSessionTexts, RequestContentLosesCredentialHeadersAndSecretBodyMembers) {
    struct Case {
        std::string content;
        std::string expected;
    };
    // A credential header is dropped whole, wherever it stands, while a secret body member keeps
    // its name and loses only its value. The receipt a\"b holds an escaped quote, so the value
    // must be followed to its real end: stopping at the first quote mark would leave the b behind.
    // Other members, such as facebookId, stay readable.
    const std::vector<Case> cases = {
        {"X-Api-Key=[redacted] X-Token-Key=[redacted] X-Client-Version=1.4.2 X-Client-Time=5 application/json={\"a\":1}",
         "X-Client-Version=1.4.2 X-Client-Time=5 application/json={\"a\":1}"},
        {"X-Client-Time=5 X-Api-Key=[redacted]", "X-Client-Time=5"},
        {"application/json={\"deviceId\":\"dev-1\",\"deviceType\":\"2\",\"locale\":\"en_GB\"}",
         "application/json={\"deviceId\":\"[redacted]\",\"deviceType\":\"2\",\"locale\":\"en_GB\"}"},
        {"application/json={\"receipt\":\"a\\\"b\",\"email\":\"ada@example.org\",\"id\":\"p1\"}",
         "application/json={\"receipt\":\"[redacted]\",\"email\":\"[redacted]\",\"id\":\"p1\"}"},
        {"application/json={\"facebookId\":\"7\",\"authToken\":\"EAAB-secret\",\"forceAssociation\":false}",
         "application/json={\"facebookId\":\"7\",\"authToken\":\"[redacted]\",\"forceAssociation\":false}"},
    };
    for (const Case& c : cases) EXPECT_EQ(RizArozarSessionManager::RedactedRequestContent(c.content), c.expected);
}

// This segment is the type under which a failed request is reported, so "offers/reservations"
// appears as "reservations". The query is cut off first, which keeps parameters out of the type.
TEST(RemoteSessionTexts, ErrorTypeIsTheLastSegmentOfTheAddressPath) {
    EXPECT_EQ(RizArozarSessionManager::LastPathSegment("https://h/game/offers/reservations"), "reservations");
    EXPECT_EQ(RizArozarSessionManager::LastPathSegment("https://h/game/counters?name=a&amount=3"), "counters");
    EXPECT_EQ(RizArozarSessionManager::LastPathSegment("https://h/auth-service/auth/anonymous"), "anonymous");
}

}  // namespace remote_session_test

// Registration stands outside the namespace and therefore uses full names. Both classes pass
// through the JSON code: the command when its body is written, the answer when a reply is read.
SYS_REGISTER_TYPE(remote_session_test::WireCommand)
SYS_REGISTER_TYPE(remote_session_test::PingAnswer)
