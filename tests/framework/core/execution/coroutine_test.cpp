// Routines run as coroutine executors: nesting, engine waits, completion, exceptions, cancelling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "tests/framework/core/execution/test_support.hpp"

namespace Quorvale::testing {
namespace {

using Execution::UpdateDelegate;
using Execution::UpdateState;
using Execution::UpdateType;

// Runs small routines in a frame loop stepped by hand and checks the order of their steps, how
// their executors end and what the counters say. Start creates an executor, subscribes the outcome
// counters and hands it to the collection; the routine's first step runs inside that call, the
// later ones during Step. Trace entries carry the frame number, as in "late@2", so one list shows
// both order and timing. When an executor ends, one outcome is expected and the collection lets go
// of it.
std::string At(const std::string& what) { return what + "@" + std::to_string(engine::Time::frameCount()); }

// Counts the outcomes of one executor.
struct Outcomes {
    int completed = 0;
    int cancelled = 0;
    int failed = 0;
    std::vector<std::string> exceptions;

    // The callbacks hold a pointer to this object, so it must outlive the executors it watches. In
    // the fixture it is declared before the collection, and TearDown drops the collection earlier
    // still.
    void Watch(CoroutineExecutor& executor) {
        auto& c = executor.callbacks();
        c.onComplete.Subscribe([this](CoroutineExecutor&) { ++completed; });
        c.onCancel.Subscribe([this](CoroutineExecutor&) { ++cancelled; });
        c.onFailed.Subscribe([this](CoroutineExecutor&, const std::shared_ptr<IError>&) { ++failed; });
        c.onException.Subscribe([this](CoroutineExecutor&, std::exception_ptr e) {
            exceptions.push_back(engine::DescribeException(e));
        });
    }
    // A value of 1 says that an executor ended exactly once, which the single counters cannot: a
    // routine both completed and cancelled would give 2.
    int Total() const { return completed + cancelled + failed + static_cast<int>(exceptions.size()); }
};

class CoroutineTest : public ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        executors = std::make_unique<AsyncExecutorCollection>();
    }
    void TearDown() override {
        // The reverse of SetUp: the collection goes while the base fixture's loop is still there.
        executors.reset();
        ExecutionTest::TearDown();
    }
    std::shared_ptr<CoroutineExecutor> Start(engine::Routine routine) {
        auto executor = CoroutineExecutor::Create(std::move(routine));
        // Comes before the start because a routine can end inside it; a later subscription would
        // miss the callback.
        outcomes.Watch(*executor);
        executors->StartExecutor(executor);
        return executor;
    }
    // Marks the after-frame calls in the trace, so end-of-frame steps can be placed.
    void MarkLateUpdates() {
        // Returning Updating keeps the delegate registered, so it writes one entry in each frame
        // that is run.
        Loop().AddUpdateDelegate(UpdateDelegate([this] {
                                     trace.push_back(At("late"));
                                     return UpdateState::Updating;
                                 }),
                                 UpdateType::LateUpdate);
    }

    std::vector<std::string> trace;
    Outcomes outcomes;
    std::unique_ptr<AsyncExecutorCollection> executors;
};

// A coroutine keeps a reference parameter as a reference, so the vector must live until the
// routine has ended. The fixture's member does.
engine::Routine Inner(std::vector<std::string>& trace) {
    trace.push_back(At("inner start"));
    co_await engine::WaitForSeconds{0.05};
    trace.push_back(At("inner after wait"));
    co_await engine::WaitForEndOfFrame{};
    trace.push_back(At("inner end of frame"));
}

engine::Routine Outer(std::vector<std::string>& trace) {
    trace.push_back(At("outer start"));
    co_await Inner(trace);
    trace.push_back(At("outer after inner"));
    co_await engine::WaitForEndOfFrame{};
    trace.push_back(At("outer end of frame"));
}

TEST_F(CoroutineTest, NestedRoutineWithTimedAndEndOfFrameWaits) {
    MarkLateUpdates();
    auto executor = Start(Outer(trace));
    // The nested routine's first step runs inside the start.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start@1", "inner start@1"}));
    EXPECT_TRUE(executor->IsExecuting());
    trace.clear();

    // Runs frames 2 to 6. The outer routine goes on in the same end-of-frame pass in which the
    // inner one ends, but its own end-of-frame wait then needs the next pass, hence frame 5 and
    // not 4.
    Step(5);
    // 0.05 s of 0.02 s frames: the wait is over in frame 4 (t = 0.06).
    EXPECT_EQ(trace, (std::vector<std::string>{"late@2", "late@3", "inner after wait@4", "late@4",
                                               "inner end of frame@4", "outer after inner@4", "late@5",
                                               "outer end of frame@5", "late@6"}));
    EXPECT_EQ(outcomes.completed, 1);
    EXPECT_EQ(outcomes.Total(), 1);
    EXPECT_FALSE(executor->IsExecuting());
    EXPECT_FALSE(executor->kilnCoroutine());
    EXPECT_EQ(Loop().runningCoroutineCount(), 0);
    EXPECT_EQ(executors->Count(), 0);
}

