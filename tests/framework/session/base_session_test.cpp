// The base session: its states through the bootstrap and start commands, game time from the
// device clock (one value per frame), the session identity, the command errors and delays, and
// the session commands' header and answer handling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time/clock.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "tests/framework/session/session_test_support.hpp"

namespace session_test {
namespace {

using Quorvale::Game::BaseSessionManager;
using Quorvale::Game::SessionIdentityStorage;
using Quorvale::Json::JsonDrossikHelper;
using ::testing::ElementsAre;
using State = BaseSessionManager::State;
using Common = BaseSessionManager::BaseSessionCommon;

// Takes a session through its protocol with a fake sender in place of the server. Commands end up
// in sender.sent, and the test plays the server through Answer and Fail. The order is fixed:
// Bootstrap, its answer, Start, its answer; a step taken in another state is refused. The fixture
// acquires the session before each test, sets a manual clock and traces the bootstrap and start
// notifications.
class GameBootstrapResponse : public Common::BaseBootstrapResponse {
public:
    static void Describe(sys::TypeBuilder<GameBootstrapResponse>& t) {
        t.Named("Tests.GameBootstrapResponse", "Tests").Base<Common::BaseBootstrapResponse>();
    }
};

// Adds one field of its own to the base profile, so the start test can see that base fields and
// derived fields are both read from one answer.
class GameProfile : public Quorvale::Game::Session::BaseStartSessionResponseModel {
public:
    std::string town;
    static void Describe(sys::TypeBuilder<GameProfile>& t) {
        t.Named("Tests.GameProfile", "Tests").Base<BaseStartSessionResponseModel>();
        t.Field("town", &GameProfile::town);
    }
};

class TestBaseSessionManager : public engine::ComponentT<TestBaseSessionManager, BaseSessionManager> {
public:
    std::string deviceIdentity = "device-0001";
    // Counts the reads, so a test can tell an identity taken from the store from one taken from
    // the device.
    int deviceReads = 0;

protected:
    // The override is const but has to count, hence the const_cast; the manager object itself is
    // not const, so the write is well defined.
    std::string ReadDeviceIdentity() const override {
        ++const_cast<TestBaseSessionManager*>(this)->deviceReads;
        return deviceIdentity;
    }
};

class GameSession : public Common {
public:
    // Goes through the owning manager, so the session and the manager report the same time within
    // a frame.
    std::int64_t CurrentTime() override { return OwningSessionManager()->UtcTime(); }
    std::string EventId() const override { return ""; }
};

// Records the dialogs it is asked for.
class RecordingErrorHandler : public Quorvale::BaseManager::IErrorHandler {
public:
    // Stores the recovery without running it, which lets a test decide when it happens.
    void OnError(Quorvale::Manager*, const std::string& message, std::function<void()> recovery) override {
        messages.push_back(message);
        recoveries.push_back(std::move(recovery));
    }
    // The prefix marks messages that came in through the localised overload, so a call taking that
    // way would not match the plain texts the tests expect. The recovery is dropped here.
    void OnError(Quorvale::Manager*, const std::string&, const std::string& message, const std::string&,
                 std::function<void()>) override {
        messages.push_back("localised " + message);
    }
    std::vector<std::string> messages;
    std::vector<std::function<void()>> recoveries;
};

class RecordingDelayHandler : public BaseSessionManager::IDelayHandler {
public:
    void OnDelay(BaseSessionManager*, float delay) override { delays.push_back(delay); }
    std::vector<float> delays;
};

// A session command with a typed answer.
class CoinsAnswer : public ISessionMessageResponse {
public:
    int balance = 0;
    static void Describe(sys::TypeBuilder<CoinsAnswer>& t) {
        t.Named("Tests.BaseCoinsAnswer", "Tests").Base<ISessionMessageResponse>();
        t.Field("balance", &CoinsAnswer::balance);
    }
};

// The template argument fixes the answer type: the sender is handed CoinsAnswer as the type to
// read, and the success handler receives it typed.
class CollectCommand : public Common::BaseSessionCommandWithResponse<CoinsAnswer> {
public:
    std::string junction = "j1";
    // Becomes the result of the failure handler and, through the session, the result of the
    // sender's Fail.
    bool claimFailures = false;
    // Records the handler calls in order, for example "answer 12" and then "failed 409".
    std::vector<std::string> seen;

