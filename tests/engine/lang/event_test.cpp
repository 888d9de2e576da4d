/*
 * Exercises sys::Event and sys::Delegate: free functions, bound methods and lambdas are
 * subscribed, and Raise calls them in order with its argument. The fixture gives each test a new
 * event and a log, to which the handlers append their name and the argument, so a test can compare
 * the exact sequence of calls. Handlers are removed by subscription id or by an equal delegate.
 * The later tests change the list during a raise, throw from a handler, and subscribe from several
 * threads at once.
 */
#include "engine/lang/event.hpp"

#include <gtest/gtest.h>

#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A free function has no object through which to reach the log, so the fixture points this at its
// own log while a test runs.
std::vector<std::string>* gLog = nullptr;
void FreeHandler(int v) { gLog->push_back("free" + std::to_string(v)); }
void OtherFreeHandler(int v) { gLog->push_back("other" + std::to_string(v)); }

// The name tells objects apart in the log and the suffix tells methods apart. Handlers are bound
// to a listener's address, so it must stay in place as long as the event may call it.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "-other" + std::to_string(v)); }
    void OnConst(int v) const { log->push_back(name + "-const" + std::to_string(v)); }
};

struct Base {
    virtual ~Base() = default;
    virtual void Handle(int) = 0;
};
// Listed ahead of Base in Derived, so the Base part usually does not start at the address of the
// whole object.
struct Padding {
    virtual ~Padding() = default;
    int pad = 0;
};
struct Derived : Padding, Base {
    int calls = 0;
    void Handle(int) override { ++calls; }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    sys::Event<int> event;
};

}  // namespace

TEST_F(EventTest, RaiseCallsHandlersInSubscriptionOrderOncePerSubscription) {
    Listener a{"a", &log};
    event.Subscribe(&FreeHandler);
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe([this](int v) { log.push_back("lambda" + std::to_string(v)); });
    event.Subscribe(&FreeHandler);  // twice: called twice
    event.Subscribe(&a, &Listener::OnConst);
    EXPECT_EQ(event.Count(), 5u);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"free1", "a1", "lambda1", "free1", "a-const1"}));
    event.Clear();
    EXPECT_EQ(event.Count(), 0u);
    event.Raise(2);
    // Still the five entries of the first raise, so the cleared event called nothing.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(event.Subscribe(sys::Delegate<void(int)>()), 0u);  // an empty handler adds nothing
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, TheSameHandlerIsRemovedByAnEqualDelegate) {
    Listener a{"a", &log}, b{"b", &log};
    auto lambda = [this](int v) { log.push_back("lambda" + std::to_string(v)); };
    // A lambda has no comparison of its own, so equality has to come from the delegate: copies of
    // kept are equal to it, a second delegate built from the lambda is not.
    sys::Delegate<void(int)> kept(lambda);
    event.Subscribe(&FreeHandler);
    event.Subscribe(&OtherFreeHandler);
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    event.Subscribe(kept);

    // Not equal: another function, another object, another method, a new delegate of the same lambda.
    EXPECT_FALSE(event.Unsubscribe(sys::Delegate<void(int)>(lambda)));
    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnConst));
    EXPECT_EQ(event.Count(), 6u);

    EXPECT_TRUE(event.Unsubscribe(&FreeHandler));
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_TRUE(event.Unsubscribe(kept));  // a copy of the subscribed delegate
    EXPECT_FALSE(event.Unsubscribe(&FreeHandler));
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"other3", "b3", "a-other3"}));
}

TEST_F(EventTest, RemovingByHandlerTakesTheMostRecentSubscription) {
    Listener a{"a", &log};
    auto first = event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&FreeHandler);
    event.Subscribe(&a, &Listener::OnValue);
    // The first and third subscriptions are equal. Removing the third leaves a4 ahead of free4;
    // removing the first would turn that order round.
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    event.Raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a4", "free4"}));
    // The id still works, which shows that the removal by handler took the other subscription.
    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));  // an id removes only once
    EXPECT_FALSE(event.Unsubscribe(sys::SubscriptionId{0}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Delegate, MethodsCompareByTheWholeObjectWhicheverBaseBindsThem) {
    Derived d;
    sys::Delegate<void(int)> viaBase(static_cast<Base*>(&d), &Base::Handle);
    sys::Delegate<void(int)> again(static_cast<Base*>(&d), &Base::Handle);
    EXPECT_TRUE(viaBase == again);
    Derived other;
    EXPECT_FALSE(viaBase == sys::Delegate<void(int)>(static_cast<Base*>(&other), &Base::Handle));
    viaBase(1);
    EXPECT_EQ(d.calls, 1);  // virtual dispatch

    sys::Delegate<void(int)> empty;
    EXPECT_FALSE(empty);
    // An empty delegate may exist and fails only when called, whereas a null object is refused as
    // soon as the delegate is made.
    EXPECT_THROW(empty(1), sys::NullReferenceException);
    EXPECT_THROW(sys::Delegate<void(int)>(static_cast<Base*>(nullptr), &Base::Handle), sys::ArgumentNullException);

    sys::Delegate<int(int)> twice = [](int v) { return 2 * v; };
    EXPECT_EQ(twice(21), 42);
    sys::Delegate<int(int)> copy = twice;
    EXPECT_TRUE(copy == twice);
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    // Runtime semantics: a raise walks the list it started with. A handler added during the raise
    // waits for the next raise; a later handler removed during the raise is still called by it.
    Listener late{"late", &log};
    // Declared ahead of the first handler, which captures it by reference, because the id is known
    // only after the second Subscribe.
    sys::SubscriptionId lateId = 0;
    bool changed = false;
    event.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        // Without this check the second raise would subscribe FreeHandler once more.
        if (changed) return;
        changed = true;
        event.Subscribe(&FreeHandler);
        event.Unsubscribe(lateId);
    });
    lateId = event.Subscribe(&late, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "late1"}));
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "free2"}));
}

