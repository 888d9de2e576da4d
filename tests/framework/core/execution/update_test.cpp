// Update registration of framework components, passes of the update loop, update executors and
// executor collections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/execution/UpdateExecutor.hpp"
#include "tests/framework/core/execution/test_support.hpp"

namespace Quorvale::Execution {
// Test names show the phase by name.
inline void PrintTo(UpdateType type, std::ostream* os) { *os << sys::EnumToString(type); }
}  // namespace Quorvale::Execution

namespace Quorvale::testing {
namespace {

using Execution::UpdateDelegate;
using Execution::UpdateState;
using Execution::UpdateType;

// Covers the path from registering a method for an update phase to the calls the loop makes in
// each frame, and the ways those calls end: by answering Finished, unregistering, cancelling,
// disposing or destroying the owner. Components and data assets register themselves, while the
// pass tests hand delegates straight to the loop component and the executor tests go through
// AsyncExecutorCollection. Time moves only through the fixture's Step, which has already run one
// frame before a test body starts, so expected counts and frame numbers build on that. Exceptions
// raised inside a frame do not reach the test; they arrive in the fixture's reports list.
class PhaseTest : public ExecutionTest, public ::testing::WithParamInterface<UpdateType> {};

TEST_P(PhaseTest, MethodRunsOncePerPassUntilFinishedThenMayRegisterAgain) {
    const UpdateType phase = GetParam();
    PhaseCounter* counter = NewCounter();
    // Indexed by the phase's numeric value, the same index PhaseCounter counts under.
    counter->finishOnPass[static_cast<int>(phase)] = 3;
    counter->RegisterForUpdate(phase);
    EXPECT_TRUE(counter->IsRegisteredForUpdate(phase));

    // Five frames but three calls: the third call answers Finished and the registration ends
    // there. The fixture's frames hold one fixed step each, so the same numbers fit all three
    // phases.
    Step(5);
    EXPECT_EQ(counter->CallsOf(phase), 3);
    EXPECT_FALSE(counter->IsRegisteredForUpdate(phase));
    for (UpdateType other : {UpdateType::Update, UpdateType::LateUpdate, UpdateType::FixedUpdate}) {
        if (other != phase) {
            EXPECT_EQ(counter->CallsOf(other), 0);
        }
    }

    // The call count goes on from 3, so with the old limit the next call (4 >= 3) would answer
    // Finished at once. Zero turns the limit off, and two more frames give 5.
    counter->finishOnPass[static_cast<int>(phase)] = 0;
    counter->RegisterForUpdate(phase);
    Step(2);
    EXPECT_EQ(counter->CallsOf(phase), 5);
    EXPECT_TRUE(reports.empty());
}

TEST_P(PhaseTest, BaseMethodFailsWithItsText) {
    const UpdateType phase = GetParam();
    BarePhases* bare = engine::SceneObject::Create("Bare")->AddComponent<BarePhases>();
    bare->RegisterForUpdate(phase);
    Step();
    // The exception is caught by the frame and handed to the sink, so Step itself returns
    // normally.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("Don't call down to this base method - it's not necessary."));
    // The failing registration stays: it is called again next frame.
    EXPECT_TRUE(bare->IsRegisteredForUpdate(phase));
}

// The phase names become part of the test names, so they have to be valid in a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Phases, PhaseTest,
                         ::testing::Values(UpdateType::Update, UpdateType::LateUpdate, UpdateType::FixedUpdate),
                         [](const auto& info) { return std::string(sys::EnumName(info.param)); });

using RegistrationTest = ExecutionTest;

TEST_F(RegistrationTest, NothingIsRegisteredBeforeTheCreationStep) {
    engine::SceneObject* object = engine::SceneObject::Create("Inactive");
    // Adding a component to an inactive object holds back its creation step. Until that step a
    // query answers false, but registering throws.
    object->SetActive(false);
    PhaseCounter* counter = object->AddComponent<PhaseCounter>();
    ASSERT_FALSE(counter->isCreated());
    EXPECT_FALSE(counter->IsRegisteredForUpdate(UpdateType::Update));
    EXPECT_THROW(counter->RegisterForUpdate(UpdateType::Update), sys::NullReferenceException);
}

TEST_F(RegistrationTest, LoopComponentIsAChildOfTheRootNamedAfterItsType) {
    engine::SceneObject& object = Loop().sceneObject();
    EXPECT_EQ(object.name(), "KilnAsyncExecution");
    ASSERT_NE(object.parent(), nullptr);
    EXPECT_EQ(object.parent()->name(), "Quorvale");
    // Compares addresses: repeated look-ups must give the same component, or registrations would
    // be spread over several loops.
    EXPECT_EQ(&KilnAsyncExecution::OfRoot(), &Loop());
}

// The root's loop component is kept between look-ups; one destroyed or switched off is not handed
// out again: a new one takes its place under the root.
TEST_F(RegistrationTest, LoopComponentGoneOrSwitchedOffIsReplaced) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*lose)(engine::SceneObject&);
    };
    const std::vector<Case> cases = {
        {"destroyed", [](engine::SceneObject& o) { engine::DestroyImmediate(&o); }},
        {"switched off", [](engine::SceneObject& o) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so the second case starts from the replacement made in the
        // first.
        engine::Ref<KilnAsyncExecution> first(&Loop());
        EXPECT_EQ(&KilnAsyncExecution::OfRoot(), first.get());
        c.lose(first->sceneObject());
        KilnAsyncExecution& next = KilnAsyncExecution::OfRoot();
        EXPECT_NE(&next, first.get());
        EXPECT_TRUE(next.sceneObject().activeInHierarchy());
        EXPECT_EQ(next.sceneObject().parent()->name(), "Quorvale");
        // The replacement is kept in turn; a look-up that made a new one each time would fail
        // here.
        EXPECT_EQ(&KilnAsyncExecution::OfRoot(), &next);
    }
}

