// Command sessions: a command is applied locally with its announcements before the sender sees
// it; the response operation reports answers and errors; the registry keeps one session per class.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/logging/PerformanceCounterHelper.hpp"
#include "tests/framework/session/session_test_support.hpp"

namespace session_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ActionNotification = CommandSessionManager::CommandSession::ActionNotification;
using Mode = ActionNotification::Mode;

// Sends commands through a TestSession backed by a FakeSender and checks the order of events by
// their trace lines. A sent command runs Process, which wraps its wallet change in InvokeAction,
// so the fixture's listener logs the coins before and after the change, and then the sender gets
// the message. The test acts as the server with sender.Answer or sender.Fail, which run the
// callbacks of the command's SessionResponseOperation. The command, listener, operations and
// sender write to one shared trace; TakeTrace returns and empties it, so each check covers what
// happened since the last one.
struct Wallet {
    int coins = 0;
};

// One action object serves both announcements. Its inherited mode is Before or After while
// listeners run and Invalid at rest.
class CoinsAction : public ActionNotification {
public:
    int amount = 0;
};

class AddCoinsCommand : public CommandSessionManager::CommandSession::RestCommand {
public:
    int amount = 0;
    // Not owned and null by default. NewCommand sets it before the command is sent, because
    // Process dereferences it.
    Wallet* wallet = nullptr;
    CoinsAction action;

    // The amount is copied into the action first, so the Before announcement already carries it.
    // The lambda may capture this because InvokeAction runs it before returning. With 0 coins and
    // an amount of 5, listeners see 0 coins, then the change is made, then they see 5.
    void Process() override {
        action.amount = amount;
        Session()->InvokeAction(action, [this] {
            Trace().push_back("change");
            wallet->coins += amount;
        });
    }
    std::string Resource() const override { return "add-coins"; }
    HeaderMap Headers() const override { return {}; }
    QueryParameterList QueryParameters() const override { return {}; }
    Quorvale::Networking::RequestMethod Method() const override { return Quorvale::Networking::RequestMethod::Post; }

    // The type name given here shows up in the performance counter's text, and amount is the sole
    // field registered; wallet and action stay local to the test.
    static void Describe(sys::TypeBuilder<AddCoinsCommand>& t) {
        t.Named("Tests.AddCoinsCommand", "Tests").Base<RestCommand>();
        t.Field("amount", &AddCoinsCommand::amount);
    }
};

class CommandCoinsAnswer : public ISessionMessageResponse {
public:
    int balance = 0;
    // The registered field name is the JSON key: the body {"balance":5} fills balance with 5.
    static void Describe(sys::TypeBuilder<CommandCoinsAnswer>& t) {
        t.Named("Tests.CommandCoinsAnswer", "Tests").Base<ISessionMessageResponse>();
        t.Field("balance", &CommandCoinsAnswer::balance);
    }
};

// Not a command: nothing runs locally.
class PingMessage : public ISessionMessage {};

// One object plays all three roles, which is why the fixture can cast its application-session
// pointer back to TestSession and send through it.
class TestSession : public CommandSessionManager::CommandSession,
                    public CommandSessionManager::IApplicationCommandSession,
                    public CommandSessionManager::ISessionAccessor {
public:
    // Unregisters the session under its ISessionAccessor side. A second call throws, because the
    // registry no longer has the entry.
    void Close() override { Manager()->UnregisterSession(static_cast<const ISessionAccessor&>(*this)); }

protected:
    CommandSession& CommandSessionOf() override { return *this; }
};

// Adds nothing; being a different class is enough to give it a registry entry of its own.
class OtherSession : public TestSession {};

struct CommandListener : Quorvale::NotificationManagement::INotificationListener {};