    void Process() override {}
    std::string Resource() const override { return "collect"; }
    Quorvale::Networking::RequestMethod Method() const override { return Quorvale::Networking::RequestMethod::Put; }
    void CreateLocalResponse(const LocalCompleteAction&) override {}
    // Returning true claims the failure for the command; false leaves it to the sender.
    bool HandleFailedResponse(const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& t) override {
        seen.push_back("failed " + std::to_string(t->StatusCodeValue()));
        return claimFailures;
    }
    // A missing answer is written as "none" instead of being dereferenced.
    void HandleSuccessfulResponse(const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>&,
                                  const std::shared_ptr<CoinsAnswer>& answer) override {
        seen.push_back("answer " + (answer ? std::to_string(answer->balance) : std::string("none")));
    }

    // Only junction is described, so it is the only member that reaches the body; claimFailures
    // and seen stay local.
    static void Describe(sys::TypeBuilder<CollectCommand>& t) {
        t.Named("Tests.CollectCommand", "Tests").Base<BaseSessionCommand>();
        t.Field("junction", &CollectCommand::junction);
    }
};

// Needs no members, since its address alone identifies the subscriptions when they are made and
// when they are ended.
struct Listener : Quorvale::NotificationManagement::INotificationListener {};

class BaseSessionTest : public ManagerTest<TestBaseSessionManager> {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        session = manager->AcquireSession<GameSession>(&sender);
        ASSERT_NE(session, nullptr);
        Watch<Common::BootstrapAction>("BootstrapAction");
        Watch<Common::StartAction>("StartAction");
    }
    // The listener is removed first, while the manager is still there to be asked.
    void TearDown() override {
        manager->StopListener(&listener);
        ManagerTest::TearDown();
    }
    // Adds one trace entry per notification, made of the given name and the action's mode, such as
    // BootstrapAction.Before. The name is captured by value because the handler outlives this
    // call.
    template <class T>
    void Watch(std::string name) {
        manager->Listen<T>(&listener, std::function<void(const T&)>([name](const T& action) {
            Trace().push_back(name + "." + sys::EnumToString(action.mode));
        }));
    }
    // Serialises a message as its concrete type. A message of another type gives "not a ..." with
    // the expected type's name, so a failed comparison explains itself.
    template <class T>
    static std::string BodyOf(const std::shared_ptr<ISessionMessage>& message) {
        auto typed = std::dynamic_pointer_cast<T>(message);
        return typed ? JsonDrossikHelper::SerialiseObject(*typed, false, false, false) : "not a " + sys::TypeOf<T>().Name();
    }
    // Returns the message of an InvalidOperationException, or "no error" if the call returns
    // normally. Other exceptions pass through and fail the test.
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const sys::InvalidOperationException& e) {
            return e.what();
        }
        return "no error";
    }
    // Brings a new session past the bootstrap in one step. The checksum travels as text, so the
    // default body has "17" in quotes.
    void BootstrapAnswered(const std::string& body = R"({"manifest":"17","metadata":"r1"})") {
        session->Bootstrap<GameBootstrapResponse>();
        sender.Answer(body);
    }

    // Starts 250 ms past a whole second, so the tests also show that time is cut down to seconds.
    // It is declared before scopedClock, which takes it as its argument, because members are
    // initialised in the order of declaration.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1'700'000'000'250);
    engine::ScopedClock scopedClock{clock};
    ScopedPreferences preferences;
    std::shared_ptr<GameSession> session;
    Listener listener;
};