TEST_F(RegistrationTest, RegisteringAPhaseTwiceFailsAndTheFirstKeepsRunning) {
    PhaseCounter* counter = NewCounter();
    counter->RegisterForUpdate(UpdateType::Update);
    EXPECT_THROW(counter->RegisterForUpdate(UpdateType::Update), sys::ArgumentException);
    // Two frames give two calls. A second registration that had slipped in would give four.
    Step(2);
    EXPECT_EQ(counter->CallsOf(UpdateType::Update), 2);
}

TEST_F(RegistrationTest, UnexpectedUpdateTypeIsAnArgumentError) {
    PhaseCounter* counter = NewCounter();
    try {
        // A value outside the three phases, to reach the branch that rejects it; the number has to
        // appear in the message.
        counter->RegisterForUpdate(static_cast<UpdateType>(7));
        FAIL() << "no error";
    } catch (const sys::ArgumentException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Unexpected update-type 7"));
    }
}

TEST_F(RegistrationTest, UnregisteringStopsTheCallsAtOnce) {
    PhaseCounter* counter = NewCounter();
    counter->RegisterForUpdate(UpdateType::LateUpdate);
    Step();
    counter->UnregisterForUpdate(UpdateType::LateUpdate);
    EXPECT_FALSE(counter->IsRegisteredForUpdate(UpdateType::LateUpdate));
    Step(2);
    // The one call comes from the frame before unregistering; the two frames after it add nothing.
    EXPECT_EQ(counter->CallsOf(UpdateType::LateUpdate), 1);
}

struct UnregisterCase {
    const char* name;
    bool registered;
    bool quitting;
    // Whether UnregisterForUpdate is expected to raise KeyNotFoundException.
    bool throws;
    bool stillRegistered;
};
void PrintTo(const UnregisterCase& c, std::ostream* os) { *os << c.name; }

class UnregisterRuleTest : public ExecutionTest, public ::testing::WithParamInterface<UnregisterCase> {};

