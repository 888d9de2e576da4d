// State machines: requests apply at the next Update with exit, enter and change callbacks in that
// order; frame counting and time in state; the class machine's final states, successors and
// disposal; notification states end their subscriptions when left.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time/clock.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/enum.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/statemachines/BaseNotificationState.hpp"
#include "framework/core/statemachines/ClassStateMachine.hpp"
#include "framework/core/statemachines/EnumStateMachine.hpp"

namespace TimeTest {
// Idle is the zero value, so it equals a value-initialised Phase. The disposal check further down
// depends on that when it expects Idle after Dispose.
enum class Phase { Idle = 0, Loading = 1, Running = 2, Done = 3 };
}
// Stands at global scope with the qualified enum name. The expected traces rely on EnumToString
// giving the bare names listed here, such as "Idle".
SYS_ENUM(TimeTest::Phase, "TimeTest.Phase", Idle, Loading, Running, Done)

using namespace Quorvale;
using namespace Quorvale::StateManagement;
using TimeTest::Phase;
using namespace std::chrono_literals;

namespace {

// One log shared by the machines, the states and the callbacks, so a single comparison checks the
// order between them. It outlives each test, which is why SetUp clears it; tests clear it again to
// drop the entries made while a machine was being created.
std::vector<std::string> trace;

std::string Name(Phase p) { return sys::EnumToString(p); }

// Records the machine's own steps next to the events.
class TracingMachine : public EnumStateMachine<Phase> {
protected:
    // Calls the base first and then records which state the machine still reports as current. On a
    // change from Idle to Running the entry reads "enter Running (current Idle)", which pins down
    // that the current state is replaced after EnterState has returned.
    void EnterState(const Phase& state) override {
        EnumStateMachine<Phase>::EnterState(state);
        trace.push_back("enter " + Name(state) + " (current " + Name(currentState()) + ")");
    }
    // Recorded after the base call as well, so the entry shows that the state being left is still
    // current once its exit step is done.
    void ExitState(const Phase& state) override {
        EnumStateMachine<Phase>::ExitState(state);
        trace.push_back("exit " + Name(state) + " (current " + Name(currentState()) + ")");
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }

    // Create already enters the initial state, so the trace holds one enter entry when this
    // returns. The update subscription is added afterwards and reports the Update calls made by
    // the test.
    std::shared_ptr<TracingMachine> MakeTracing(Phase initial) {
        auto machine = BaseStateMachine<Phase>::Create<TracingMachine>(
            {"Owner"}, initial,
            [](Phase from, Phase to) { trace.push_back("changed " + Name(from) + "->" + Name(to)); });
        machine->onUpdate.Subscribe([](Phase p) { trace.push_back("update " + Name(p)); });
        return machine;
    }

    // Must stay above the scope member: members are initialised in declaration order, and the
    // scope takes this clock. Destruction runs the other way, so the scope ends before the fixture
    // lets go of the clock.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::ScopedClock scope{clock};
};

TEST_F(StateMachineTest, RequestAppliesAtTheNextUpdateWithCallbacksInOrder) {
    auto machine = MakeTracing(Phase::Idle);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter Idle (current Idle)"}));  // no change event for the initial state
    trace.clear();

    machine->RequestState(Phase::Loading);
    machine->RequestState(Phase::Running);  // the last request wins
    EXPECT_TRUE(machine->hasPendingState());
    EXPECT_EQ(machine->currentState(), Phase::Idle);
    // Update returns the state that is current after the pending request has been applied, so the
    // caller sees Running in the same call.
    EXPECT_EQ(machine->Update(), Phase::Running);
    // Loading appears nowhere in the trace: the overwritten request was neither entered nor left.
    // The update event comes last and already carries the new state.
    EXPECT_EQ(trace, (std::vector<std::string>{"exit Idle (current Idle)", "enter Running (current Idle)",
                                               "changed Idle->Running", "update Running"}));
    EXPECT_FALSE(machine->hasPendingState());

    trace.clear();
    EXPECT_EQ(machine->Update(), Phase::Running);  // a frame without a change still raises onUpdate
    EXPECT_EQ(trace, (std::vector<std::string>{"update Running"}));
}

TEST_F(StateMachineTest, FramesAndTimeInState) {
    auto machine = MakeTracing(Phase::Idle);
    EXPECT_EQ(machine->numFramesInState(), 0);
    clock->Advance(2s);
    // No Update has run since the clock moved, so the time in state comes from the clock and not
    // from counted frames.
    EXPECT_EQ(machine->timeCurrentInState(), sys::TimeSpan::FromSeconds(2));
    machine->Update();
    machine->Update();
    EXPECT_EQ(machine->numFramesInState(), 2);

    // Requesting the current state re-enters it and starts counting again.
    trace.clear();
    // A request for the current state is not filtered out as a duplicate; it goes through the full
    // exit, enter and change sequence.
    machine->RequestState(Phase::Idle);
    machine->Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"exit Idle (current Idle)", "enter Idle (current Idle)",
                                               "changed Idle->Idle", "update Idle"}));
    // The Update that applies a request does not count as a frame in the new state. The count is 0
    // after it and 1 after the following Update.
    EXPECT_EQ(machine->numFramesInState(), 0);
    EXPECT_EQ(machine->timeCurrentInState(), sys::TimeSpan::Zero());
    machine->Update();
    EXPECT_EQ(machine->numFramesInState(), 1);
}

