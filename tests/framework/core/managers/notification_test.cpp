// The notification bus: exact-type dispatch, one handler per listener and type, and what changes
// made by handlers during a dispatch (and nested dispatches) do to that dispatch and the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/notifications/NotificationManager.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {
namespace {

using NotificationManagement::INotification;
using NotificationManagement::INotificationListener;
using NotificationManagement::NotificationManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Ping : INotification {
    int value = 0;
    explicit Ping(int v = 0) : value(v) {}
};
struct Pong : INotification {};
struct BasePing : INotification {};
struct DerivedPing : BasePing {};

struct Listener : INotificationListener {
    explicit Listener(std::string n) : name(std::move(n)) {}
    std::string name;
};

class BusTest : public ManagersTest {
public:
    void SetUp() override {
        ManagersTest::SetUp();
        bus = engine::SceneObject::Create("Bus")->AddComponent<NotificationManager>();
        for (const char* n : {"A", "B", "C", "D"}) listeners.push_back(std::make_unique<Listener>(n));
    }
    Listener* L(int i) { return listeners[static_cast<std::size_t>(i)].get(); }

    // Subscribes listener i to Ping with a handler that logs "<name><value>" and then runs the
    // scripted action of that listener once.
    void Subscribe(int i) {
        Listener* listener = L(i);
        bus->Listen<Ping>(listener, [this, listener, i](const Ping& ping) {
            calls.push_back(listener->name + std::to_string(ping.value));
            auto found = once.find(i);
            if (found != once.end()) {
                auto action = std::move(found->second);
                once.erase(found);
                action();
            }
        });
    }
    std::vector<std::string> Raise(int value) {
        calls.clear();
        bus->Trigger(Ping(value));
        return calls;
    }

