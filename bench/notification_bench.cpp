/*
 * Times raising a Tick through NotificationManager and sets it beside direct calls to the same
 * number of handlers. The fixture resets the runtime, creates the manager on a scene object and
 * subscribes listeners whose handlers all add to one sum. Each benchmark does its setup before the
 * timed loop, raises one Tick per iteration and hands the sum to DoNotOptimize so the additions
 * are not removed.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/notifications/NotificationManager.hpp"

// One message raised to 1,000 listeners, against a plain loop over std::function handlers; the
// "per_listener" counter is the time per listener. The changing case has a handler that stops and
// re-subscribes another listener in every dispatch, so every later turn checks its subscription.
namespace {

using Quorvale::NotificationManagement::INotification;
using Quorvale::NotificationManagement::INotificationListener;
using Quorvale::NotificationManagement::NotificationManager;

constexpr int kListeners = 1000;

struct Tick : INotification {
    int value = 1;
};
struct Listener : INotificationListener {};

struct BusFixture {
    BusFixture() {
        engine::Runtime::Reset();
        bus = engine::SceneObject::Create("Bus")->AddComponent<NotificationManager>();
        listeners.resize(kListeners);
        for (auto& l : listeners) {
            l = std::make_unique<Listener>();
            // The handler captures this, so the fixture must stay at one address while the
            // subscriptions exist.
            bus->Listen<Tick>(l.get(), [this](const Tick& t) { sum += t.value; });
        }
    }
    ~BusFixture() { engine::Runtime::Reset(); }
    NotificationManager* bus = nullptr;
    std::vector<std::unique_ptr<Listener>> listeners;
    long long sum = 0;
};

void PerListener(benchmark::State& state) {
    // The rate flag multiplies by the iteration count and divides by the time, and the invert flag
    // takes the reciprocal. At 5 microseconds per iteration this gives 5 nanoseconds per listener.
    state.counters["per_listener"] =
        benchmark::Counter(kListeners, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Notification_Raise1000Listeners(benchmark::State& state) {
    BusFixture f;
    const Tick tick;
    for (auto _ : state) {
        f.bus->Trigger(tick);
        benchmark::DoNotOptimize(f.sum);
    }
    PerListener(state);
}
BENCHMARK(BM_Notification_Raise1000Listeners);

void BM_Notification_Raise1000ListenersWhileOneChanges(benchmark::State& state) {
    BusFixture f;
    Listener changer;
    Listener* moved = f.listeners[kListeners / 2].get();
    // The listener at index 500 is unsubscribed first, so it comes back only through the changer's
    // handler, during the first Trigger. From then on, each dispatch drops and renews that
    // subscription while the manager is still delivering.
    f.bus->StopListener(moved);
    f.bus->Listen<Tick>(&changer, [&f, moved](const Tick&) {
        f.bus->StopListener<Tick>(moved);
        f.bus->Listen<Tick>(moved, [&f](const Tick& t) { f.sum += t.value; });
    });
    const Tick tick;
    for (auto _ : state) {
        f.bus->Trigger(tick);
        benchmark::DoNotOptimize(f.sum);
    }
    PerListener(state);
}
BENCHMARK(BM_Notification_Raise1000ListenersWhileOneChanges);

void BM_Notification_PlainFunctionLoop1000(benchmark::State& state) {
    long long sum = 0;
    // The vector holds 1,000 copies of one handler, all adding to the same local sum.
    std::vector<std::function<void(const Tick&)>> handlers(kListeners, [&sum](const Tick& t) { sum += t.value; });
    const Tick tick;
    for (auto _ : state) {
        for (const auto& handler : handlers) handler(tick);
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_Notification_PlainFunctionLoop1000);

}  // namespace
