#pragma once
// A point on the steady clock (time since device boot) as a time span. Elapsed time is always
// the difference of two readings, so wall-clock changes and time zones never reach it. A value
// made with FromUnix reads a synchronised clock (server time in Unix seconds) instead.
#include <cstdint>
#include <string>

#include "engine/lang/text.hpp"
#include "framework/core/time/UnixTime.hpp"

namespace Quorvale::Timing {

class MonotonicTime {
public:
    class Manipulator;

    constexpr MonotonicTime() noexcept = default;
    constexpr explicit MonotonicTime(sys::TimeSpan timespan) noexcept : timespan(timespan) {}
    constexpr MonotonicTime(const MonotonicTime& other) noexcept = default;
    constexpr MonotonicTime& operator=(const MonotonicTime& other) noexcept = default;

    // The steady clock now, rounded to whole milliseconds.
    static MonotonicTime now();
    static sys::TimeSpan TimeUntilNow(MonotonicTime sinceTime) { return now() - sinceTime; }

    MonotonicTime Add(sys::TimeSpan duration) const { return MonotonicTime(timespan + duration); }
    MonotonicTime Subtract(sys::TimeSpan duration) const { return MonotonicTime(timespan - duration); }
    // Negative when sinceTime is later.
    sys::TimeSpan TimeSince(MonotonicTime sinceTime) const { return timespan - sinceTime.timespan; }

    friend sys::TimeSpan operator-(MonotonicTime a, MonotonicTime b) { return a.TimeSince(b); }
    friend MonotonicTime operator+(MonotonicTime a, sys::TimeSpan d) { return a.Add(d); }
    friend MonotonicTime operator-(MonotonicTime a, sys::TimeSpan d) { return a.Subtract(d); }

    constexpr int CompareTo(const MonotonicTime& other) const noexcept { return timespan.CompareTo(other.timespan); }
    friend constexpr bool operator==(MonotonicTime a, MonotonicTime b) noexcept { return a.timespan == b.timespan; }
    friend constexpr auto operator<=>(MonotonicTime a, MonotonicTime b) noexcept { return a.timespan <=> b.timespan; }

    // The standard time-span text: "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const { return timespan.ToString(); }

    // The Unix seconds carried over unchanged (rounded to whole milliseconds).
    static MonotonicTime FromUnix(UnixTime unixTime);
    UnixTime ToUnix() const { return UnixTime(timespan.TotalSeconds()); }

    constexpr const sys::TimeSpan& Span() const noexcept { return timespan; }

private:
    sys::TimeSpan timespan;
};

class MonotonicTime::Manipulator {
public:
    static constexpr std::int64_t GetTicks(MonotonicTime time) noexcept { return time.timespan.Ticks(); }
    static constexpr MonotonicTime FromTicks(std::int64_t ticks) noexcept {
        return MonotonicTime(sys::TimeSpan(ticks));
    }
};

}  // namespace Quorvale::Timing
