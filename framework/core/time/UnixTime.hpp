/*
 * Wraps Unix time as a double count of seconds and converts it to and from std::chrono dates.
 */
#pragma once
// Seconds since 1970-01-01 00:00:00 UTC.
#include <chrono>

namespace Quorvale::Timing {

class UnixTime {
public:
    using DateTimeValue = std::chrono::sys_time<std::chrono::microseconds>;

    // 1970-01-01 00:00:00 UTC.
    static constexpr DateTimeValue UnixStartTime{};

    constexpr UnixTime() noexcept = default;
    constexpr explicit UnixTime(double seconds) noexcept : secondsSinceStartTime(seconds) {}

    static constexpr UnixTime FromSeconds(double seconds) noexcept { return UnixTime(seconds); }
    // The seconds between the date and the Unix start.
    template <class Duration>
    static UnixTime FromDateTime(std::chrono::sys_time<Duration> dateTime) {
        // The double duration keeps fractions: a date 1500 ms after the start gives 1.5, and one
        // before the start gives a negative count.
        return UnixTime(std::chrono::duration<double>(dateTime - UnixStartTime).count());
    }

    // Rounds to the nearest microsecond instead of truncating, so 0.0000017 s becomes 2
    // microseconds.
    DateTimeValue DateTime() const {
        return UnixStartTime + std::chrono::round<std::chrono::microseconds>(
                                   std::chrono::duration<double>(secondsSinceStartTime));
    }
    constexpr double TotalSeconds() const noexcept { return secondsSinceStartTime; }

    // Compares the doubles exactly, without a tolerance.
    friend constexpr bool operator==(UnixTime, UnixTime) noexcept = default;

    double secondsSinceStartTime = 0.0;
};

}  // namespace Quorvale::Timing