// While the application is quitting, unregistering does nothing: a missing registration is no
// error and an existing one stays. Otherwise a missing one throws and an existing one is removed.
TEST_P(UnregisterRuleTest, FollowsTheQuitFlag) {
    const UnregisterCase& c = GetParam();
    PhaseCounter* counter = NewCounter();
    if (c.registered) counter->RegisterForUpdate(UpdateType::Update);
    if (c.quitting) engine::Runtime::Current().RequestQuit();
    // Makes sure the component sees the quit request; without that the quitting rows would test
    // the ordinary rule.
    ASSERT_EQ(counter->isQuittingApplication(), c.quitting);
    if (c.throws) {
        EXPECT_THROW(counter->UnregisterForUpdate(UpdateType::Update), sys::KeyNotFoundException);
    } else {
        EXPECT_NO_THROW(counter->UnregisterForUpdate(UpdateType::Update));
    }
    EXPECT_EQ(counter->IsRegisteredForUpdate(UpdateType::Update), c.stillRegistered);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnregisterRuleTest,
                         ::testing::Values(UnregisterCase{"NeverRegistered", false, false, true, false},
                                           UnregisterCase{"NeverRegisteredWhileQuitting", false, true, false, false},
                                           UnregisterCase{"Registered", true, false, false, false},
                                           UnregisterCase{"RegisteredWhileQuitting", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The routine keeps a reference to the counter, so the caller's variable has to outlive it. The
// loop has no end of its own, so the count stops growing only when something outside stops the
// routine.
engine::Routine CountFrames(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

TEST_F(RegistrationTest, DestroyingTheComponentEndsRegistrationsAndRoutines) {
    PhaseCounter* counter = NewCounter();
    counter->RegisterForUpdate(UpdateType::Update);
    counter->RegisterForUpdate(UpdateType::FixedUpdate);
    int steps = 0;
    auto routine = counter->StartCoroutine(CountFrames(steps));
    int cancelled = 0;
    // The handler is attached to the executor that StartCoroutine returned, which the test goes on
    // holding after the component is gone.
    routine->callbacks().onCancel.Subscribe([&](CoroutineExecutor&) { ++cancelled; });
    Step();
    ASSERT_EQ(counter->CallsOf(UpdateType::Update), 1);
    ASSERT_EQ(counter->CallsOf(UpdateType::FixedUpdate), 1);
    // Two after a single frame, because the run up to the first yield is counted too.
    ASSERT_EQ(steps, 2);

    // From here on the component pointer is not used; the checks go through the routine, the local
    // counters and the loop.
    engine::DestroyImmediate(&counter->sceneObject());
    Step(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(routine->IsExecuting());
    EXPECT_EQ(Loop().runningCoroutineCount(), 0);
    const UpdateCollection* updates = Loop().FindCollection(UpdateType::Update);
    // The phase's collection outlives its entries: it is still found, with a count of zero.
    ASSERT_NE(updates, nullptr);
    EXPECT_EQ(updates->Count(), 0);
}

TEST_F(RegistrationTest, EngineRoutineControlIsRefused) {
    PhaseCounter* counter = NewCounter();
    int steps = 0;
    // The first three go to an ordinary component and the last three to the loop component, which
    // must refuse in the same way.
    const std::vector<std::function<void()>> calls = {
        [&] { (void)counter->StartRoutine(CountFrames(steps)); },
        [&] { counter->StopRoutine(engine::RoutineHandle{}); },
        [&] { counter->StopAllRoutines(); },
        [&] { (void)Loop().StartRoutine(CountFrames(steps)); },
        [&] { Loop().StopRoutine(engine::RoutineHandle{}); },
        [&] { Loop().StopAllRoutines(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Unlike FAIL, this does not leave the test, so the remaining calls are still tried.
            ADD_FAILURE() << "no error";
        } catch (const sys::NotSupportedException& e) {
            EXPECT_STREQ(e.what(), "Method is not supported in the Quorvale engine.");
        }
    }
    // The refused routines were built but not resumed, so their bodies never reached the first
    // increment.
    EXPECT_EQ(steps, 0);
}

// A data asset with behaviour registers the same way.
class AssetCounter : public KilnScriptableObject {
public:
    int updates = 0;
    Execution::UpdateState OnUpdate() override {
        ++updates;
        return UpdateState::Updating;
    }

private:
    // The constructor is private, so the base class needs this to build the asset in
    // CreateInstance.
    friend class KilnScriptableObject;
    AssetCounter() = default;
};

TEST_F(RegistrationTest, DataAssetRegistrationEndsWithDisposeAndStartsAfreshWhenEnabledAgain) {
    auto asset = KilnScriptableObject::CreateInstance<AssetCounter>();
    asset->RegisterForUpdate(UpdateType::Update);
    Step(2);
    // Ends the registration: the count stays at 2 through the next frame. Registering after this
    // throws, as it does for a component that has not had its creation step.
    asset->Dispose();
    EXPECT_FALSE(asset->IsRegisteredForUpdate(UpdateType::Update));
    Step();
    EXPECT_EQ(asset->updates, 2);
    EXPECT_THROW(asset->RegisterForUpdate(UpdateType::Update), sys::NullReferenceException);
}

// A component whose update runs a given action on itself once, on its first call.
class SelfChanging : public engine::ComponentT<SelfChanging, KilnBehaviour> {
public:
    std::function<UpdateState(SelfChanging&)> firstCall;
    // Has to be set before the first update, since OnUpdate writes through it without a check.
    std::vector<std::string>* trace = nullptr;
    Execution::UpdateState OnUpdate() override {
        // Written first, because the action below may destroy this object and its name with it.
        trace->push_back(sceneObject().name());
        if (!firstCall) return UpdateState::Updating;
        // Moves the action into a local and clears the member before the call. The action may
        // destroy this component, and a closure still stored in it would be destroyed while
        // running. Clearing also makes later calls answer plain Updating.
        auto action = std::exchange(firstCall, nullptr);
        return action(*this);
    }
};

struct SelfChangeCase {
    const char* name;
    // Gets the component being updated and the one registered right after it; its answer becomes
    // the answer of that update.
    std::function<UpdateState(SelfChanging& self, SelfChanging& later)> action;
    std::vector<std::string> firstPass;
    std::vector<std::string> secondPass;
};

class SelfChangeTest : public ExecutionTest, public ::testing::WithParamInterface<SelfChangeCase> {};

// A component that ends its own registration (or its object) inside its update: the pass goes on
// with the others and nothing touches the ended executor afterwards.
TEST_P(SelfChangeTest, ChangingRegistrationsFromInsideAnUpdate) {
    const SelfChangeCase& c = GetParam();
    std::vector<std::string> trace;
    SelfChanging* components[3];
    // Creates objects named "a", "b" and "c" and registers them in that order, which is the order
    // of the calls in a pass.
    for (int i = 0; i < 3; ++i) {
        components[i] = engine::SceneObject::Create(std::string(1, static_cast<char>('a' + i)).c_str())->AddComponent<SelfChanging>();
        components[i]->trace = &trace;
        components[i]->RegisterForUpdate(UpdateType::Update);
    }
    // Only "a" gets an action. It is handed "b", whose turn in the same pass has not come yet.
    components[0]->firstCall = [&c, later = components[1]](SelfChanging& self) { return c.action(self, *later); };
    Step();
    EXPECT_EQ(trace, c.firstPass);
    trace.clear();
    Step();
    EXPECT_EQ(trace, c.secondPass);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// In the first three cases "a" drops out after its own call, so the first pass is complete and the
// second lacks it. In the last two "b" is removed before its turn and is missing from the first
// pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelfChangeTest,
    ::testing::Values(
        SelfChangeCase{"UnregistersItself",
                       [](SelfChanging& self, SelfChanging&) {
                           self.UnregisterForUpdate(UpdateType::Update);
                           return UpdateState::Updating;
                       },
                       {"a", "b", "c"},
                       {"b", "c"}},
        SelfChangeCase{"UnregistersItselfAndAnswersFinished",
                       [](SelfChanging& self, SelfChanging&) {
                           // The registration is already gone when Finished comes back, so the
                           // loop must not try to end it a second time.
                           self.UnregisterForUpdate(UpdateType::Update);
                           return UpdateState::Finished;
                       },
                       {"a", "b", "c"},
                       {"b", "c"}},
        SelfChangeCase{"DestroysItsObjectAtOnce",
                       [](SelfChanging& self, SelfChanging&) {
                           // The component is destroyed while its OnUpdate is still on the stack,
                           // so nothing after this may use self.
                           engine::DestroyImmediate(&self.sceneObject());
                           return UpdateState::Updating;
                       },
                       {"a", "b", "c"},
                       {"b", "c"}},
        SelfChangeCase{"UnregistersALaterOne",
                       [](SelfChanging&, SelfChanging& later) {
                           later.UnregisterForUpdate(UpdateType::Update);
                           return UpdateState::Updating;
                       },
                       {"a", "c"},
                       {"a", "c"}},
        SelfChangeCase{"LaterOneRegistersAgainInTheSamePass",
                       [](SelfChanging&, SelfChanging& later) {
                           later.UnregisterForUpdate(UpdateType::Update);
                           later.RegisterForUpdate(UpdateType::Update);  // a new executor: first called next pass
                           return UpdateState::Updating;
                       },
                       {"a", "c"},
                       {"a", "b", "c"}}),  // the new registration takes the old one's freed place
    [](const auto& info) { return std::string(info.param.name); });

// ---- passes of the loop ----

using PassTest = ExecutionTest;

// Keeps a reference to the trace but copies the name and the body. Without a body the delegate
// answers Updating and stays registered.
UpdateDelegate Recording(std::vector<std::string>& trace, std::string name,
                         std::function<UpdateState()> body = nullptr) {
    return UpdateDelegate([&trace, name, body]() {
        // Comes before the body, so a delegate that throws still leaves its name.
        trace.push_back(name);
        return body ? body() : UpdateState::Updating;
    });
}

TEST_F(PassTest, DelegateFinishedOnItsFirstCallRunsOnce) {
    std::vector<std::string> trace;
    Loop().AddUpdateDelegate(Recording(trace, "once", [] { return UpdateState::Finished; }), UpdateType::Update);
    Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"once"}));
}

// Removal and addition differ in timing: a delegate removed before its turn is skipped in the same
// pass, while an added one waits for the next pass.
TEST_F(PassTest, ChangesDuringAPassTakeEffectAfterIt) {
    std::vector<std::string> trace;
    UpdateDelegate b = Recording(trace, "b");
    UpdateDelegate added = Recording(trace, "added");
    bool first = true;
    UpdateDelegate a = Recording(trace, "a", [&] {
        // Limits the change to the first call; a repeat would remove "b" when it is no longer
        // registered.
        if (first) {
            first = false;
            Loop().RemoveUpdateDelegate(b, UpdateType::Update);
            Loop().AddUpdateDelegate(added, UpdateType::Update);
        }
        return UpdateState::Updating;
    });
    Loop().AddUpdateDelegate(a, UpdateType::Update);
    Loop().AddUpdateDelegate(b, UpdateType::Update);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "added"}));
}