// The name given in Describe is what the machine is expected to report as its log category when it
// is created from an Owner object.
struct Owner : IDebugLogType {
    static void Describe(sys::TypeBuilder<Owner>& t) { t.Named("TimeTest.Owner", "Tests").Base<IDebugLogType>(); }
};

TEST_F(StateMachineTest, CreateFormsKeepTheOwnersCategories) {
    auto byList = EnumStateMachine<Phase>::Create(std::vector<std::string>{"A", "B"}, Phase::Loading);
    auto byName = EnumStateMachine<Phase>::Create(std::string("Quorvale.Owner"), Phase::Idle);
    (void)sys::TypeOf<Owner>();  // registered, as every class that logs under its own type is
    Owner owner;
    // Captured by reference in the change callback, so it has to outlive every Update of byObject.
    int changes = 0;
    auto byObject = EnumStateMachine<Phase>::Create(owner, Phase::Idle, [&](Phase, Phase) { ++changes; });
    EXPECT_EQ(byList->OwnerLogCategories(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(byList->currentState(), Phase::Loading);
    EXPECT_EQ(byName->OwnerLogCategories(), (std::vector<std::string>{"Quorvale.Owner"}));
    EXPECT_EQ(byObject->OwnerLogCategories(), (std::vector<std::string>{"TimeTest.Owner"}));
    byObject->RequestState(Phase::Done);
    byObject->Update();
    // One change, from Idle to Done. Entering the initial state did not call the change callback,
    // otherwise this would be 2.
    EXPECT_EQ(changes, 1);

    std::vector<Phase> drawn;
    byList->onRenderGui.Subscribe([&](Phase p) { drawn.push_back(p); });
    // Raises onRenderGui with the current state. It runs before the request for Done, so Loading
    // is the one value drawn.
    byList->RenderGui();
    byList->RequestState(Phase::Done);
    byList->Dispose();
    // The request for Done was still waiting when Dispose ran and is not applied: the machine ends
    // at Idle, neither at Loading nor at Done.
    EXPECT_EQ(byList->currentState(), Phase::Idle);  // back to the zero value
    EXPECT_EQ(drawn, (std::vector<Phase>{Phase::Loading}));
}

// ---- class states ----

class TracedState : public BaseState {
public:
    TracedState(std::string name, bool final = false) : name_(std::move(name)), final_(final) {}
    bool isFinal() const override { return final_; }
    void Enter() override {
        BaseState::Enter();
        trace.push_back("enter " + name_);
    }
    // Hands out the successor once. The exchange leaves next empty, so later calls return null,
    // which the machine takes as staying in this state.
    std::shared_ptr<IState> Update() override {
        trace.push_back("update " + name_);
        return std::exchange(next, nullptr);
    }
    void RenderGui() override { trace.push_back("gui " + name_); }
    void Exit() override { trace.push_back("exit " + name_); }
    void Dispose() override { trace.push_back("dispose " + name_); }

    std::shared_ptr<IState> next;  // returned once by Update
    const std::string& name() const { return name_; }

private:
    std::string name_;
    bool final_;
};

// Gives "null" both for an empty pointer and for a state of another class, because the cast yields
// null in either case.
std::string NameOf(const std::shared_ptr<IState>& s) {
    auto* t = dynamic_cast<TracedState*>(s.get());
    return t ? t->name() : "null";
}

// Creating the machine enters the initial state without a change entry, so the trace starts with
// just "enter" and that state's name.
std::shared_ptr<ClassStateMachine> MakeClassMachine(std::shared_ptr<IState> initial) {
    return ClassStateMachine::Create(std::string("Owner"), std::move(initial),
                                     [](std::shared_ptr<IState> from, std::shared_ptr<IState> to) {
                                         trace.push_back("changed " + NameOf(from) + "->" + NameOf(to));
                                     });
}

TEST_F(StateMachineTest, ClassStatesAreExitedDisposedAndEnteredInOrder) {
    auto a = std::make_shared<TracedState>("a");
    auto b = std::make_shared<TracedState>("b");
    auto machine = MakeClassMachine(a);
    machine->RequestState(b);
    machine->Update();
    // The old state is left and disposed before the new one is entered, and the change is reported
    // once both are done. The new state's Update then runs within the same machine Update.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "exit a", "dispose a", "enter b", "changed a->b",
                                               "update b"}));
    EXPECT_EQ(machine->currentState(), b);
}

