#pragma once
// Every clock the program reads, behind one process-wide provider that tests replace with a
// ManualClock (restored by ScopedClock). Reading is lock-free; replace providers only while no
// other thread is reading through the one being removed (tests install theirs up front).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

class IClockProvider {
public:
    virtual ~IClockProvider() = default;
    // Device wall time: milliseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t UnixTimeMilliseconds() = 0;
    // Time since boot, counting on while the device sleeps (milliseconds).
    virtual std::int64_t ElapsedRealtimeMilliseconds() = 0;
    // A monotonic clock with an unspecified origin; not advanced during sleep on every system.
    virtual std::chrono::nanoseconds SteadyNow() = 0;
};

// The operating system's clocks: the system clock, CLOCK_BOOTTIME and CLOCK_MONOTONIC.
class SystemClockProvider final : public IClockProvider {
public:
    std::int64_t UnixTimeMilliseconds() override;
    std::int64_t ElapsedRealtimeMilliseconds() override;
    std::chrono::nanoseconds SteadyNow() override;
};

// A clock that moves only when told. Advance moves all three clocks; the setters move one, e.g.
// SetUnixTimeMilliseconds models the user changing the wall clock. Safe to read from any thread.
class ManualClock final : public IClockProvider {
public:
    explicit ManualClock(std::int64_t unixTimeMilliseconds = 1'600'000'000'000,
                         std::int64_t elapsedRealtimeMilliseconds = 0);
    std::int64_t UnixTimeMilliseconds() override { return unixNs_.load() / 1'000'000; }
    std::int64_t ElapsedRealtimeMilliseconds() override { return bootNs_.load() / 1'000'000; }
    std::chrono::nanoseconds SteadyNow() override { return std::chrono::nanoseconds(steadyNs_.load()); }

    void Advance(std::chrono::nanoseconds duration);
    void SetUnixTimeMilliseconds(std::int64_t value) { unixNs_ = value * 1'000'000; }
    void SetElapsedRealtimeMilliseconds(std::int64_t value) { bootNs_ = value * 1'000'000; }
    void SetSteadyNow(std::chrono::nanoseconds value) { steadyNs_ = value.count(); }

private:
    std::atomic<std::int64_t> unixNs_;
    std::atomic<std::int64_t> bootNs_;
    std::atomic<std::int64_t> steadyNs_;
};

class Clocks {
public:
    static std::int64_t UnixTimeMilliseconds() { return Provider().UnixTimeMilliseconds(); }
    // Whole and fractional seconds since 1970-01-01 UTC (millisecond resolution).
    static double UnixTimeSeconds() { return static_cast<double>(UnixTimeMilliseconds()) / 1000.0; }
    static std::int64_t ElapsedRealtimeMilliseconds() { return Provider().ElapsedRealtimeMilliseconds(); }
    static std::chrono::nanoseconds SteadyNow() { return Provider().SteadyNow(); }
    static double SteadySeconds() {
        return std::chrono::duration<double>(SteadyNow()).count();
    }

    static IClockProvider& Provider();
    // Installs a provider and returns the previous one; null puts the system clocks back.
    static std::shared_ptr<IClockProvider> SetProvider(std::shared_ptr<IClockProvider> provider);
};

// Installs a clock provider for a scope and puts the previous one back at its end.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<IClockProvider> provider);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<IClockProvider> previous_;
};

}  // namespace engine
