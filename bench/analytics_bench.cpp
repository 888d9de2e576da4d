/*
 * Times two ways of delivering one analytics event to a pair of recorders. The fixture installs
 * the recorders as the engine's analytics services, steps a headless runtime until a component has
 * acquired the manager, then gives the manager its sources. One benchmark triggers a prepared
 * notification on that manager; the other fills the map itself and calls the two controllers
 * directly. Both empty the recorders through the fixture after each event, so they stay bounded.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/text.hpp"
#include "engine/platform/analytics.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/common/Profile.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/shell/AnalyticsManager.hpp"

// One ordinary event (a custom event with one own parameter) raised to the analytics manager, which
// refreshes the standard parameters and sends to both recording sinks, against building the same
// map by hand and handing it to the two recorders. The recorders are emptied outside the timing.
namespace {

using Quorvale::Analytics::EventData;

// Fixed answers, so each event carries the same values. The hand-built map repeats them as
// literals ("player-1", 5000, "v1", "otter"), so a change here must be made there too.
struct Sources final : Fennmoor::IAnalyticsSources {
    std::shared_ptr<Fennmoor::Profile> profile = std::make_shared<Fennmoor::Profile>();
    bool Guided() const override { return false; }
    bool EventOnboardingCounts() const override { return false; }
    bool TryGetRemoteSessionIdentifier(std::string& id) const override {
        id = "player-1";
        return true;
    }
    std::int64_t CurrentTime() const override { return 5000; }
    std::shared_ptr<const Fennmoor::Profile> OwnProfile() const override { return profile; }
    std::vector<std::string> Variants() const override { return {"v1"}; }
    std::optional<std::string> Cohort() const override { return "otter"; }
};

class BenchInitialiser : public engine::ComponentT<BenchInitialiser, Quorvale::Initialiser> {
public:
    // Null until OnInitialise has run; the fixture steps the driver after adding the component and
    // only then reads it.
    Fennmoor::AnalyticsManager* analytics = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        analytics = AcquireManager<Fennmoor::AnalyticsManager>();
    }
};

struct AnalyticsFixture {
    // The members declared below are already constructed when this body runs, so the recorders
    // exist before they are installed. The reset comes before the installation, and the sources
    // are set before any event is triggered.
    AnalyticsFixture() {
        engine::Runtime::Reset();
        engine::analytics::SetMobileService(mobile);
        engine::analytics::SetEngineService(kiln);
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        driver.Step();
        shell = engine::SceneObject::Create("Shell")->AddComponent<BenchInitialiser>();
        driver.Step();
        shell->analytics->SetSources(sources);
        sources->profile->AddCurrency(Fennmoor::Profile::HardCurrency, 25);
        sources->profile->AddCurrency(Fennmoor::Profile::SoftCurrency, 1300);
        own.Add("Level", sys::Any(4));
    }
    // The reset runs before the members are destroyed, so the recorders, sources and driver still
    // exist during it.
    ~AnalyticsFixture() { engine::Runtime::Reset(); }
    // Pausing the timer has a cost of its own, so it happens once per batch: at one recorded event
    // per iteration, 255 calls return at once and the 256th clears. Only one recorder is counted,
    // but both are cleared together.
    void Empty(benchmark::State& state) {
        if (kiln->events.size() < 256) return;
        state.PauseTiming();
        kiln->events.clear();
        mobile->calls.clear();
        state.ResumeTiming();
    }
    std::shared_ptr<engine::analytics::RecordingMobileAnalytics> mobile = std::make_shared<engine::analytics::RecordingMobileAnalytics>();
    std::shared_ptr<engine::analytics::RecordingEngineAnalytics> kiln = std::make_shared<engine::analytics::RecordingEngineAnalytics>();
    std::shared_ptr<Sources> sources = std::make_shared<Sources>();
    engine::HeadlessDriver driver{1.0 / 60.0};
    BenchInitialiser* shell = nullptr;
    EventData own;
};

void BM_Analytics_OrdinaryEventThroughTheManager(benchmark::State& state) {
    AnalyticsFixture f;
    // Built once outside the loop, so constructing the notification is not timed.
    const Fennmoor::NotificationSendCustomAnalyticsEvent event("Levelled_Up", f.own);
    for (auto _ : state) {
        f.shell->analytics->Trigger(event);
        f.Empty(state);
    }
}
BENCHMARK(BM_Analytics_OrdinaryEventThroughTheManager);

void BM_Analytics_SameMapByHand(benchmark::State& state) {
    AnalyticsFixture f;
    // The controllers are made after the fixture has installed the recorders and, being declared
    // later, are destroyed before its reset.
    Quorvale::Analytics::KilnAnalyticsController kilnSink;
    Quorvale::Analytics::MobileAnalyticsController mobileSink;
    for (auto _ : state) {
        // A new map for each event, so its allocations and string conversions are part of the
        // measured time.
        EventData data;
        data.Add("Platform", sys::Any(engine::Application::Platform()));
        data.Add("Device_Model", sys::Any(engine::Device::Model()));
        data.Add("Player_Id", sys::Any(std::string("player-1")));
        // A tick is 100 ns, so a nanosecond count is divided by 100: 1,000,000,000 becomes
        // 10,000,000 ticks, one second.
        data.Add("Time_Stamp", sys::Any(sys::TimeSpan::FromTicks(engine::Clocks::SteadyNow().count() / 100).ToString()));
        data.Add("Time_Played", sys::Any(5000));
        data.Add("City_Level", sys::Any(f.sources->profile->CityLevel()));
        // Name and amount pairs in one string: balances of 25 and 1300 give "hard,25,soft,1300".
        data.Add("Currencies", sys::Any("hard," + std::to_string(f.sources->profile->GetCurrency(Fennmoor::Profile::HardCurrency)) +
                                        ",soft," + std::to_string(f.sources->profile->GetCurrency(Fennmoor::Profile::SoftCurrency))));
        data.Add("Variants", sys::Any(std::string("v1")));
        data.Add("Cohort", sys::Any(std::string("otter")));
        data.Add("Level", sys::Any(4));
        kilnSink.LogCustomEvent("Levelled_Up", data);
        mobileSink.LogCustomEvent("Levelled_Up", data);
        f.Empty(state);
    }
}
BENCHMARK(BM_Analytics_SameMapByHand);

}  // namespace