TEST_F(StateMachineTest, ASuccessorBecomesCurrentOneUpdateLater) {
    auto a = std::make_shared<TracedState>("a");
    auto b = std::make_shared<TracedState>("b");
    a->next = b;
    auto machine = MakeClassMachine(a);
    trace.clear();
    // The state returned by a's Update is stored as a pending request and not applied on the spot,
    // so this call still returns a. The next Update performs the switch and updates b.
    EXPECT_EQ(machine->Update(), a);
    EXPECT_TRUE(machine->hasPendingState());
    EXPECT_EQ(machine->Update(), b);
    EXPECT_EQ(trace, (std::vector<std::string>{"update a", "exit a", "dispose a", "enter b", "changed a->b",
                                               "update b"}));
}

TEST_F(StateMachineTest, AFinalStateCannotBeDisplaced) {
    auto end = std::make_shared<TracedState>("end", true);
    auto loop = std::make_shared<TracedState>("loop");
    // The first Update of end hands loop to the machine, which drops it; next is empty from then
    // on, so the second returns null.
    end->next = loop;  // its own successor is ignored too
    auto machine = MakeClassMachine(end);
    machine->Update();
    machine->RequestState(std::make_shared<TracedState>("other"));
    machine->Update();
    EXPECT_EQ(machine->currentState(), end);
    // The request for "other" is discarded when it is made or at the Update, not kept waiting
    // behind the final state.
    EXPECT_FALSE(machine->hasPendingState());
    EXPECT_EQ(trace, (std::vector<std::string>{"enter end", "update end", "update end"}));  // nothing else touched
}

TEST_F(StateMachineTest, AFinalPendingStateWinsAndReplacedRequestsAreDisposed) {
    auto machine = MakeClassMachine(std::make_shared<TracedState>("a"));
    trace.clear();
    machine->RequestState(std::make_shared<TracedState>("first"));
    // Finality also protects a request that has not been applied yet. Before "end" arrives a later
    // request replaces the earlier one; after it, "late" is turned away although "a" is still the
    // current state.
    machine->RequestState(std::make_shared<TracedState>("end", true));  // replaces and disposes "first"
    machine->RequestState(std::make_shared<TracedState>("late"));       // ignored, never touched
    machine->Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"dispose first", "exit a", "dispose a", "enter end", "changed a->end",
                                               "update end"}));
}

TEST_F(StateMachineTest, DisposingTheClassMachine) {
    auto machine = MakeClassMachine(std::make_shared<TracedState>("a"));
    machine->RenderGui();
    machine->RequestState(std::make_shared<TracedState>("b"));
    // Drops the enter and gui entries, so the comparison below shows what Dispose alone does.
    trace.clear();
    machine->Dispose();
    // The machine disposes the waiting state as well as the current one, current first. A
    // requested state is thus released even if it was never entered.
    EXPECT_EQ(trace, (std::vector<std::string>{"dispose a", "dispose b"}));  // no Exit
    EXPECT_EQ(machine->currentState(), nullptr);
    EXPECT_FALSE(machine->hasPendingState());
    // Null is rejected at the request itself and does not mean "no change", unlike a null returned
    // from a state's Update. The temporary machine also writes to the trace, so this check comes
    // after the comparison.
    EXPECT_THROW(MakeClassMachine(std::make_shared<TracedState>("c"))->RequestState(nullptr),
                 sys::ArgumentNullException);
}