class CommandSessionTest : public SessionTest {
protected:
    // AcquireSession fills both pointers, and the check on the session comes before the tests use
    // it. The listener logs the wallet as it is at the moment of the announcement, which is what
    // proves that the change falls between Before and After.
    void SetUp() override {
        SessionTest::SetUp();
        manager->AcquireSession<TestSession>(&sender, session, accessor);
        ASSERT_NE(session, nullptr);
        manager->Listen<CoinsAction>(&listener, std::function<void(const CoinsAction&)>([this](const CoinsAction& a) {
            Trace().push_back(std::string("action.") + sys::EnumToString(a.mode) + " coins=" + std::to_string(wallet.coins));
        }));
    }
    // The listener is registered by address and its callback captures the fixture, so it is
    // removed while the manager and the fixture both still exist.
    void TearDown() override {
        manager->StopListener(&listener);
        SessionTest::TearDown();
    }
    std::shared_ptr<TestSession> Session() const { return std::dynamic_pointer_cast<TestSession>(session); }
    // CreateCommand also ties the command to the session, which Process relies on when it calls
    // Session()->InvokeAction. Amount and wallet have to be filled in before sending, because the
    // command runs inside the send call.
    std::shared_ptr<AddCoinsCommand> NewCommand(int amount) {
        auto command = session->CreateCommand<AddCoinsCommand>();
        command->amount = amount;
        command->wallet = &wallet;
        return command;
    }
    // Traces the response and the completion separately, so a test can see their order and notice
    // when one is missing. Error handlers are left to the test that needs them.
    std::shared_ptr<SessionResponseOperation> TracedOperation() {
        auto operation = std::make_shared<SessionResponseOperation>();
        operation->responseAction.Subscribe([](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& t,
                                               const std::shared_ptr<ISessionMessageResponse>& answer) {
            // A missing answer or one of another type gives null here and is traced as
            // "balance=none".
            auto coins = std::dynamic_pointer_cast<CommandCoinsAnswer>(answer);
            Trace().push_back("response " + std::to_string(t->StatusCodeValue()) + " balance=" +
                              (coins ? std::to_string(coins->balance) : std::string("none")));
        });
        operation->completeAction.Subscribe([](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& t) {
            Trace().push_back("complete " + std::to_string(t->StatusCodeValue()));
        });
        return operation;
    }

    Wallet wallet;
    CommandListener listener;
    std::shared_ptr<CommandSessionManager::IApplicationCommandSession> session;
    std::shared_ptr<CommandSessionManager::ISessionAccessor> accessor;
};

TEST_F(CommandSessionTest, CommandRunsLocallyThenReachesTheSenderThenItsAnswerArrives) {
    std::vector<std::string> counters;
    // A static hook that captures the local vector by reference, so the test clears it again
    // before the vector goes out of scope.
    Quorvale::PerformanceCounterHelper::onLog = [&](const std::string& text) { counters.push_back(text); };

    auto command = NewCommand(5);
    EXPECT_EQ(command->Session(), Session());
    auto operation = TracedOperation();
    // The local change, both announcements and the hand-over to the sender happen inside this
    // call; the trace is read right after it.
    Session()->SendMessageReceiveResponse<CommandCoinsAnswer>(command, operation);

    EXPECT_THAT(TakeTrace(), ElementsAre("action.Before coins=0", "change", "action.After coins=5",
                                         "sender.SendMessageReceiveResponse"));
    // The action belongs to the command and can be used again, so InvokeAction resets its mode
    // when it is done.
    EXPECT_EQ(command->action.mode, Mode::Invalid);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].message, command);
    // The expected answer type travels with the message, which lets the sender turn the JSON body
    // into the right class.
    EXPECT_TRUE(sender.sent[0].responseType->Is<CommandCoinsAnswer>());
    EXPECT_TRUE(counters.empty()) << "the counter runs until the answer";

    sender.Answer(R"({"balance":5})");
    // The response handler runs before completion, so code waiting for completion can count on the
    // answer having been handled.
    EXPECT_THAT(TakeTrace(), ElementsAre("response 200 balance=5", "complete 200"));
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_THAT(counters[0], HasSubstr("SessionCommand(Tests.AddCoinsCommand)"));
    Quorvale::PerformanceCounterHelper::onLog = nullptr;
}

