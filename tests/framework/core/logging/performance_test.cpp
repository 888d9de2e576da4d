// Performance counters with phases, and profiler sample names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/time/clock.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"

using namespace Quorvale;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

// A clock that moves only when told, starting at the real time so that the seconds since
// start-up stay small.
class PerformanceCounterTest : public ::testing::Test {
protected:
    // The members are initialised in declaration order, so MakeClock() has finished before scope_
    // receives the clock. The log callback is static and holds this fixture, which is why the
    // destructor clears it.
    PerformanceCounterTest() : clock_(MakeClock()), scope_(clock_) {
        PerformanceCounterHelper::onLog = [this](const std::string& text) { texts_.push_back(text); };
    }
    ~PerformanceCounterTest() override { PerformanceCounterHelper::onLog = nullptr; }

    // The call to CurrentTime() happens before scope_ is built, hence before the manual clock is
    // in place. The manual clock then starts at a steady time no earlier than that, so elapsed
    // times do not come out negative.
    static std::shared_ptr<engine::ManualClock> MakeClock() {
        PerformanceCounterHelper::CurrentTime();  // fixes the start of the application first
        auto clock = std::make_shared<engine::ManualClock>();
        clock->SetSteadyNow(std::chrono::steady_clock::now().time_since_epoch());
        return clock;
    }

    std::shared_ptr<engine::ManualClock> clock_;
    // Declared after clock_, so it is destroyed first, while the clock still exists.
    engine::ScopedClock scope_;
    std::vector<std::string> texts_;
};

// The described name carries a namespace, but the sample names expected below use only its last
// part.
class SampledPopulator {
public:
    static void Describe(sys::TypeBuilder<SampledPopulator>& t) { t.Named("Quorvale.Ui.SampledPopulator", "Tests"); }
};

// Implements the handle interface without being the helper's own Counter, which is what provokes
// the cast errors in the Misuse test.
class ForeignHandle : public IPerformanceCounterHandle {
public:
    std::string fullName() const override { return "x"; }
    sys::TimeSpan duration() const override { return {}; }
    void Dispose() override {}
    bool Cancel() override { return false; }
};

}  // namespace

TEST_F(PerformanceCounterTest, TwoPhasesNeedThreeEndsOnTheParent) {
    // The collection of handles is static and shared by the whole process, so the test compares
    // against the count it found rather than against zero.
    const int running = PerformanceCounterHelper::counterHandles().Count();
    auto parent = PerformanceCounterHelper::BeginTiming("StartSession");
    // The returned handle can be dropped, because the phase is ended through the parent.
    PerformanceCounterHelper::BeginTiming(parent, "WaitForActive");
    clock_->Advance(1234ms);
    PerformanceCounterHelper::EndTiming(parent);  // ends the first phase
    PerformanceCounterHelper::BeginTiming(parent, "LoadData");
    clock_->Advance(500ms);
    // Begun on the parent while LoadData is still running, so its name is StartSession.Bundles and
    // the parent now has two open phases.
    auto sub = PerformanceCounterHelper::BeginTiming(parent, "Bundles");
    clock_->Advance(250ms);
    // The three are the parent, LoadData and Bundles; WaitForActive has already been removed by
    // its EndTiming.
    EXPECT_EQ(PerformanceCounterHelper::counterHandles().Count(), running + 3);
    PerformanceCounterHelper::EndTiming(parent);  // the most recent phase
    PerformanceCounterHelper::EndTiming(parent);  // the one before
    PerformanceCounterHelper::EndTiming(parent);  // now the parent itself
    // The clock reads 1.234 s when LoadData begins, 1.734 s when Bundles begins and 1.984 s at the
    // end. That gives 0.25 s for Bundles, 0.25 + 0.5 = 0.75 s for LoadData and 1.984 s for the
    // parent, reported innermost first.
    EXPECT_THAT(texts_, ElementsAre("StartSession.WaitForActive: 00:00:01.2340000s",
                                    "StartSession.Bundles: 00:00:00.2500000s",
                                    "StartSession.LoadData: 00:00:00.7500000s",
                                    "StartSession: 00:00:01.9840000s"));
    EXPECT_EQ(PerformanceCounterHelper::counterHandles().Count(), running);
}