TEST_F(BaseSessionTest, StartProtocolWalksTheStatesWithBothCommands) {
    EXPECT_EQ(session->State(), State::Inactive);
    session->Bootstrap<GameBootstrapResponse>();
    // The state changes only after the send call has returned, which is why an answer given inside
    // that call meets the old state.
    EXPECT_EQ(session->State(), State::Bootstrap) << "set once the send has returned";
    // Both notifications come before the send, so After means that the command is prepared, not
    // that it has been answered.
    EXPECT_THAT(TakeTrace(), ElementsAre("BootstrapAction.Before", "BootstrapAction.After", "sender.SendMessageReceiveResponse"));
    ASSERT_EQ(sender.sent.size(), 1u);
    // Refers to an element of sender.sent, so it is used only up to the Answer below, which takes
    // the entry out.
    const auto& bootstrap = sender.sent[0];
    EXPECT_TRUE(bootstrap.responseType->Is<GameBootstrapResponse>());
    auto* command = dynamic_cast<Common::BootstrapCommand*>(bootstrap.message.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Resource(), "bootstrap");
    EXPECT_EQ(command->Method(), Quorvale::Networking::RequestMethod::Post);
    EXPECT_EQ(BodyOf<Common::BootstrapCommand>(bootstrap.message),
              R"({"platform":)" + std::to_string(Quorvale::ApplicationHelper::CurrentPlatformIndex()) + "}");

    // A second Bootstrap and an early Start are both refused, and the message names the state the
    // session is in.
    EXPECT_EQ(ErrorOf([&] { session->Bootstrap<GameBootstrapResponse>(); }),
              "Bootstrap should only be called from the Inactive state: Current: Bootstrap");
    EXPECT_EQ(ErrorOf([&] { session->Start<GameProfile>({"a"}); }),
              "Start should only be called from the StartReady state: Current: Bootstrap");

    // 4294967295 is the largest value that fits in 32 unsigned bits, so the upper limit itself has
    // to be accepted.
    sender.Answer(R"({"manifest":"4294967295","metadata":"rev-12"})");
    EXPECT_EQ(session->State(), State::StartReady);
    EXPECT_EQ(session->ManifestCrc(), 4294967295u);
    EXPECT_EQ(session->DataRevision(), "rev-12");

    session->Start<GameProfile>({"exp_a", "exp_b"});
    EXPECT_EQ(session->State(), State::Start);
    // Again one entry: the bootstrap message left the list when it was answered, and only the
    // start command is waiting.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(BodyOf<Common::StartCommand>(sender.sent[0].message), R"({"variants":["exp_a","exp_b"]})");
    EXPECT_EQ(dynamic_cast<Common::StartCommand&>(*sender.sent[0].message).Resource(), "start");
    TakeTrace();

    // The wallet belongs to the base profile and town to GameProfile; the cast below works because
    // Start was given that type.
    sender.Answer(R"({"wallet":{"balance":{"soft":50}},"currencyList":[],"town":"Fenn"})");
    EXPECT_EQ(session->State(), State::Started);
    auto profile = std::dynamic_pointer_cast<GameProfile>(session->BasePlayerProfile());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->town, "Fenn");
    EXPECT_EQ(profile->Wallet()->balance.Item("soft"), 50);
}

// A sender that answers inside the send call breaks the protocol: the answer meets the old state.
class EagerSender : public FakeSender {
public:
    // The base call has to come first, since it stores the message and operation that Answer then
    // completes. All of this happens before the session's send call returns.
    void SendMessageReceiveResponse(const std::shared_ptr<ISessionMessage>& message,
                                    const std::shared_ptr<SessionResponseOperation>& operation,
                                    const ResponseType& responseType) override {
        FakeSender::SendMessageReceiveResponse(message, operation, responseType);
        Answer(R"({"manifest":"1","metadata":"m"})");
    }
};

// A type of its own, because sessions are looked up by type and the fixture already holds a
// GameSession.
class EagerSession : public GameSession {};

TEST_F(BaseSessionTest, AnswersInTheWrongStateAreRefused) {
    EagerSender eager;
    auto eagerSession = manager->AcquireSession<EagerSession>(&eager);
    // The answer arrives while the state is still Inactive. The exception leaves through Bootstrap
    // before the state is set, so the session stays Inactive.
    EXPECT_EQ(ErrorOf([&] { eagerSession->Bootstrap<GameBootstrapResponse>(); }),
              "Bootstrap completed in an incorrect state: Inactive");
    EXPECT_EQ(eagerSession->State(), State::Inactive);
}