TEST_F(CommandSessionTest, EverySendFormHandsTheMessageOnInTheSameForm) {
    struct Case {
        const char* name;
        std::function<void(TestSession&, std::shared_ptr<ISessionMessage>)> send;
        const char* form;
    };
    // Each case pairs a send overload with the trace text the sender writes for it, so a message
    // forwarded through the wrong overload shows up by name.
    const Case cases[] = {
        {"plain", [](TestSession& s, auto m) { s.SendMessage(m); }, "SendMessage"},
        {"operation", [](TestSession& s, auto m) { s.SendMessage(m, std::make_shared<SessionResponseOperation>()); },
         "SendMessage+operation"},
        {"answer", [](TestSession& s, auto m) { s.SendMessageReceiveResponse<CommandCoinsAnswer>(m, std::make_shared<SessionResponseOperation>()); },
         "SendMessageReceiveResponse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each round from zero, so the same expected coins, 0 before and 2 after, hold for
        // all forms.
        wallet.coins = 0;
        c.send(*Session(), NewCommand(2));
        EXPECT_THAT(TakeTrace(), ElementsAre("action.Before coins=0", "change", "action.After coins=2",
                                             std::string("sender.") + c.form));
        // A message that is not a command is passed on untouched.
        c.send(*Session(), std::make_shared<PingMessage>());
        // A lone sender entry: no announcement and no wallet change came before it.
        EXPECT_THAT(TakeTrace(), ElementsAre(std::string("sender.") + c.form));
    }
}

TEST_F(CommandSessionTest, InvokeActionWithoutChangeAnnouncesBeforeAndAfter) {
    CoinsAction action;
    // A null change is allowed and skipped, while listeners still get both announcements.
    Session()->InvokeAction(action, nullptr);
    EXPECT_THAT(TakeTrace(), ElementsAre("action.Before coins=0", "action.After coins=0"));
    EXPECT_EQ(action.mode, Mode::Invalid);

    // A failing change leaves the reusable action Invalid too, and the error reaches the caller.
    EXPECT_THROW(Session()->InvokeAction(action, [] { throw sys::InvalidOperationException("broken"); }),
                 sys::InvalidOperationException);
    // The change threw, so After is not announced: listeners hear it only for a change that went
    // through.
    EXPECT_THAT(TakeTrace(), ElementsAre("action.Before coins=0"));
    EXPECT_EQ(action.mode, Mode::Invalid);
}

TEST_F(CommandSessionTest, ErrorHandlersDecideWhetherTheSenderReportsTheFailure) {
    struct Case {
        const char* name;
        std::vector<bool> answers;
        bool handled;
    };
    // The value returned by the last handler counts. {true, false} ends as unhandled although the
    // first handler claimed the failure, and {false, true} ends as handled.
    const Case cases[] = {
        {"no handler", {}, false},
        {"one handler claims it", {true}, true},
        {"the last handler decides", {true, false}, false},
        {"the last handler claims it", {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto operation = TracedOperation();
        for (bool answer : c.answers) {
            operation->errorHandler.Subscribe([answer](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& t) {
                Trace().push_back("error " + std::to_string(t->StatusCodeValue()) + " " + t->ErrorCode().value_or("-"));
                return answer;
            });
        }
        Session()->SendMessage(NewCommand(1), operation);
        // Throws away the lines of the local run, so that the count below covers the failure
        // alone.
        TakeTrace();
        EXPECT_EQ(sender.Fail(404, "E7"), c.handled);
        // One line per handler means that each one ran, even after an earlier one claimed the
        // failure. It also means that neither the response nor the completion callback fired,
        // since TracedOperation would have traced them.
        EXPECT_EQ(TakeTrace().size(), c.answers.size());
    }
    // Two of the four cases end unclaimed: the one without handlers and {true, false}.
    EXPECT_EQ(sender.unhandledErrors, 2);
}

TEST_F(CommandSessionTest, ResponseWithoutResponseHandlerStillCompletes) {
    auto operation = std::make_shared<SessionResponseOperation>();
    int completions = 0;
    // The returned id is the key for unsubscribing later.
    auto id = operation->completeAction.Subscribe(
        [&](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>&) { ++completions; });
    Session()->SendMessageReceiveResponse<CommandCoinsAnswer>(NewCommand(1), operation);
    sender.Answer(R"({"balance":1})");
    EXPECT_EQ(completions, 1);

    // Unsubscribed handlers are not called.
    EXPECT_TRUE(operation->completeAction.Unsubscribe(id));
    // The operation is used a second time, now without a completion handler, so the count has to
    // stay at 1.
    Session()->SendMessage(NewCommand(1), operation);
    sender.Answer();
    EXPECT_EQ(completions, 1);
}

TEST_F(CommandSessionTest, RegistryKeepsOneSessionPerClass) {
    FakeSender second;
    std::shared_ptr<CommandSessionManager::IApplicationCommandSession> again;
    std::shared_ptr<CommandSessionManager::ISessionAccessor> againAccessor;
    // The class is already registered, so the stored session comes back and the new sender is
    // ignored.
    manager->AcquireSession<TestSession>(&second, again, againAccessor);
    EXPECT_EQ(again, session);
    EXPECT_EQ(againAccessor, accessor);
    EXPECT_EQ(Session()->Sender(), &sender) << "the first sender stays";
    EXPECT_TRUE(manager->IsPersistentManaged(Session().get()));

    std::shared_ptr<CommandSessionManager::IApplicationCommandSession> found;
    std::shared_ptr<CommandSessionManager::ISessionAccessor> foundAccessor;
    EXPECT_TRUE(manager->GetSession<TestSession>(found, foundAccessor));
    EXPECT_EQ(found, session);
    EXPECT_FALSE(manager->GetSession<OtherSession>(found, foundAccessor));
    // A failed lookup clears its output: found held the TestSession from the lookup before.
    EXPECT_EQ(found, nullptr);

    // The one-result form keeps its own entry.
    auto other = manager->AcquireSession<OtherSession>(&second);
    ASSERT_NE(other, nullptr);
    // The same rule holds for this form: the second call gets the stored session, which keeps the
    // sender of the first call.
    EXPECT_EQ(manager->AcquireSession<OtherSession>(&sender), other);
    EXPECT_EQ(other->Sender(), &second);
    CommandSessionManager::StoredSession stored;
    ASSERT_TRUE(manager->TryGetSession<OtherSession>(stored));
    EXPECT_EQ(stored.commandSession, other);

    // Removes the registry entry while the fixture's own pointer keeps the object alive, so Close
    // can be called on it once more below.
    Session()->Close();
    EXPECT_FALSE(manager->GetSession<TestSession>(found, foundAccessor));
    try {
        Session()->Close();
        FAIL() << "a second unregistration must fail";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot unregister session - not registered");
    }
}

TEST_F(CommandSessionTest, NullSenderIsRefused) {
    std::shared_ptr<CommandSessionManager::IApplicationCommandSession> none;
    std::shared_ptr<CommandSessionManager::ISessionAccessor> noneAccessor;
    try {
        manager->AcquireSession<OtherSession>(nullptr, none, noneAccessor);
        FAIL() << "a null sender must fail";
    } catch (const sys::NullReferenceException& e) {
        EXPECT_STREQ(e.what(),
                     "Session sender cannot be null, otherwise the session will not be able to talk to the outside world.");
    }
    // The form that returns the session refuses a null sender as well.
    EXPECT_THROW(manager->AcquireSession<OtherSession>(nullptr), sys::NullReferenceException);
}

}  // namespace
}  // namespace session_test