TEST_F(EventTest, AHandlerMayRemoveItselfAndRaiseAgainInside) {
    // Captured by reference and assigned when Subscribe returns, so the handler reads the real id
    // by the time it is called.
    sys::SubscriptionId self = 0;
    int depth = 0;
    self = event.Subscribe([&](int v) {
        log.push_back("once" + std::to_string(v));
        event.Unsubscribe(self);
        // Only the first call raises again, so a handler that failed to remove itself would give a
        // wrong log and not an endless recursion.
        if (depth++ == 0) event.Raise(v + 10);  // the nested raise sees the list without it
    });
    event.Subscribe(&FreeHandler);
    event.Raise(1);
    // The nested raise runs to its end inside the first handler, so free11 comes before the free1
    // that the outer raise still has to deliver.
    EXPECT_EQ(log, (std::vector<std::string>{"once1", "free11", "free1"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, AnExceptionFromAHandlerReachesTheRaiserAndStopsThatRaise) {
    event.Subscribe(&FreeHandler);
    event.Subscribe([](int) { throw std::runtime_error("handler failed"); });
    event.Subscribe(&OtherFreeHandler);
    EXPECT_THROW(event.Raise(5), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"free5"}));
    EXPECT_EQ(event.Count(), 3u);  // the subscriptions are unaffected
}

TEST(EventThreads, ConcurrentSubscribeAndUnsubscribeLoseNoChange) {
    // Each thread adds its handlers, removes every second one again by id and every fourth by
    // handler; the compare-and-swap loop must neither lose nor duplicate a change.
    constexpr int kThreads = 8;
    // A multiple of 8, so the divisions in the expected counts below leave no remainder.
    constexpr int kPerThread = 160;
    sys::Event<int> event;
    std::vector<Listener> listeners;
    std::vector<std::string> sink;
    // The list is complete before a thread starts: the threads take addresses of its elements,
    // which growth could move.
    for (int t = 0; t < kThreads; ++t) listeners.push_back(Listener{"t" + std::to_string(t), &sink});
    std::atomic<int> calls{0};
    std::latch start(kThreads + 2);  // the changers, the raiser and this thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            std::vector<sys::SubscriptionId> ids;
            for (int i = 0; i < kPerThread; ++i) {
                ids.push_back(event.Subscribe([&calls](int) { calls.fetch_add(1); }));
                if (i % 4 == 0) event.Subscribe(&listeners[static_cast<std::size_t>(t)], &Listener::OnOther);
            }
            for (int i = 0; i < kPerThread; i += 2) ASSERT_TRUE(event.Unsubscribe(ids[static_cast<std::size_t>(i)]));
            for (int i = 0; i < kPerThread; i += 8) {
                // A thread's method subscriptions are all equal, so each call removes one of them:
                // 20 of the 40 it added.
                ASSERT_TRUE(event.Unsubscribe(&listeners[static_cast<std::size_t>(t)], &Listener::OnOther));
            }
        });
    }
    // Raises while the others change the list work on consistent snapshots.
    std::thread raiser([&] {
        start.arrive_and_wait();
        // No other thread raises during this phase, so the plain vector behind the listeners has a
        // single writer.
        for (int i = 0; i < 50; ++i) event.Raise(0);
    });
    start.arrive_and_wait();
    for (auto& th : threads) th.join();
    raiser.join();
    // Of 8 * 160 lambdas half remain, 640; of the methods 8 * (40 - 20) remain, 160.
    const std::size_t lambdas = kThreads * kPerThread / 2;
    const std::size_t methods = kThreads * (kPerThread / 4 - kPerThread / 8);
    EXPECT_EQ(event.Count(), lambdas + methods);
    // How many calls the raiser caused depends on timing, so both tallies start again before the
    // one raise that is counted.
    calls = 0;
    sink.clear();
    event.Raise(1);
    EXPECT_EQ(static_cast<std::size_t>(calls.load()), lambdas);
    EXPECT_EQ(sink.size(), methods);
}