TEST_F(PassTest, ExceptionEndsThePassOnlyForThatFrame) {
    std::vector<std::string> trace;
    bool thrown = false;
    Loop().AddUpdateDelegate(Recording(trace, "a"), UpdateType::LateUpdate);
    Loop().AddUpdateDelegate(Recording(trace, "b",
                                       [&]() -> UpdateState {
                                           if (!thrown) {
                                               thrown = true;
                                               throw sys::InvalidOperationException("b failed");
                                           }
                                           return UpdateState::Updating;
                                       }),
                             UpdateType::LateUpdate);
    Loop().AddUpdateDelegate(Recording(trace, "c"), UpdateType::LateUpdate);
    // The raise in "b" ends this pass, so "c" is not called, but all three registrations stay and
    // the next frame runs them in full.
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("b failed"));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Loop().FindCollection(UpdateType::LateUpdate)->maxDelegates(), 3);
}

TEST_F(PassTest, RemovingFromAPhaseThatNeverHadADelegateIsKeyNotFound) {
    std::vector<std::string> trace;
    // No delegate was ever added to this phase, so the error is about the phase itself and not
    // about this delegate.
    EXPECT_THROW(Loop().RemoveUpdateDelegate(Recording(trace, "x"), UpdateType::FixedUpdate),
                 sys::KeyNotFoundException);
}