    NotificationManager* bus = nullptr;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::string> calls;
    std::map<int, std::function<void()>> once;
};

// Each case: listeners 0..2 subscribed in order; the action runs once, inside the named
// listener's first call; then two raises.
struct DispatchCase {
    const char* name;
    int actor;
    std::function<void(BusTest&)> action;
    std::vector<std::string> first;
    std::vector<std::string> second;
};
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class BusDispatchTest : public BusTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(BusDispatchTest, ChangesDuringADispatch) {
    const DispatchCase& c = GetParam();
    for (int i = 0; i < 3; ++i) Subscribe(i);
    once[c.actor] = [this, &c] { c.action(*this); };
    EXPECT_THAT(Raise(1), ElementsAreArray(c.first)) << c.name;
    EXPECT_THAT(Raise(2), ElementsAreArray(c.second)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    BusCases, BusDispatchTest,
    ::testing::Values(
        DispatchCase{"nothing changes", 0, [](BusTest&) {}, {"A1", "B1", "C1"}, {"A2", "B2", "C2"}},
        // A new subscription gets the next message, not this one.
        DispatchCase{"subscribe another", 0, [](BusTest& t) { t.Subscribe(3); }, {"A1", "B1", "C1"},
                     {"A2", "B2", "C2", "D2"}},
        // A later listener unsubscribed before its turn is not called now nor afterwards.
        DispatchCase{"stop a later one", 0, [](BusTest& t) { t.bus->StopListener<Ping>(t.L(2)); }, {"A1", "B1"},
                     {"A2", "B2"}},
        // An earlier one already ran; it is gone for the next message.
        DispatchCase{"stop an earlier one", 2, [](BusTest& t) { t.bus->StopListener<Ping>(t.L(0)); },
                     {"A1", "B1", "C1"}, {"B2", "C2"}},
        DispatchCase{"stop itself", 1, [](BusTest& t) { t.bus->StopListener(t.L(1)); }, {"A1", "B1", "C1"},
                     {"A2", "C2"}},
        // Stop and subscribe again: neither handler now, the new one afterwards.
        DispatchCase{"stop and re-subscribe a later one", 0,
                     [](BusTest& t) {
                         t.bus->StopListener<Ping>(t.L(2));
                         t.Subscribe(2);
                     },
                     {"A1", "B1"}, {"A2", "B2", "C2"}},
        // A nested raise of the same type sees the subscription made in the outer dispatch first.
        DispatchCase{"subscribe then nested raise", 1,
                     [](BusTest& t) {
                         t.Subscribe(3);
                         t.bus->Trigger(Ping(9));
                     },
                     {"A1", "B1", "D9", "A9", "B9", "C9", "C1"}, {"A2", "B2", "C2", "D2"}},
        // A nested raise after a stop: the stopped listener is skipped by both dispatches.
        DispatchCase{"stop then nested raise", 0,
                     [](BusTest& t) {
                         t.bus->StopListener<Ping>(t.L(1));
                         t.bus->Trigger(Ping(9));
                     },
                     {"A1", "A9", "C9", "C1"}, {"A2", "C2"}},
        // The nested dispatch calls a listener that stopped and re-subscribed in the outer one
        // (its new handler); the outer dispatch skips it.
        DispatchCase{"re-subscribe then nested raise", 0,
                     [](BusTest& t) {
                         t.bus->StopListener<Ping>(t.L(2));
                         t.Subscribe(2);
                         t.bus->Trigger(Ping(9));
                     },
                     {"A1", "A9", "B9", "C9", "B1"}, {"A2", "B2", "C2"}},
        // Changes to another type take effect at once.
        DispatchCase{"other type at once", 0,
                     [](BusTest& t) {
                         t.bus->Listen<Pong>(t.L(3), [&t](const Pong&) { t.calls.push_back("pong"); });
                         t.bus->Trigger(Pong());
                     },
                     {"A1", "pong", "B1", "C1"}, {"A2", "B2", "C2"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Repeated messages to an unchanged set reuse what the first saw; a change still shows at once,
// and a stopped handler is released at once, not at the next message.
TEST_F(BusTest, RepeatedMessagesFollowEveryChangeAndReleaseStoppedHandlersAtOnce) {
    for (int i = 0; i < 3; ++i) Subscribe(i);
    EXPECT_THAT(Raise(1), ElementsAre("A1", "B1", "C1"));
    EXPECT_THAT(Raise(2), ElementsAre("A2", "B2", "C2"));
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    bus->Listen<Ping>(L(3), [this, captured](const Ping& ping) { calls.push_back("D" + std::to_string(ping.value)); });
    captured.reset();
    EXPECT_THAT(Raise(3), ElementsAre("A3", "B3", "C3", "D3"));
    EXPECT_THAT(Raise(4), ElementsAre("A4", "B4", "C4", "D4"));
    bus->StopListener<Ping>(L(3));
    EXPECT_TRUE(watch.expired()) << "the stopped handler outlived its subscription";
    bus->StopListener<Ping>(L(0));
    EXPECT_THAT(Raise(5), ElementsAre("B5", "C5"));
}

TEST_F(BusTest, DispatchIsByExactTypeOnly) {
    std::vector<std::string> got;
    bus->Listen<BasePing>(L(0), [&](const BasePing&) { got.push_back("base"); });
    bus->Listen<DerivedPing>(L(1), [&](const DerivedPing&) { got.push_back("derived"); });
    bus->Trigger(DerivedPing());
    bus->Trigger(Pong());  // nobody listens: nothing happens
    EXPECT_THAT(got, ElementsAre("derived"));
    bus->Trigger(BasePing());
    EXPECT_THAT(got, ElementsAre("derived", "base"));
}

TEST_F(BusTest, OneHandlerPerListenerAndTypeWhateverTheForm) {
    std::vector<std::string> got;
    bus->Listen<Ping>(L(0), [&](const Ping&) { got.push_back("first"); });
    auto second = [&] {
        bus->Listen<Ping>(L(0), [&](const Ping&) { got.push_back("second"); }, [](const Ping&) { return true; });
    };
    try {
        second();
        FAIL() << "no error";
    } catch (const sys::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The key 'Quorvale.testing.(anonymous namespace).Listener' already exists in this dictionary.");
    }
    // Also from inside a dispatch of that type (the first subscription is then pending).
    bus->Listen<Pong>(L(1), [&](const Pong&) {
        bus->Listen<Ping>(L(2), [&](const Ping&) { got.push_back("pending"); });
        EXPECT_THROW(bus->Listen<Ping>(L(2), [](const Ping&) {}), sys::ArgumentException);
    });
    bus->Trigger(Pong());
    bus->Trigger(Ping());
    EXPECT_THAT(got, ElementsAre("first", "pending"));
}

TEST_F(BusTest, PredicatesFilterAndTheTwoTypeFormCasts) {
    std::vector<int> got;
    bus->Listen<Ping>(L(0), [&](const Ping& p) { got.push_back(p.value); }, [](const Ping& p) { return p.value > 1; });
    bus->Trigger(Ping(1));
    bus->Trigger(Ping(2));
    EXPECT_THAT(got, ElementsAre(2));

    // Keyed by the action type; the predicate sees the message as its base.
    std::vector<std::string> derived;
    bus->Listen<DerivedPing, BasePing>(L(1), [&](const DerivedPing&) { derived.push_back("d"); },
                                       [](const BasePing&) { return true; });
    bus->Trigger(DerivedPing());
    EXPECT_THAT(derived, ElementsAre("d"));
    EXPECT_TRUE(bus->IsListening<DerivedPing>(L(1)));
    EXPECT_FALSE(bus->IsListening<BasePing>(L(1)));

    // A predicate type the message is not: the invalid-cast error reaches the raiser.
    bus->Listen<Pong, Ping>(L(2), [](const Pong&) {}, [](const Ping&) { return true; });
    EXPECT_THROW(bus->Trigger(Pong()), sys::InvalidCastException);
}

TEST_F(BusTest, AThrowingHandlerEndsTheDispatchAndChangesStillApply) {
    Subscribe(0);
    bus->Listen<Ping>(L(1), [this](const Ping&) {
        calls.push_back("thrower");
        bus->StopListener<Ping>(L(0));
        Subscribe(3);
        throw sys::InvalidOperationException("boom");
    });
    Subscribe(2);
    EXPECT_THROW(bus->Trigger(Ping(1)), sys::InvalidOperationException);
    EXPECT_THAT(calls, ElementsAre("A1", "thrower"));
    bus->StopListener<Ping>(L(1));
    // Removals apply first, so D takes the position A freed.
    EXPECT_THAT(Raise(2), ElementsAre("D2", "C2"));
}

TEST_F(BusTest, MapsExistOnlyWhileThereAreSubscriptions) {
    EXPECT_NO_THROW(bus->StopListener<Ping>(L(0)));  // not subscribed: nothing
    EXPECT_NO_THROW(bus->StopListener(L(0)));
    Subscribe(0);
    bus->Listen<Pong>(L(0), [](const Pong&) {});
    EXPECT_TRUE(bus->HasActionMap(typeid(Ping)));
    bus->StopListener<Ping>(L(0));
    EXPECT_FALSE(bus->HasActionMap(typeid(Ping)));
    EXPECT_TRUE(bus->HasListenerMap(L(0)));
    bus->StopListener(L(0));
    EXPECT_FALSE(bus->HasListenerMap(L(0)));
    EXPECT_FALSE(bus->HasActionMap(typeid(Pong)));
    EXPECT_FALSE(bus->IsListening<Ping>(L(0)));
    EXPECT_FALSE(bus->IsListening<Pong>(L(0)));
}

TEST_F(BusTest, TheLastListenerLeavingDuringItsDispatchDropsTheMapAtOnce) {
    bus->Listen<Ping>(L(0), [this](const Ping& p) {
        calls.push_back("old" + std::to_string(p.value));
        bus->StopListener<Ping>(L(0));
        EXPECT_FALSE(bus->HasActionMap(typeid(Ping)));
        // A new map meanwhile gets the later messages.
        bus->Listen<Ping>(L(1), [this](const Ping& q) { calls.push_back("new" + std::to_string(q.value)); });
    });
    EXPECT_THAT(Raise(1), ElementsAre("old1"));
    EXPECT_THAT(Raise(2), ElementsAre("new2"));
}

// Each message type's map is looked up once and kept: a type nobody listened to, a type whose
// last listener left, and one whose map was replaced must each reach the subscriptions of now.
TEST_F(BusTest, MessagesFollowTypesGainingAndLosingTheirSubscribers) {
    EXPECT_TRUE(Raise(1).empty());  // nobody listens yet
    Subscribe(0);
    EXPECT_THAT(Raise(2), ElementsAre("A2"));
    bus->StopListener(L(0));
    EXPECT_TRUE(Raise(3).empty());
    Subscribe(1);
    EXPECT_THAT(Raise(4), ElementsAre("B4"));
    // Another type coming and going leaves this one's subscribers as they are.
    bus->Listen<Pong>(L(2), [this](const Pong&) { calls.push_back("pong"); });
    bus->StopListener<Pong>(L(2));
    EXPECT_THAT(Raise(5), ElementsAre("B5"));
    calls.clear();
    bus->Trigger(Pong());
    EXPECT_TRUE(calls.empty());
    // Alternating types each find their own map.
    bus->Listen<Pong>(L(2), [this](const Pong&) { calls.push_back("pong"); });
    bus->Trigger(Pong());
    EXPECT_THAT(Raise(6), ElementsAre("B6"));
    bus->Trigger(Pong());
    EXPECT_THAT(calls, ElementsAre("B6", "pong"));
}

TEST_F(BusTest, NullListenersAreRefused) {
    for (auto call : std::vector<std::function<void()>>{
             [&] { bus->Listen<Ping>(nullptr, [](const Ping&) {}); },
             [&] { bus->StopListener<Ping>(nullptr); },
             [&] { bus->StopListener(nullptr); },
         }) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const sys::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "Specified notificationListener cannot be null");
        }
    }
}

TEST_F(BusTest, ListenersAreKeyedByIdentity) {
    Listener twin("A");
    Subscribe(0);
    bus->Listen<Ping>(&twin, [this](const Ping&) { calls.push_back("twin"); });
    EXPECT_THAT(Raise(1), ElementsAre("A1", "twin"));
}

}  // namespace
}  // namespace Quorvale::testing
