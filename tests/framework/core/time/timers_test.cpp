// Timers: expiry order, one expiry per timer per frame (also across a long frame), changes made
// by handlers during a pass, cancelling, failures, and the timer kinds' own rules. The monotonic
// clock is an engine::ManualClock moved by each frame's delta; frames are stepped headless.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time/clock.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/time/FiniteRepeatTimer.hpp"
#include "framework/core/time/InfiniteRepeatTimer.hpp"
#include "framework/core/time/OneShotTimer.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "framework/core/time/UpdateDependentTimer.hpp"

using namespace Quorvale::Timing;
using namespace Quorvale::Timing::Timer;

namespace {

sys::TimeSpan Seconds(double s) { return sys::TimeSpan::FromSeconds(s); }

class TimerTest : public ::testing::Test {
protected:
    // Also called by hand between the cases of the firing table, so it must leave a fresh runtime
    // and a new manager each time.
    void SetUp() override {
        engine::Runtime::Reset();
        // The longest frame stepped in these tests is 5 s, so a limit of 10 s never cuts one
        // short.
        engine::Time::SetMaximumDeltaTime(10.0);  // game time follows real time through a hitch
        manager = engine::SceneObject::Create("TimingManager")->AddComponent<TimingManager>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // One frame of the given length: the clock moves, then the engine runs the frame.
    void Frame(double seconds) {
        // Counted before the step, so handlers that run inside it log this frame's number,
        // starting at 1. The clock must also move before the step, or the manager would still see
        // the previous frame's time.
        ++frame;
        // Rounding keeps a product that lands just below a whole number, which is possible with
        // doubles such as 0.016, from losing a microsecond.
        clock->Advance(std::chrono::microseconds(std::llround(seconds * 1e6)));
        driver.Step(seconds);
    }
    // A handler that writes "<frame>:<name>" into the log.
    template <class TTimer>
    sys::Delegate<void(TTimer&)> Logs(std::string name) {
        // The handler keeps its own copy of the name but points back to the fixture, so it must
        // not run after the fixture is gone.
        return [this, name](TTimer&) { Log(name); };
    }
    // Entries are separated by one space with none in front, giving text such as "1:rep 3:one"
    // that can be compared whole.
    void Log(const std::string& entry) { log += (log.empty() ? "" : " ") + std::to_string(frame) + ":" + entry; }

    std::shared_ptr<OneShotTimer> OneShot(double seconds, std::string name) {
        return std::make_shared<OneShotTimer>(
            Seconds(seconds), std::make_shared<OneShotTimer::Callbacks>(Logs<OneShotTimer>(std::move(name))));
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1'600'000'000'000, 1'000'000);
    engine::ScopedClock scope{clock};
    engine::HeadlessDriver driver;
    // Declared before the sink, which writes into it, so that it exists for as long as the sink
    // does.
    std::vector<std::string> reports;
    engine::ScopedExceptionSink sink{[this](const std::string&, std::exception_ptr e, const engine::Object*) {
        reports.push_back(engine::DescribeException(e));
    }};
    // Not owned here: the engine holds the component, and each SetUp replaces the pointer.
    TimingManager* manager = nullptr;
    int frame = 0;
    std::string log;
};

enum class Kind { OneShot, Infinite, Finite, GameTime };

// Times are in seconds and measured from the moment the timer is started. Frames are numbered from
// 1, as in the log.
struct TimerSpec {
    const char* name;
    Kind kind;
    double seconds;
    int repeats = 0;          // FiniteRepeatTimer only
    int startBeforeFrame = 1;  // started just before this frame runs
};

struct TableCase {
    const char* name;
    std::vector<TimerSpec> timers;
    std::vector<double> frames;
    const char* expected;  // "<frame>:<timer>" in firing order; "+" marks onComplete
};

TEST_F(TimerTest, FiringTable) {
    // Worked case for the repeating timer: after the 3.5 s frame it is due at 1, 2 and 3 s. Frames
    // 1 to 3 fire one expiry each, frames 4 and 5 end at 3.548 s and 3.564 s with nothing due, and
    // frame 6 ends at 4.064 s, past the expiry at 4 s.
    const TableCase cases[] = {
        {"expiry order, not start order", {{"3s", Kind::OneShot, 3}, {"1s", Kind::OneShot, 1}, {"2s", Kind::OneShot, 2}},
         {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, "2:1s 4:2s 6:3s"},
        {"first frame at or after expiry", {{"1s", Kind::OneShot, 1}}, {0.4, 0.4, 0.4}, "3:1s"},
        {"a later, shorter timer goes ahead",
         {{"long", Kind::OneShot, 3}, {"short", Kind::OneShot, 1, 0, 2}},
         {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, "3:short 6:long"},
        // Equal expiry: the later start is placed just before the earlier one.
        {"same expiry, same frame", {{"a", Kind::OneShot, 1}, {"b", Kind::OneShot, 1}}, {1.0}, "1:b 1:a"},
        {"repeat catches up one expiry per frame after a 3.5 s hitch",
         {{"rep", Kind::Infinite, 1}}, {3.5, 0.016, 0.016, 0.016, 0.016, 0.5}, "1:rep 2:rep 3:rep 6:rep"},
        {"finite repeat: n + 1 expiries, completion with the last",
         {{"fin", Kind::Finite, 1, 2}}, {3.5, 0.016, 0.016, 0.016, 2.0}, "1:fin 2:fin 3:fin 3:fin+"},
        {"every kind through a 3.5 s hitch, in expiry order",
         {{"one", Kind::OneShot, 0.5}, {"game", Kind::GameTime, 2.0}, {"rep", Kind::Infinite, 1.0},
          {"fin", Kind::Finite, 1.5, 1}},
         {3.5, 0.016, 0.016, 0.016},
         "1:one 1:rep 1:fin 1:game 2:rep 2:fin 2:fin+ 3:rep"},
        {"a hitch before anything is due changes nothing", {{"5s", Kind::OneShot, 5}}, {3.5, 1.0, 0.5}, "3:5s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run inside one test body, so the fixture is rebuilt by hand. The clock is not
        // set back, which does no harm because expiries are relative to the start. The reports are
        // kept too, so one from an earlier case would still show.
        TearDown();
        SetUp();
        frame = 0;
        log.clear();
        // Counts from 1 to match startBeforeFrame and the log; the frame lengths are therefore
        // read at f - 1.
        for (std::size_t f = 1; f <= c.frames.size(); ++f) {
            for (const auto& t : c.timers) {
                // Timers start before the clock moves for their frame. "short", started before
                // frame 2, begins at 0.5 s, expires at 1.5 s and so fires in frame 3.
                if (t.startBeforeFrame != static_cast<int>(f)) continue;
                const std::string name = t.name;
                switch (t.kind) {
                case Kind::OneShot:
                    manager->StartTimer(OneShot(t.seconds, name));
                    break;
                case Kind::Infinite:
                    manager->StartTimer(std::make_shared<InfiniteRepeatTimer>(
                        Seconds(t.seconds),
                        std::make_shared<InfiniteRepeatTimer::Callbacks>(Logs<InfiniteRepeatTimer>(name))));
                    break;
                case Kind::Finite:
                    // The second callback reports completion. With 2 repeats the timer expires
                    // three times, and "fin+" follows the third "fin" in the same frame.
                    manager->StartTimer(std::make_shared<FiniteRepeatTimer>(
                        Seconds(t.seconds), t.repeats,
                        std::make_shared<FiniteRepeatTimer::Callbacks>(Logs<FiniteRepeatTimer>(name),
                                                                       Logs<FiniteRepeatTimer>(name + "+"))));
                    break;
                case Kind::GameTime:
                    manager->StartTimer(std::make_shared<UpdateDependentTimer>(
                        Seconds(t.seconds),
                        std::make_shared<UpdateDependentTimer::Callbacks>(Logs<UpdateDependentTimer>(name))));
                    break;
                }
            }
            Frame(c.frames[f - 1]);
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(TimerTest, RepeatsKeepTheirRhythmAndLeaveOnlyWhenFinished) {
    auto rep = std::make_shared<InfiniteRepeatTimer>(
        Seconds(1), std::make_shared<InfiniteRepeatTimer::Callbacks>(Logs<InfiniteRepeatTimer>("rep")));
    const MonotonicTime start = MonotonicTime::now();
    manager->StartTimer(rep);
    Frame(1.3);
    // The frame ended at 1.3 s, but the next expiry is 1 s + 1 s = 2 s. Counting from the late
    // frame would give 2.3 s and let the rhythm drift.
    EXPECT_EQ(rep->expiryTime() - start, Seconds(2));  // from the old expiry, not from the late frame
    EXPECT_EQ(rep->startTime() - start, Seconds(1));
    EXPECT_TRUE(manager->IsRunning(rep));
    rep->Cancel();
    EXPECT_FALSE(manager->IsRunning(rep));
    // Runs well past several further expiries, so any entry from the cancelled timer would show in
    // the log.
    Frame(5.0);
    EXPECT_EQ(log, "1:rep");

    auto one = OneShot(1, "one");
    manager->StartTimer(one);
    Frame(1.0);
    EXPECT_FALSE(manager->IsRunning(one));
    manager->StartTimer(one);  // a finished timer may be started again
    Frame(1.0);
    EXPECT_EQ(log, "1:rep 3:one 4:one");
    const auto info = manager->GetDebugInfo();
    // The total counts starts, not distinct timers: rep once and one twice. The maximum is 1
    // because no two were in the list together.
    EXPECT_EQ(info.totalTimers, 3);
    EXPECT_EQ(info.maxTimers, 1);
    EXPECT_EQ(info.timers.Count(), 0);
}

TEST_F(TimerTest, CancellingInsideAPassKeepsTheCancelledTimerFromFiring) {
    auto victim = OneShot(1, "victim");
    auto killer = std::make_shared<OneShotTimer>(
        Seconds(0.5), std::make_shared<OneShotTimer::Callbacks>([&](OneShotTimer&) {
            // The victim is already overdue when this handler runs, so the manager must not fire
            // from a set of due timers fixed at the start of the pass.
            Log("killer");
            victim->Cancel();
        }));
    manager->StartTimer(victim);
    manager->StartTimer(killer);
    Frame(2.0);  // both due in this pass; the killer comes first
    // A second frame shows that the victim was removed and not merely put off.
    Frame(2.0);
    EXPECT_EQ(log, "1:killer");
    EXPECT_EQ(manager->Count(), 0);
}

TEST_F(TimerTest, TimersStartedByAHandlerWaitForTheNextPass) {
    // Due the moment it is started, yet it waits for the next frame. Otherwise a handler that
    // keeps starting zero-length timers could hold the pass in a loop.
    std::shared_ptr<OneShotTimer> zero = OneShot(0, "zero");
    auto starter = std::make_shared<OneShotTimer>(
        Seconds(1), std::make_shared<OneShotTimer::Callbacks>([&](OneShotTimer&) {
            Log("starter");
            manager->StartTimer(zero);
        }));
    manager->StartTimer(starter);
    Frame(1.0);
    EXPECT_EQ(log, "1:starter");
    EXPECT_TRUE(manager->IsRunning(zero));
    Frame(0.016);
    EXPECT_EQ(log, "1:starter 2:zero");
}

TEST_F(TimerTest, ATimerThatRestartsItselfFromItsHandlerStaysInOnce) {
    // Declared first and assigned after, so the handler can capture the variable by reference and
    // find the finished timer in it. A captured copy would still be empty.
    std::shared_ptr<InfiniteRepeatTimer> rep;
    rep = std::make_shared<InfiniteRepeatTimer>(
        Seconds(1), std::make_shared<InfiniteRepeatTimer::Callbacks>([&](InfiniteRepeatTimer&) {
            Log("rep");
            if (frame == 1) manager->StartTimer(rep);
        }));
    manager->StartTimer(rep);
    Frame(1.0);
    // The repeat reschedules the timer and the handler starts it as well; the list must still hold
    // it once, or it would fire twice per period.
    EXPECT_EQ(manager->Count(), 1);
}

TEST_F(TimerTest, AFailingHandlerEndsThePassAndIsHandledAgainNextFrame) {
    int failures = 1;
    auto failing = std::make_shared<OneShotTimer>(
        Seconds(1), std::make_shared<OneShotTimer::Callbacks>([&](OneShotTimer&) {
            Log("failing");
            // The counter goes from 1 to 0 on the first call, which throws; the second call
            // compares 0 and returns normally.
            if (failures-- > 0) throw std::runtime_error("handler failed");
        }));
    manager->StartTimer(OneShot(0.5, "before"));
    manager->StartTimer(failing);
    manager->StartTimer(OneShot(1.5, "behind"));
    Frame(2.0);
    // "behind" was due at 1.5 s, within this 2 s frame, but the exception ended the pass before
    // its turn.
    EXPECT_EQ(log, "1:before 1:failing");
    ASSERT_EQ(reports.size(), 1u);  // the engine reports what escaped the frame call
    EXPECT_TRUE(manager->IsRunning(failing));
    Frame(0.016);
    // The failed timer stayed in the list and is handled first. "before" does not run again
    // because it had been removed when it finished.
    EXPECT_EQ(log, "1:before 1:failing 2:failing 2:behind");
    EXPECT_EQ(manager->Count(), 0);
}

TEST_F(TimerTest, CancelCallsItsHandlersEveryTimeAndUnregisterCallsNothing) {
    int cancels = 0;
    // The expiry handler is left empty; the second argument is the cancel handler, which the test
    // counts.
    auto timer = std::make_shared<OneShotTimer>(
        Seconds(1), std::make_shared<OneShotTimer::Callbacks>(sys::Delegate<void(OneShotTimer&)>{},
                                                              [&](OneShotTimer&) { ++cancels; }));
    // Cancel returns true and calls its handler whether the timer was never started, is running,
    // or has already left the list, so a handler must cope with repeated calls.
    EXPECT_TRUE(timer->Cancel());  // never started
    manager->StartTimer(timer);
    EXPECT_TRUE(timer->Cancel());
    EXPECT_TRUE(timer->Cancel());  // already out of the list
    EXPECT_EQ(cancels, 3);

    auto quiet = OneShot(1, "quiet");
    manager->StartTimer(quiet);
    // Takes the timer out silently. The frame that follows runs past its expiry at 1 s and the log
    // stays empty.
    manager->UnregisterTimer(quiet);
    Frame(2.0);
    EXPECT_EQ(log, "");
    EXPECT_EQ(cancels, 3);
}

TEST_F(TimerTest, NormalizedTimeIsNotCapped) {
    auto timer = OneShot(10, "t");
    manager->StartTimer(timer);
    EXPECT_EQ(timer->NormalizedTime(), 0.0f);
    // Moves the clock without running a frame, so no pass fires or removes the timer and its
    // values can be read past the expiry.
    clock->Advance(std::chrono::seconds(4));
    EXPECT_FLOAT_EQ(timer->NormalizedTime(), 0.4f);
    EXPECT_EQ(timer->timeRemaining(), Seconds(6));
    clock->Advance(std::chrono::seconds(8));
    // After 12 of 10 seconds the value is 1.2 and the remaining time is -2 s. Callers that need a
    // range of 0 to 1 must clamp it themselves.
    EXPECT_FLOAT_EQ(timer->NormalizedTime(), 1.2f);
    EXPECT_EQ(timer->timeRemaining(), Seconds(-2));
}

TEST_F(TimerTest, GameTimeTimerFollowsTheTimeScale) {
    engine::Time::SetTimeScale(0.5);
    manager->StartTimer(std::make_shared<UpdateDependentTimer>(
        Seconds(1), std::make_shared<UpdateDependentTimer::Callbacks>(Logs<UpdateDependentTimer>("game"))));
    manager->StartTimer(OneShot(1, "real"));
    Frame(1.0);
    Frame(0.5);
    Frame(0.5);
    // At half scale, game time reaches 0.5, 0.75 and 1.0 s after the three frames, so the game
    // timer fires in frame 3, while the real-time one is due after the first second.
    EXPECT_EQ(log, "1:real 3:game");
}

TEST_F(TimerTest, ATimerIsNeeded) {
    EXPECT_THROW(manager->StartTimer(std::shared_ptr<OneShotTimer>()), sys::ArgumentNullException);
    // Missing callbacks are refused at construction, so no timer exists that could fail later
    // during a pass.
    EXPECT_THROW(OneShotTimer(Seconds(1), nullptr), sys::ArgumentNullException);
}

}  // namespace