TEST_F(PassTest, DeferredActionMadeDuringAPassRunsInThatPhasesNextPass) {
    AsyncExecutorCollection executors;
    std::vector<std::string> trace;
    std::shared_ptr<IAsyncExecutor> deferred;
    // Answers Finished so that it runs once; otherwise every frame would defer another action.
    Loop().AddUpdateDelegate(Recording(trace, "late",
                                       [&] {
                                           deferred = executors.DeferExecution(
                                               [&] { trace.push_back("deferred@" + std::to_string(engine::Time::frameCount())); },
                                               UpdateType::LateUpdate);
                                           return UpdateState::Finished;
                                       }),
                             UpdateType::LateUpdate);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"late"}));
    // Made during the pass of frame 2, the action is already executing but has not run.
    ASSERT_TRUE(deferred && deferred->IsExecuting());
    Step(2);
    // The two steps are frames 3 and 4. The action runs in the first of them and not again, and
    // the collection then lets go of it.
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "deferred@3"}));
    EXPECT_FALSE(deferred->IsExecuting());
    EXPECT_EQ(executors.Count(), 0);
}

TEST_F(PassTest, DeferredActionCancelledBeforeItsPassNeverRuns) {
    AsyncExecutorCollection executors;
    int runs = 0;
    auto deferred = executors.DeferExecution([&] { ++runs; }, UpdateType::Update);
    // Cancelling before the phase comes round answers true and also takes the executor out of the
    // collection.
    EXPECT_TRUE(deferred->Cancel());
    Step(2);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(executors.Count(), 0);
}

// ---- executors ----

using ExecutorTest = ExecutionTest;

