/*
 * Pins down when routines run within a frame. Trace entries carry the frame number, and a host
 * component marks Update and LateUpdate, so the expected lists show on which side of those calls a
 * routine resumed. The tests cover the kinds of wait, nesting, waiting for another routine,
 * exceptions, and the ways a routine ends early. The fixture uses up frame 1 to start the host, so
 * the first step of a test is frame 2.
 */
#include "tests/engine/core/runtime_test_support.hpp"

#include "engine/lang/errors.hpp"

using engine::testing::RuntimeTest;
using engine::testing::Trace;
using engine::testing::Tracer;

namespace engine {
namespace {

using Strings = std::vector<std::string>;

void Mark(const std::string& what) { Trace().push_back(what + "@" + std::to_string(Time::frameCount())); }

struct Host : ComponentT<Host> {
    void Update() override { Trace().push_back("Update@" + std::to_string(Time::frameCount())); }
    void LateUpdate() override { Trace().push_back("Late@" + std::to_string(Time::frameCount())); }
};

class RuntimeRoutineTest : public RuntimeTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        RuntimeTest::SetUp();
        host = SceneObject::Create("H")->AddComponent<Host>();
        Step();  // frame 1: the host is started
        // Drops what frame 1 wrote, so a test's trace begins with its own events.
        TakeTrace();
    }
};

// Suspends n times; with n = 0 it ends without suspending at all, which the test of an immediate
// end relies on.
Routine NextFrames(int n) {
    Mark("begin");
    for (int i = 0; i < n; ++i) {
        co_yield nullptr;
        Mark("resumed");
    }
}

TEST_F(RuntimeRoutineTest, FirstStepRunsInsideStartAndNullResumesAfterUpdate) {
    RoutineHandle h = host->StartRoutine(NextFrames(2));
    EXPECT_EQ(TakeTrace(), (Strings{"begin@1"}));
    EXPECT_TRUE(h.IsRunning());
    Step(2);
    EXPECT_EQ(TakeTrace(), (Strings{"Update@2", "resumed@2", "Late@2", "Update@3", "resumed@3", "Late@3"}));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(Runtime::Current().RunningRoutineCount(), 0u);
}

TEST_F(RuntimeRoutineTest, RoutineEndingInItsFirstStepIsDoneAtOnce) {
    RoutineHandle h = host->StartRoutine(NextFrames(0));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(Runtime::Current().RunningRoutineCount(), 0u);
}

Routine Timed() {
    co_await WaitForSeconds{0.05};  // started at frame 1 (0.02 s): 0.07 s is passed at frame 4
    Mark("scaled");
    co_await WaitForSecondsRealtime{0.03};
    Mark("realtime");
    co_await WaitForEndOfFrame{};
    Mark("endOfFrame");
    // Reached at the end of frame 6, after that frame's fixed steps, so it resumes in the fixed
    // phase of frame 7, ahead of Update.
    co_await WaitForFixedUpdate{};
    Mark("fixed");
}

TEST_F(RuntimeRoutineTest, TimedEndOfFrameAndFixedWaits) {
    host->StartRoutine(Timed());
    // Frames 2 to 4 bring the scaled clock to 0.04, 0.06 and 0.08 s; the last is the first beyond
    // 0.07, so "scaled" falls in frame 4, between Update and LateUpdate.
    Step(3);
    EXPECT_EQ(TakeTrace(), (Strings{"Update@2", "Late@2", "Update@3", "Late@3", "Update@4", "scaled@4", "Late@4"}));
    Step(2);
    // the real-time wait began at 0.08 s and ends at 0.11 s: frame 6 (0.12 s)
    EXPECT_EQ(TakeTrace(), (Strings{"Update@5", "Late@5", "Update@6", "realtime@6", "Late@6", "endOfFrame@6"}));
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"fixed@7", "Update@7", "Late@7"}));
}

