// Clocks: MonotonicTime on the steady clock, its text form, the synchronised clock, Unix time and
// the capped frame time. The steady clock is an injected engine::ManualClock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/time/clock.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/time/MonotonicTime.hpp"
#include "framework/core/time/MonotonicTimeSynchronisation.hpp"
#include "framework/core/time/SteadyTime.hpp"
#include "framework/core/time/TimeHelper.hpp"
#include "framework/core/time/UnixTime.hpp"

using namespace Quorvale;
using namespace Quorvale::Timing;
using namespace std::chrono_literals;

namespace {

class ClockTest : public ::testing::Test {
protected:
    // The first argument is the wall clock in Unix milliseconds, the second the time since boot in
    // milliseconds: 5'000'000 ms is the 5000 s read below. The two are set apart so that a test
    // can move one without the other.
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(1'600'000'000'000, 5'000'000);  // booted 5000 s ago
    // Installs the clock for the length of each test. It must be declared after the clock it
    // takes.
    engine::ScopedClock scope{clock};
};

TEST_F(ClockTest, SteadyTimeIsTimeSinceBootAndIgnoresTheWallClock) {
    EXPECT_DOUBLE_EQ(SteadyTime::GetSteadyTimeNow(), 5000.0);
    const MonotonicTime before = MonotonicTime::now();
    clock->Advance(1s);
    clock->SetUnixTimeMilliseconds(1'500'000'000'000);  // the user moves the wall clock back
    const MonotonicTime after = MonotonicTime::now();
    // Exactly the one second advanced, although the wall clock went back by about 100'000'000 s in
    // between.
    EXPECT_EQ((after - before).TotalMilliseconds(), 1000.0);
    EXPECT_EQ(MonotonicTime::TimeUntilNow(before), sys::TimeSpan::FromSeconds(1));
    // The result is this time minus the argument, so it is negative when the argument is the later
    // one.
    EXPECT_EQ(before.TimeSince(after), sys::TimeSpan::FromSeconds(-1));
}

TEST_F(ClockTest, NowIsRoundedToWholeMilliseconds) {
    clock->Advance(std::chrono::microseconds(1'600));  // boot time has millisecond resolution
    // The fraction is dropped, not rounded to the nearest: 5'000'000 ms plus 1.6 ms is 5'000'001.6
    // ms and reads as 5'000'001 ms.
    EXPECT_EQ(MonotonicTime::Manipulator::GetTicks(MonotonicTime::now()),
              5'000'001 * sys::TimeSpan::TicksPerMillisecond);
}

TEST(MonotonicTimeTest, TextForms) {
    // The cases cover the optional parts: days and a dot appear when there is at least one day,
    // seven decimals when there is a fraction of a second, and a leading minus for negative spans.
    struct Case {
        sys::TimeSpan span;
        const char* text;
    } cases[] = {
        {sys::TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {sys::TimeSpan::FromSeconds(5), "00:00:05"},
        {sys::TimeSpan(2, 3, 4) + sys::TimeSpan::FromMilliseconds(500), "02:03:04.5000000"},
        {sys::TimeSpan::FromDays(1), "1.00:00:00"},
        {sys::TimeSpan::FromSeconds(-5), "-00:00:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(MonotonicTime(c.span).ToString(), c.text);
}

TEST(MonotonicTimeTest, ArithmeticAndComparison) {
    const MonotonicTime a(sys::TimeSpan::FromSeconds(10));
    // Add returns a new value and leaves a as it was, which the comparisons below depend on.
    const MonotonicTime b = a.Add(sys::TimeSpan::FromSeconds(2.5));
    EXPECT_EQ(b - a, sys::TimeSpan::FromSeconds(2.5));
    EXPECT_EQ(b.Subtract(sys::TimeSpan::FromSeconds(2.5)), a);
    EXPECT_TRUE(a < b && b > a && a <= a && a >= a && a != b);
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(a.CompareTo(MonotonicTime(a)), 0);
    EXPECT_EQ(MonotonicTime::Manipulator::FromTicks(MonotonicTime::Manipulator::GetTicks(b)), b);
}

TEST(MonotonicTimeTest, UnixSecondsCarryOverUnchanged) {
    const UnixTime unix = UnixTime::FromSeconds(1'700'000'000.1234);
    const MonotonicTime m = MonotonicTime::FromUnix(unix);
    // The conversion keeps whole milliseconds. The input ends in .1234 s, so 123 ms remain and the
    // last 0.4 ms are lost, also on the way back to Unix time.
    EXPECT_EQ(m.Span(), sys::TimeSpan::FromMilliseconds(1'700'000'000'123.0));
    EXPECT_DOUBLE_EQ(m.ToUnix().TotalSeconds(), 1'700'000'000.123);
}

TEST(UnixTimeTest, DateConversions) {
    using namespace std::chrono;
    const auto date = sys_days{2020y / March / 1} + 12h + 30min;
    const UnixTime unix = UnixTime::FromDateTime(date);
    // 1 March 2020 is day 18'322 after the Unix start: 18'322 * 86'400 s plus 45'000 s for 12:30
    // gives 1'583'065'800. The date lies just after a leap day.
    EXPECT_DOUBLE_EQ(unix.TotalSeconds(), 1'583'065'800.0);
    EXPECT_EQ(unix.DateTime(), date);
    EXPECT_EQ(UnixTime::FromDateTime(UnixTime::UnixStartTime).TotalSeconds(), 0.0);
}

TEST_F(ClockTest, ResynchronisedClockReadsTheGivenTimeAndFollowsTheSteadyClock) {
    MonotonicTimeSynchronisation sync;
    // The two reads can be compared exactly because the manual clock stands still between them.
    EXPECT_EQ(sync.now(), MonotonicTime::now());  // no difference at construction
    const MonotonicTime server = MonotonicTime::FromUnix(UnixTime(1'700'000'000.0));
    sync.ResynchroniseMonotonicNow(server);
    EXPECT_EQ(sync.now(), server);
    clock->Advance(1500ms);
    // Synchronising shifts the clock once; after that it advances with the steady clock, here by
    // 1.5 s.
    EXPECT_EQ(sync.now() - server, sys::TimeSpan::FromMilliseconds(1500));
}

TEST(TimeHelperTest, CappedUnscaledDeltaTime) {
    struct Case {
        double frame;
        // The cap is 1/15 s, about 0.0667: a frame of 0.5 s is cut to it, 0.016 s passes
        // unchanged, and a frame of exactly 1/15 s sits on the limit.
        float expected;
    } cases[] = {{0.5, 0.06666667f}, {0.016, 0.016f}, {1.0 / 15.0, 0.06666667f}};
    for (const auto& c : cases) {
        // Time state is global to the runtime, so each case starts from a reset one and the scale
        // is set again after it.
        engine::Runtime::Reset();
        engine::Time::SetTimeScale(0.25);  // the cap reads real frame time, not scaled time
        engine::HeadlessDriver driver;
        driver.Step(c.frame);
        EXPECT_FLOAT_EQ(Helper::TimeHelper::CappedUnscaledDeltaTime(), c.expected) << c.frame;
    }
    engine::Runtime::Reset();
}

}  // namespace