TEST_F(BaseSessionTest, FailedOrBrokenBootstrapLeavesTheStateWhereItIs) {
    RecordingErrorHandler errors;
    manager->SetCommandErrorHandler(&errors);

    session->Bootstrap<GameBootstrapResponse>();
    // A failed bootstrap neither advances the session nor sets it back to Inactive.
    EXPECT_FALSE(sender.Fail(503)) << "the session leaves the failure to the sender";
    EXPECT_EQ(session->State(), State::Bootstrap);

    struct Case {
        const char* name;
        const char* body;
    };
    // Each body breaks the checksum in another way: trailing letters, a sign, a value one above
    // the 32-bit maximum, and no value at all. Text that merely starts with a number is not
    // accepted.
    const Case cases[] = {
        {"not a number", R"({"manifest":"12abc","metadata":"r"})"},
        {"negative", R"({"manifest":"-1","metadata":"r"})"},
        {"beyond 32 bits", R"({"manifest":"4294967296","metadata":"r"})"},
        {"missing", R"({"metadata":"r"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session for each answer.
        session->Close();
        // The old session is past Inactive and would refuse a second Bootstrap, so it cannot be
        // used again.
        session = manager->AcquireSession<GameSession>(&sender);
        errors.messages.clear();
        BootstrapAnswered(c.body);
        EXPECT_EQ(session->State(), State::Bootstrap);
        // The checksum keeps its initial 0, so a rejected value leaves no trace of a partial read.
        EXPECT_EQ(session->ManifestCrc(), 0u);
        EXPECT_THAT(errors.messages,
                    ElementsAre("The bootstrap answer carries no data manifest checksum (an unsigned 32-bit number)."));
    }
    // The handler is a local object, so the manager must let go of it before the test returns.
    manager->SetCommandErrorHandler(nullptr);
}

TEST_F(BaseSessionTest, GameTimeIsReadOncePerFrame) {
    const std::int64_t first = manager->UtcTime();
    EXPECT_EQ(first, 1'700'000'000);
    // The clock now stands at 1,700,000,002,050 ms. An uncached read would already give
    // 1,700,000,002, but the value changes only after Step begins another frame.
    clock->Advance(std::chrono::milliseconds(1800));
    EXPECT_EQ(manager->UtcTime(), first) << "the same frame keeps its value";
    EXPECT_EQ(session->CurrentTime(), first);
    Step();
    EXPECT_EQ(manager->UtcTime(), 1'700'000'002);
}

TEST_F(BaseSessionTest, SessionCommandsCarryTheClientTimeAndTheirAnswersReachThem) {
    // Brings the session to StartReady; the trace is then cleared, as this test is about ordinary
    // commands.
    BootstrapAnswered();
    TakeTrace();
    auto command = session->CreateCommand<CollectCommand>();
    auto headers = command->Headers();
    ASSERT_EQ(headers.Count(), 1);
    // The client time is sent as whole seconds in text form: 1,700,000,000,250 ms becomes
    // 1700000000.
    EXPECT_EQ(headers.Item("X-Client-Time"), "1700000000");
    EXPECT_EQ(command->QueryParameters().Count(), 0);
    EXPECT_EQ(command->CommandMode(), Common::BaseSessionCommand::Mode::Normal);
    EXPECT_EQ(BodyOf<CollectCommand>(std::shared_ptr<ISessionMessage>(command)), R"({"junction":"j1"})")
        << "session, mode, time and framing stay out of the body";

    command->Send();
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_TRUE(sender.sent[0].responseType->Is<CoinsAnswer>());
    sender.Answer(R"({"balance":12})");

    // The same command object is sent three times in this test, and each send gets its own
    // outcome. An unclaimed failure makes Fail return false, a claimed one true.
    command->Send();
    EXPECT_FALSE(sender.Fail(409));
    command->claimFailures = true;
    command->Send();
    EXPECT_TRUE(sender.Fail(410));
    EXPECT_THAT(command->seen, ElementsAre("answer 12", "failed 409", "failed 410"));
}

TEST_F(BaseSessionTest, CommandErrorsAndDelaysGoToTheirSingleHandlers) {
    int recovered = 0;
    // With no handler set, the recovery runs before the call returns. A null recovery and a delay
    // without a handler are accepted and do nothing here.
    manager->HandleCommandError("game-start", 500, std::nullopt, "boom", [&] { ++recovered; });
    EXPECT_EQ(recovered, 1) << "without a handler the recovery runs at once";
    manager->HandleCommandError("game-start", 500, std::nullopt, "boom", nullptr);
    manager->HandleCommandDelay(3.5f);

    RecordingErrorHandler errors;
    manager->SetCommandErrorHandler(&errors);
    RecordingErrorHandler second;
    // A second handler is refused while one is set; it has to be cleared with null first, as done
    // further down.
    EXPECT_EQ(ErrorOf([&] { manager->SetCommandErrorHandler(&second); }), "Command error handler has already been set");
    manager->HandleCommandError("visit", 404, std::string("E12"), "not found", [&] { ++recovered; });
    EXPECT_THAT(errors.messages, ElementsAre("not found"));
    EXPECT_EQ(recovered, 1) << "the handler decides when the recovery runs";
    // Runs the stored recovery by hand: the count stays at 1 through the error call and reaches 2
    // only here.
    errors.recoveries.at(0)();
    EXPECT_EQ(recovered, 2);
    manager->SetCommandErrorHandler(nullptr);
    manager->SetCommandErrorHandler(&second);
    // Cleared again because second is a local object that ends with the test.
    manager->SetCommandErrorHandler(nullptr);

    RecordingDelayHandler delays;
    manager->SetDelayHandler(&delays);
    RecordingDelayHandler otherDelays;
    EXPECT_EQ(ErrorOf([&] { manager->SetDelayHandler(&otherDelays); }), "Command delay handler has already been set");
    manager->HandleCommandDelay(2.0f);
    EXPECT_THAT(delays.delays, ElementsAre(2.0f));
    manager->SetDelayHandler(nullptr);
}

TEST_F(BaseSessionTest, SessionIdentityComesFromTheStoreOrTheDevice) {
    using Quorvale::Utilities::PlayerPreferences;
    struct Case {
        const char* name;
        const char* stored;  // null: no key
        const char* identity;
        int deviceReads;
    };
    // The device is read unless the store holds a usable identity. An empty text counts as none,
    // and "../../etc/passwd" is refused because '.' and '/' are not among the allowed characters.
    const Case cases[] = {
        {"none stored", nullptr, "device-0001", 1},
        {"empty stored", "", "device-0001", 1},
        {"stored", "player_7", "player_7", 0},
        {"stored, not path-safe", "../../etc/passwd", "device-0001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->deviceReads = 0;
        // A null entry deletes the key, so what an earlier case stored cannot answer for this one.
        if (c.stored) PlayerPreferences::SetString("SessionIdentity", c.stored);
        else PlayerPreferences::DeleteKey("SessionIdentity");
        EXPECT_EQ(session->SessionIdentity(), c.identity);
        EXPECT_EQ(session->PlayerIdentity(), c.identity);
        // Two identities are asked for above, yet the device is read at most once: the first read
        // stores the value and the second finds it there.
        EXPECT_EQ(manager->deviceReads, c.deviceReads);
        EXPECT_EQ(SessionIdentityStorage::StoredSessionIdentity(), c.identity) << "the device identity is stored";
    }

    // Clears the store, so the manager has to turn to the device, whose identity now holds a space
    // and a slash. It is refused with an exception and nothing is stored.
    PlayerPreferences::DeleteKey("SessionIdentity");
    manager->deviceIdentity = "id with/slash";
    EXPECT_EQ(ErrorOf([&] { manager->SessionIdentity(); }),
              "The device identity cannot serve as a session identity: it must be made of letters, digits, '_' and '-' only.");
    EXPECT_FALSE(SessionIdentityStorage::HasStoredSessionIdentity());
}

TEST_F(BaseSessionTest, ClosingEndsAndUnregistersTheSession) {
    // Holds the session beyond Close, so its state can still be read. It also keeps the address
    // taken, which makes the later comparison with the new session meaningful.
    std::shared_ptr<GameSession> closed = session;
    closed->Close();
    EXPECT_EQ(closed->State(), State::Shutdown);
    // Close cuts the link to the manager, and the manager in turn no longer finds the session by
    // type or counts it as managed.
    EXPECT_EQ(closed->Manager(), nullptr);
    CommandSessionManager::StoredSession stored;
    EXPECT_FALSE(manager->TryGetSession<GameSession>(stored));
    EXPECT_FALSE(manager->IsPersistentManaged(closed.get()));
    session = manager->AcquireSession<GameSession>(&sender);
    EXPECT_NE(session, closed) << "a new session replaces the closed one";
    EXPECT_EQ(session->State(), State::Inactive);
}

}  // namespace
}  // namespace session_test

// Placed at global scope with qualified names; these reach the types because names in an unnamed
// namespace are visible in the namespace around it.
SYS_REGISTER_TYPE(session_test::GameBootstrapResponse)
SYS_REGISTER_TYPE(session_test::GameProfile)
SYS_REGISTER_TYPE(session_test::CoinsAnswer)