TEST_F(RuntimeRoutineTest, ScaledWaitFollowsTheTimeScale) {
    // At scale 0 the scaled clock stands still, so three frames do not use up even 0.01 s. Back at
    // scale 1, frame 5 adds 0.02 s and the wait ends there.
    Time::SetTimeScale(0.0);
    host->StartRoutine([]() -> Routine {
        co_await WaitForSeconds{0.01};
        Mark("scaled");
    }());
    Step(3);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "scaled@4"), 0);
    TakeTrace();
    Time::SetTimeScale(1.0);
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"Update@5", "scaled@5", "Late@5"}));
}

TEST_F(RuntimeRoutineTest, WaitUntilAndWaitWhile) {
    bool flag = false;
    // The pointer is a parameter because parameters are copied into the coroutine's frame. A
    // capture would live in the temporary lambda, which is gone after this statement while the
    // routine is still waiting.
    host->StartRoutine([](bool* f) -> Routine {
        co_await WaitUntil{[] { return true; }};  // already true: goes on at once
        Mark("until-at-once");
        co_await WaitUntil{[f] { return *f; }};
        Mark("until");
        co_await WaitWhile{[f] { return *f; }};
        Mark("while");
    }(&flag));
    EXPECT_EQ(TakeTrace(), (Strings{"until-at-once@1"}));
    Step();
    // Frame 2 ran with the flag false and resumed nothing. In frame 3 the true flag ends WaitUntil
    // and at once holds up WaitWhile, which goes on in frame 4 when the flag is false again.
    flag = true;
    Step();
    flag = false;
    Step();
    auto trace = TakeTrace();
    EXPECT_EQ(trace, (Strings{"Update@2", "Late@2", "Update@3", "until@3", "Late@3", "Update@4", "while@4", "Late@4"}));
}

Routine Inner(int n) {
    Mark("inner-begin");
    for (int i = 0; i < n; ++i) co_yield nullptr;
    Mark("inner-end");
}

Routine Outer() {
    Mark("outer-begin");
    // The inner routine starts within the same step, so "inner-begin" carries the same frame as
    // "outer-begin". When it ends in frame 2, the outer one continues before LateUpdate, without
    // losing a frame.
    co_await Inner(1);
    Mark("outer-after-inner");
    co_await Inner(0);  // ends in its first step: the outer goes on in the same step
    Mark("outer-end");
}

TEST_F(RuntimeRoutineTest, NestedRoutineRunsAtOnceAndTheCallerGoesOnWhenItEnds) {
    host->StartRoutine(Outer());
    EXPECT_EQ(TakeTrace(), (Strings{"outer-begin@1", "inner-begin@1"}));
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"Update@2", "inner-end@2", "outer-after-inner@2", "inner-begin@2", "inner-end@2",
                                    "outer-end@2", "Late@2"}));
}

TEST_F(RuntimeRoutineTest, WaitingForAnotherStartedRoutine) {
    RoutineHandle first = host->StartRoutine(NextFrames(2));
    host->StartRoutine([](RoutineHandle other) -> Routine {
        co_await other;
        Mark("other-done");
    }(first));
    TakeTrace();
    Step(3);
    auto trace = TakeTrace();
    auto done = std::find(trace.begin(), trace.end(), "other-done@3");
    EXPECT_NE(done, trace.end());
    // The waiter goes on in the frame in which the other routine ends, but after its last step:
    // "resumed@3" must stand before "other-done@3".
    EXPECT_LT(std::find(trace.begin(), trace.end(), "resumed@3"), done);
}

Routine Thrower() {
    Mark("before");
    co_yield nullptr;
    throw sys::InvalidOperationException("routine broke");
}

Routine NestedThrowCaught() {
    try {
        // An exception in an awaited routine comes out of the co_await in the caller, which can
        // catch it like one from a plain call.
        co_await Thrower();
    } catch (const sys::InvalidOperationException&) {
        Mark("caught");
    }
}