// ---- notification states ----

struct NotificationPing : NotificationManagement::INotification {};

// Answers each lookup with the same manager, whatever type is asked for. It suits states that look
// up this one manager; a lookup for another type would get the wrong object. The pointer is not
// owned.
class OneManagerInitialiser : public IInitialiser {
public:
    explicit OneManagerInitialiser(BaseManager* manager) : manager_(manager) {}
    BaseManager* GetManagerByType(std::type_index) const override { return manager_; }
    bool TryGetManagerByType(std::type_index, BaseManager*& manager) const override {
        manager = manager_;
        return true;
    }

private:
    BaseManager* manager_;
};

// Subscribes on entry with itself as the listener, the same key the test passes to IsListening.
// The handler captures this, so the subscription has to end before the state is destroyed.
class ListeningState : public BaseNotificationState {
public:
    explicit ListeningState(IInitialiser* initialiser) : BaseNotificationState(initialiser) {}
    void Enter() override {
        BaseNotificationState::Enter();
        Listen<NotificationPing>(this, [this](const NotificationPing&) { ++pings; });
    }
    std::shared_ptr<IState> Update() override { return nullptr; }
    void RenderGui() override {}
    int pings = 0;
};

class ProxyState : public BaseNotificationStateWithProxy<std::string> {
public:
    ProxyState(IInitialiser* initialiser, std::string proxy)
        : BaseNotificationStateWithProxy<std::string>(initialiser, std::move(proxy)) {}
    std::shared_ptr<IState> Update() override { return nullptr; }
    void RenderGui() override {}
};

TEST_F(StateMachineTest, LeavingANotificationStateEndsItsSubscriptions) {
    engine::Runtime::Reset();
    auto* bus = engine::SceneObject::Create("NotificationManager")
                    ->AddComponent<NotificationManagement::NotificationManager>();
    OneManagerInitialiser initialiser(bus);
    auto listening = BaseNotificationState::Create<ListeningState>(&initialiser);
    EXPECT_EQ(listening->initialiser(), &initialiser);
    // Creating the machine enters the state, so the subscription exists before the first Trigger.
    auto machine = ClassStateMachine::Create(std::string("Owner"), listening);
    bus->Trigger(NotificationPing{});
    EXPECT_EQ(listening->pings, 1);
    EXPECT_TRUE(bus->IsListening<NotificationPing>(listening.get()));

    machine->RequestState(std::make_shared<TracedState>("next"));
    machine->Update();
    // The test still holds the state through listening, so it was leaving the state that ended the
    // subscription, not the state's destruction.
    EXPECT_FALSE(bus->IsListening<NotificationPing>(listening.get()));
    bus->Trigger(NotificationPing{});
    EXPECT_EQ(listening->pings, 1);

    auto proxied = BaseNotificationStateWithProxy<std::string>::Create<ProxyState>(&initialiser, "proxy");
    EXPECT_EQ(proxied->proxy(), "proxy");
    // A try block is used because the message text is checked too. ADD_FAILURE covers the case in
    // which nothing is thrown, which would otherwise pass unnoticed.
    try {
        proxied->Setup(&initialiser);
        ADD_FAILURE() << "one-argument Setup must fail";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Call Setup(initialiser, proxy) instead.");
    }
    try {
        // Without the proxy argument the call still compiles, so the mistake shows up as an
        // exception at run time.
        BaseNotificationStateWithProxy<std::string>::Create<ProxyState>(&initialiser);
        ADD_FAILURE() << "one-argument Create must fail";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Call Create(initialiser, proxy) instead.");
    }
    // Comes before the reset, so the machine is disposed while the runtime that holds the manager
    // is still set up.
    machine->Dispose();
    engine::Runtime::Reset();
}

}  // namespace