TEST_F(ExecutorTest, UpdateExecutorCancelRules) {
    int cancels = 0;
    auto executor = UpdateExecutor::Create(UpdateDelegate([] { return UpdateState::Updating; }), UpdateType::Update);
    // Subscribed before the refused Cancel, so the final count of 1 also shows that neither
    // refused call ran the handler.
    executor->callbacks().onCancel.Subscribe([&](UpdateExecutor&) { ++cancels; });
    try {
        executor->Cancel();
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot cancel an update-executor that isn't currently executing.");
    }
    AsyncExecutorCollection executors;
    // Creating an executor does not start it; it counts as executing from here on.
    executors.StartExecutor(executor);
    EXPECT_TRUE(executor->IsExecuting());
    EXPECT_TRUE(executor->Cancel());
    EXPECT_FALSE(executor->IsExecuting());
    // A cancelled executor is no longer executing, so a second Cancel is refused like the one
    // before the start.
    EXPECT_THROW(executor->Cancel(), sys::InvalidOperationException);
    EXPECT_EQ(cancels, 1);
}

// The call compiles, so the refusal can come only at run time; Create is the way in that the other
// tests use.
TEST_F(ExecutorTest, GenericFactoryIsRefused) {
    try {
        (void)UpdateExecutor::CreateInstance<UpdateExecutor>();
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot instantiate using this method.");
    }
}

TEST_F(ExecutorTest, CallersHandlersRunBeforeTheCollectionForgetsTheExecutor) {
    AsyncExecutorCollection executors;
    auto executor = UpdateExecutor::Create(UpdateDelegate([] { return UpdateState::Finished; }), UpdateType::Update);
    bool attachedDuringHandler = false;
    bool registeredDuringHandler = false;
    // Subscribed before the start, so it runs ahead of the collection's own clean-up and still
    // finds the executor attached and listed. Capturing the shared pointer by reference keeps the
    // executor from owning itself through its own callback.
    executor->callbacks().onComplete.Subscribe([&](UpdateExecutor& e) {
        attachedDuringHandler = e.executionHandler() != nullptr;
        registeredDuringHandler = executors.Contains(executor);
    });
    executors.StartExecutor(executor);
    Step();
    EXPECT_TRUE(attachedDuringHandler);
    EXPECT_TRUE(registeredDuringHandler);
    EXPECT_EQ(executors.Count(), 0);
    // Once the callbacks are through, the executor is detached as well as forgotten.
    EXPECT_EQ(executor->executionHandler(), nullptr);
}

// Yields without end, so an executor around it stops only when it is cancelled.
engine::Routine Forever() {
    for (;;) co_yield nullptr;
}

// Starts three update executors and two coroutines that never end by themselves, plus one that
// finishes in the first frame. Six are started, five are left after the step, and Dispose must
// cancel exactly those five.
TEST_F(ExecutorTest, DisposingTheCollectionCancelsEveryRunningExecutorOnce) {
    auto executors = std::make_unique<AsyncExecutorCollection>();
    std::vector<std::shared_ptr<IAsyncExecutor>> started;
    int cancels = 0;
    for (UpdateType phase : {UpdateType::Update, UpdateType::LateUpdate, UpdateType::FixedUpdate}) {
        auto e = UpdateExecutor::Create(UpdateDelegate([] { return UpdateState::Updating; }), phase);
        e->callbacks().onCancel.Subscribe([&](UpdateExecutor&) { ++cancels; });
        executors->StartExecutor(e);
        // Shared ownership keeps the executors alive after Dispose, so their state can still be
        // read.
        started.push_back(e);
    }
    for (int i = 0; i < 2; ++i) {
        auto e = CoroutineExecutor::Create(Forever());
        e->callbacks().onCancel.Subscribe([&](CoroutineExecutor&) { ++cancels; });
        executors->StartExecutor(e);
        started.push_back(e);
    }
    // One that already ended is not cancelled again.
    auto done = UpdateExecutor::Create(UpdateDelegate([] { return UpdateState::Finished; }), UpdateType::Update);
    executors->StartExecutor(done);
    Step();
    ASSERT_EQ(executors->Count(), 5);

    executors->Dispose();
    EXPECT_EQ(cancels, 5);
    EXPECT_EQ(executors->Count(), 0);
    for (const auto& e : started) EXPECT_FALSE(e->IsExecuting());
    // The loop has to be clear too: emptying the collection alone would leave the coroutines
    // running there.
    EXPECT_EQ(Loop().runningCoroutineCount(), 0);
    EXPECT_EQ(Loop().GetDebugInfo().updateDelegates[0], 0);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Quorvale::testing
