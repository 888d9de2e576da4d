#pragma once
// Where the configuration's "Performance" set puts the performance counters' log type.
#include "engine/core/services/log.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"

namespace Quorvale::Configuration::detail {

inline engine::LogType PerformanceLogType() { return PerformanceCounterHelper::performanceCounterLogType; }

inline void SetPerformanceLogType(engine::LogType value) {
    PerformanceCounterHelper::performanceCounterLogType = value;
}

}  // namespace Quorvale::Configuration::detail