TEST_F(RuntimeRoutineTest, ThrowingRoutineEndsAndIsReportedAndTheFrameGoesOn) {
    RoutineHandle h = host->StartRoutine(Thrower());
    host->StartRoutine(NestedThrowCaught());
    TakeTrace();
    Step(2);
    EXPECT_TRUE(h.IsDone());
    // One report for two throwing routines: the one started directly has no caller to catch its
    // exception, while the nested one was caught and is not reported.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].context, "H (engine::(anonymous namespace)::Host).Routine");
    EXPECT_EQ(reports[0].text, "System.InvalidOperationException: routine broke");
    EXPECT_EQ(TakeTrace(), (Strings{"Update@2", "caught@2", "Late@2", "Update@3", "Late@3"}));
}

TEST_F(RuntimeRoutineTest, StoppingAndDestroyingEndRoutinesWithoutLeaks) {
    // Each routine holds a heap object in its frame; ASan reports it if a frame leaks.
    auto holder = [](std::string tag) -> Routine {
        auto payload = std::make_unique<std::string>(tag);
        // The routine is stopped while waiting inside a nested one, so ending it has to release
        // both frames, the outer one with its payload.
        co_await Inner(100);
        Mark(*payload);
    };
    RoutineHandle a = host->StartRoutine(holder("a"));
    RoutineHandle b = host->StartRoutine(holder("b"));
    SceneObject* other = SceneObject::Create("O");
    auto* otherHost = other->AddComponent<Host>();
    RoutineHandle c = otherHost->StartRoutine(holder("c"));
    RoutineHandle d = otherHost->StartRoutine(holder("d"));
    host->StopRoutine(a);
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsRunning());
    other->SetActive(false);  // deactivation ends the object's routines
    EXPECT_TRUE(c.IsDone());
    other->SetActive(true);
    // Activating the object again does not bring c and d back; a new routine is needed to test
    // destruction.
    RoutineHandle e = otherHost->StartRoutine(holder("e"));
    DestroyImmediate(other);
    EXPECT_TRUE(e.IsDone());
    Step();
    EXPECT_TRUE(b.IsRunning());
    // The handle d is not looked at by itself, but a count of 1 with b still running means that it
    // has ended too.
    EXPECT_EQ(Runtime::Current().RunningRoutineCount(), 1u);
    (void)d;
}

TEST_F(RuntimeRoutineTest, RoutineThatDestroysItsOwnObjectStopsAtItsNextWait) {
    SceneObject* o = SceneObject::Create("Self");
    o->AddComponent<Tracer>();
    auto* h = o->AddComponent<Host>();
    Step();
    TakeTrace();
    RoutineHandle r = h->StartRoutine([](SceneObject* self) -> Routine {
        co_yield nullptr;
        // Destroy takes effect at the end of the frame. The code up to the next wait still runs,
        // as do the object's late calls, and only then come OnDisable and OnDestroy.
        Destroy(self);
        Mark("after-destroy");
        co_yield nullptr;
        Mark("never");
    }(o));
    Step();
    auto trace = TakeTrace();
    // "Update@3" and "Late@3" appear twice because two hosts are alive: the fixture's own and the
    // one on this object.
    EXPECT_EQ(trace, (Strings{"Self.FixedUpdate", "Update@3", "Self.Update", "Update@3", "after-destroy@3", "Late@3",
                              "Self.LateUpdate", "Late@3", "Self.OnDisable", "Self.OnDestroy"}));
    EXPECT_TRUE(r.IsDone());
    Step();
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "never@4"), 0);
}

TEST_F(RuntimeRoutineTest, StartingOnAnInactiveObjectFails) {
    host->sceneObject().SetActive(false);
    EXPECT_THROW(host->StartRoutine(NextFrames(1)), sys::InvalidOperationException);
}

}  // namespace
}  // namespace engine
