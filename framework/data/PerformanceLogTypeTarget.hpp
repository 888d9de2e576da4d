#pragma once
// Where the configuration's "Performance" set puts the performance counters' log type: the
// counter helper's own field when it can be written, else a field kept here (starting from the
// helper's value) that the counter helper can read.
#include <atomic>

#include "engine/core/log.hpp"

#if __has_include("framework/core/PerformanceCounterHelper.hpp")
#include "framework/core/PerformanceCounterHelper.hpp"
#define QUORVALE_HAS_PERFORMANCE_COUNTER_HELPER 1
#endif

namespace Quorvale::Configuration::detail {

#ifdef QUORVALE_HAS_PERFORMANCE_COUNTER_HELPER
using PerformanceHelper = PerformanceCounterHelper;
inline constexpr engine::LogType InitialPerformanceLogType = PerformanceCounterHelper::performanceCounterLogType;
#else
struct PerformanceHelper {};
inline constexpr engine::LogType InitialPerformanceLogType = engine::LogType::Log;
#endif

template <class H>
concept WritablePerformanceLogType = requires(engine::LogType value) { H::performanceCounterLogType = value; };

inline std::atomic<engine::LogType>& PerformanceLogTypeField() {
    static std::atomic<engine::LogType> field{InitialPerformanceLogType};
    return field;
}

template <class H = PerformanceHelper>
engine::LogType PerformanceLogType() {
    if constexpr (WritablePerformanceLogType<H>) return H::performanceCounterLogType;
    else return PerformanceLogTypeField().load();
}

template <class H = PerformanceHelper>
void SetPerformanceLogType(engine::LogType value) {
    if constexpr (WritablePerformanceLogType<H>) H::performanceCounterLogType = value;
    else PerformanceLogTypeField().store(value);
}

}  // namespace Quorvale::Configuration::detail
