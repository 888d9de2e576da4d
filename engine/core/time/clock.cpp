/*
 * Supplies wall time, time since boot and steady time through a replaceable provider. Readers
 * fetch the provider from an atomic pointer without locking, while replacement takes a mutex and
 * keeps the installed provider alive through a shared pointer. A scoped clock installs a provider
 * and puts the former one back when it is destroyed.
 */
#include "engine/core/time/clock.hpp"

#include <mutex>
#include <time.h>

namespace engine {
namespace {

std::int64_t ReadClockNs(clockid_t id) {
    timespec ts{};
    if (clock_gettime(id, &ts) != 0) return 0;
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

struct ClockState {
    std::mutex mutex;  // guards replacement; reads go through the atomic pointer
    // Declared first because the two members below are initialized from it, in declaration order.
    std::shared_ptr<IClockProvider> system = std::make_shared<SystemClockProvider>();
    std::shared_ptr<IClockProvider> installed = system;
    std::atomic<IClockProvider*> current{system.get()};
};

ClockState& State() {
    static ClockState* state = new ClockState();  // outlives every reader at exit
    return *state;
}

}  // namespace

std::int64_t SystemClockProvider::UnixTimeMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemClockProvider::ElapsedRealtimeMilliseconds() {
    // CLOCK_BOOTTIME also counts time spent suspended, which CLOCK_MONOTONIC on Linux does not.
    return ReadClockNs(CLOCK_BOOTTIME) / 1'000'000;
}

std::chrono::nanoseconds SystemClockProvider::SteadyNow() {
    return std::chrono::nanoseconds(ReadClockNs(CLOCK_MONOTONIC));
}

// The elapsed time seeds both the boot and the steady clock; 5 ms is held as 5,000,000 ns.
ManualClock::ManualClock(std::int64_t unixTimeMilliseconds, std::int64_t elapsedRealtimeMilliseconds)
    : unixNs_(unixTimeMilliseconds * 1'000'000),
      bootNs_(elapsedRealtimeMilliseconds * 1'000'000),
      steadyNs_(elapsedRealtimeMilliseconds * 1'000'000) {}

void ManualClock::Advance(std::chrono::nanoseconds duration) {
    unixNs_ += duration.count();
    bootNs_ += duration.count();
    steadyNs_ += duration.count();
}

IClockProvider& Clocks::Provider() { return *State().current.load(std::memory_order_acquire); }

std::shared_ptr<IClockProvider> Clocks::SetProvider(std::shared_ptr<IClockProvider> provider) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto previous = state.installed;
    state.installed = provider ? std::move(provider) : state.system;
    // Published after installed owns the provider; the release store pairs with the acquire load
    // in Provider.
    state.current.store(state.installed.get(), std::memory_order_release);
    return previous;
}

ScopedClock::ScopedClock(std::shared_ptr<IClockProvider> provider)
    : previous_(Clocks::SetProvider(std::move(provider))) {}

ScopedClock::~ScopedClock() { Clocks::SetProvider(previous_); }

}  // namespace engine