TEST_F(PerformanceCounterTest, FullNameOfAPhaseOfAPhase) {
    auto top = PerformanceCounterHelper::BeginTiming("Scene");
    auto phase = PerformanceCounterHelper::BeginTiming(top, "Load");
    auto inner = PerformanceCounterHelper::BeginTiming(phase, "Assets");
    EXPECT_EQ(inner->fullName(), "Scene.Load.Assets");
    // Ends Assets, the open child of Load. The next call on top ends Load, and only the last one
    // ends Scene.
    PerformanceCounterHelper::EndTiming(phase);
    PerformanceCounterHelper::EndTiming(top);
    PerformanceCounterHelper::EndTiming(top);
    // The clock never moved, and a zero duration prints without the seven decimals seen in the
    // previous test.
    EXPECT_THAT(texts_, ElementsAre("Scene.Load.Assets: 00:00:00s", "Scene.Load: 00:00:00s", "Scene: 00:00:00s"));
}

TEST_F(PerformanceCounterTest, CancelThenDisposeRemovesOnce) {
    auto other = PerformanceCounterHelper::BeginTiming("Other");
    auto counter = PerformanceCounterHelper::BeginTiming("Command");
    // Taken after both counters have begun, so cancelling one must give exactly one less.
    const int running = PerformanceCounterHelper::counterHandles().Count();
    EXPECT_TRUE(counter->Cancel());
    EXPECT_EQ(PerformanceCounterHelper::counterHandles().Count(), running - 1);
    counter->Dispose();
    // Cancelling again still returns true but removes nothing more, and the unrelated counter must
    // stay in the collection.
    EXPECT_TRUE(counter->Cancel());
    EXPECT_EQ(PerformanceCounterHelper::counterHandles().Count(), running - 1);
    EXPECT_TRUE(PerformanceCounterHelper::counterHandles().Contains(other));
    other->Dispose();
    // Neither Cancel nor Dispose reports a duration; the texts in the other tests come from
    // EndTiming.
    EXPECT_TRUE(texts_.empty());
}

TEST_F(PerformanceCounterTest, Misuse) {
    // The static cast relies on BeginTiming handing out Counter objects, and is needed to reach
    // RemoveLastNestedCounter.
    auto counter = std::static_pointer_cast<PerformanceCounterHelper::Counter>(PerformanceCounterHelper::BeginTiming("A"));
    try {
        counter->RemoveLastNestedCounter();
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Counter does not have nested-counters, so nothing can be removed.");
    }
    auto foreign = std::make_shared<ForeignHandle>();
    EXPECT_THROW(PerformanceCounterHelper::EndTiming(foreign), sys::InvalidCastException);
    // A foreign handle is refused as a parent as well as when ending.
    EXPECT_THROW(PerformanceCounterHelper::BeginTiming(foreign, "child"), sys::InvalidCastException);
    // Removes the counter from the shared collection, so it does not outlive the test there.
    counter->Dispose();
}

TEST(ProfilerSampleGroupTest, NameBuiltOncePerClass) {
    ProfilerSampleGroup group(".OnUpdate()");
    EXPECT_EQ(group.BeginSample<SampledPopulator>(), "SampledPopulator.OnUpdate()");
    group.EndSample();
    EXPECT_EQ(group.BeginSample<SampledPopulator>(), "SampledPopulator.OnUpdate()");
    // Two samples for the same class leave one entry, so the second call found the name already
    // built.
    EXPECT_EQ(group.updateNameMap.Count(), 1);
    ProfilerSample sample("OnboardingManager.ProcessTips()");
    sample.BeginSample();
    sample.EndSample();
    EXPECT_EQ(sample.sampleName, "OnboardingManager.ProcessTips()");
}