engine::Routine YieldOnce(std::vector<std::string>& trace) {
    trace.push_back(At("child"));
    co_yield nullptr;
    trace.push_back(At("child resumed"));
}

engine::Routine ParentOfYieldOnce(std::vector<std::string>& trace) {
    trace.push_back(At("parent"));
    co_await YieldOnce(trace);
    trace.push_back(At("parent resumed"));
}

TEST_F(CoroutineTest, NestedFirstStepRunsAtOnceAndAPlainYieldWaitsAFrame) {
    Start(ParentOfYieldOnce(trace));
    Step();
    // The yield costs one frame and the nesting none: the parent goes on in the same frame in
    // which its child ends.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent@1", "child@1", "child resumed@2", "parent resumed@2"}));
    EXPECT_EQ(outcomes.completed, 1);
}

// The co_return is what makes this function a coroutine at all.
engine::Routine Immediate(int& runs) {
    ++runs;
    co_return;
}

TEST_F(CoroutineTest, RoutineThatEndsInItsFirstStepCompletesDuringTheStart) {
    int runs = 0;
    auto executor = Start(Immediate(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(outcomes.completed, 1);
    EXPECT_FALSE(executor->IsExecuting());
    EXPECT_FALSE(executor->kilnCoroutine());
    EXPECT_EQ(Loop().runningCoroutineCount(), 0);
    // The total keeps counting a routine that has already ended, while the running count is back
    // at 0.
    EXPECT_EQ(Loop().totalSpawnedCoroutines(), 1);
    EXPECT_EQ(executors->Count(), 0);
}

engine::Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

TEST_F(CoroutineTest, CancelRules) {
    int steps = 0;
    auto running = Start(Forever(steps));
    Step();
    EXPECT_TRUE(running->Cancel());
    EXPECT_EQ(outcomes.cancelled, 1);
    EXPECT_FALSE(running->IsExecuting());
    Step(2);
    // One step in the start and one in the single frame before the cancel; the two frames after it
    // add none.
    EXPECT_EQ(steps, 2);
    try {
        running->Cancel();
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot cancel a coroutine that isn't currently executing.");
    }

    int runs = 0;
    auto finished = Start(Immediate(runs));
    EXPECT_THROW(finished->Cancel(), sys::InvalidOperationException);
    // The refused calls raised no further cancel callback.
    EXPECT_EQ(outcomes.cancelled, 1);
}

TEST_F(CoroutineTest, StopCoroutineOfAComponentCancelsIt) {
    PhaseCounter* counter = NewCounter();
    int steps = 0;
    auto executor = counter->StartCoroutine(Forever(steps));
    // The component starts the routine itself, so watching can begin only afterwards. Nothing is
    // missed, because Forever does not end in its first step.
    outcomes.Watch(*executor);
    Step();
    counter->StopCoroutine(executor);
    Step(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(outcomes.cancelled, 1);
    EXPECT_EQ(Loop().runningCoroutineCount(), 0);
}

// Takes the pointer by reference because it is still empty when the routine object is made. The
// body first runs in StartExecutor, and by then the pointer is set.
engine::Routine CancelsItself(std::shared_ptr<CoroutineExecutor>& self, int& steps) {
    ++steps;
    // Cancelling from inside does not cut the step short: the code runs on to the yield and is not
    // resumed from there, so steps stays at 1.
    self->Cancel();
    co_yield nullptr;
    ++steps;
}

TEST_F(CoroutineTest, RoutineCancelledInItsFirstStepNeverRunsAgain) {
    int steps = 0;
    std::shared_ptr<CoroutineExecutor> self = CoroutineExecutor::Create(CancelsItself(self, steps));
    outcomes.Watch(*self);
    executors->StartExecutor(self);
    Step(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(outcomes.cancelled, 1);
    EXPECT_EQ(outcomes.Total(), 1);
    // Asks the engine's own count as well, since a routine left behind there could still be
    // resumed.
    EXPECT_EQ(engine::Runtime::Current().RunningRoutineCount(), 0u);
}

TEST_F(CoroutineTest, CountersCountRoutinesStartedThroughExecutorsOnly) {
    int steps = 0;
    Start(Forever(steps));
    Start(Forever(steps));
    PhaseCounter* counter = NewCounter();
    // The qualified call goes to the engine's base class, past the executors, so this routine
    // appears in none of the counts below.
    counter->engine::Behaviour::StartRoutine(Forever(steps));
    int runs = 0;
    Start(Immediate(runs));
    // Immediate counts as running while its first step is under way, next to the two endless
    // routines. That makes the peak 3, though only 2 remain.
    EXPECT_EQ(Loop().maxConcurrentCoroutines(), 3);
    EXPECT_EQ(Loop().totalSpawnedCoroutines(), 3);
    EXPECT_EQ(Loop().runningCoroutineCount(), 2);
}

// ---- a routine that throws ends its executor with the exception ----

engine::Routine ThrowAtOnce() {
    // The co_return after it is not reached but makes this a coroutine. Otherwise the exception
    // would leave the plain call, before there was an executor to end.
    throw sys::InvalidOperationException("first step failed");
    co_return;
}

engine::Routine ThrowAfterAYield() {
    co_yield nullptr;
    throw sys::InvalidOperationException("later step failed");
}

engine::Routine InnerThatThrows() {
    // With frames of 0.02 s the wait is over at t = 0.04, in frame 3, well within the four steps
    // of the test.
    co_await engine::WaitForSeconds{0.03};
    throw sys::InvalidOperationException("nested step failed");
}

engine::Routine OuterOfThrowing(bool& resumedAfterInner) {
    co_await InnerThatThrows();
    // Not reached, as the nested exception comes out of the co_await above. The flag staying false
    // shows it.
    resumedAfterInner = true;
}

engine::Routine ThrowingWait() {
    co_await engine::WaitUntil{[]() -> bool { throw sys::InvalidOperationException("wait failed"); }};
}

engine::Routine ThrowingWaitLater() {
    co_yield nullptr;
    int checks = 0;
    // The counter lives in the suspended routine's frame, so the reference stays valid between
    // checks. The first check answers false and the second throws, so the failure comes from a
    // wait already under way.
    co_await engine::WaitUntil{[&checks]() -> bool {
        if (++checks > 1) throw sys::InvalidOperationException("wait failed");
        return false;
    }};
}

// Holds a plain pointer, so the caller must keep the watched executor alive until this routine
// ends.
engine::Routine WaitForEnd(CoroutineExecutor* watched, bool& done) {
    co_await engine::WaitWhile{[watched] { return watched->IsExecuting(); }};
    done = true;
}

struct ThrowCase {
    const char* name;
    // Takes the flag because the nested case needs it; the other cases ignore it.
    std::function<engine::Routine(bool&)> make;
    const char* message;
};
// GoogleTest finds this by argument type and prints the case name in place of the raw bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class CoroutineThrowTest : public CoroutineTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(CoroutineThrowTest, ExecutorEndsWithTheExceptionAndWaitersGoOn) {
    const ThrowCase& c = GetParam();
    bool resumedAfterInner = false;
    auto executor = Start(c.make(resumedAfterInner));

    // Something waiting for the executor to end.
    bool waiterDone = false;
    // Not watched, so the outcomes count only the throwing executor. In the first-step case that
    // one has already ended here, and the waiter must get through all the same.
    auto waiter = CoroutineExecutor::Create(WaitForEnd(executor.get(), waiterDone));
    executors->StartExecutor(waiter);

    Step(4);
    ASSERT_EQ(outcomes.exceptions.size(), 1u);
    EXPECT_THAT(outcomes.exceptions[0], ::testing::HasSubstr(c.message));
    EXPECT_EQ(outcomes.Total(), 1);
    EXPECT_FALSE(resumedAfterInner);
    EXPECT_FALSE(executor->IsExecuting());
    EXPECT_FALSE(executor->kilnCoroutine());
    EXPECT_EQ(executor->executionHandler(), nullptr);
    EXPECT_TRUE(waiterDone);
    // Counts both executors: the one that threw and the waiter, which completed.
    EXPECT_EQ(executors->Count(), 0);
    EXPECT_EQ(Loop().runningCoroutineCount(), 0);
    // Still logged.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr(c.message));
    // Ending by exception leaves the executor in the same state as completion: a cancel is
    // refused.
    EXPECT_THROW(executor->Cancel(), sys::InvalidOperationException);
}

// The cases throw from different places: the start, a resumed step, a nested routine and a wait
// condition. The case name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoroutineThrowTest,
    ::testing::Values(ThrowCase{"FirstStep", [](bool&) { return ThrowAtOnce(); }, "first step failed"},
                      ThrowCase{"AfterAYield", [](bool&) { return ThrowAfterAYield(); }, "later step failed"},
                      ThrowCase{"NestedAfterATimedWait", [](bool& r) { return OuterOfThrowing(r); },
                                "nested step failed"},
                      ThrowCase{"WaitPredicateAtOnce", [](bool&) { return ThrowingWait(); }, "wait failed"},
                      ThrowCase{"WaitPredicateLater", [](bool&) { return ThrowingWaitLater(); }, "wait failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, LoopComponentDestroyedEndsItsExecutorsAsCancelled) {
    int steps = 0;
    auto executor = Start(Forever(steps));
    Step();
    // No frame is run after this, so the cancel callbacks have to arrive during the destruction
    // itself.
    engine::DestroyImmediate(&Loop().sceneObject());
    EXPECT_EQ(outcomes.cancelled, 1);
    EXPECT_FALSE(executor->IsExecuting());
    EXPECT_EQ(executors->Count(), 0);
}

}  // namespace
}  // namespace Quorvale::testing
