/*
 * Puts recording analytics services in place of the engine's two for as long as an object lives,
 * and hands the replaced ones back when it is destroyed.
 */
#pragma once
// The two recording analytics services, bound for the life of a test fixture that derives from it.
#include <memory>

#include "engine/platform/analytics.hpp"

namespace Fennmoor::ShellTestSupport {

struct RecordedAnalytics {
    RecordedAnalytics() {
        previousMobile = engine::analytics::SetMobileService(mobile);
        previousKiln = engine::analytics::SetEngineService(kiln);
    }
    ~RecordedAnalytics() {
        engine::analytics::SetMobileService(previousMobile);
        engine::analytics::SetEngineService(previousKiln);
    }
    // Not copyable, because a copy would restore the previous services a second time, and possibly
    // too early.
    RecordedAnalytics(const RecordedAnalytics&) = delete;
    RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;

    std::shared_ptr<engine::analytics::RecordingMobileAnalytics> mobile = std::make_shared<engine::analytics::RecordingMobileAnalytics>();
    std::shared_ptr<engine::analytics::RecordingEngineAnalytics> kiln = std::make_shared<engine::analytics::RecordingEngineAnalytics>();
    // Filled in the constructor's body, when both recorders above already exist.
    std::shared_ptr<engine::analytics::IMobileAnalyticsService> previousMobile;
    std::shared_ptr<engine::analytics::IEngineAnalyticsService> previousKiln;
};

}  // namespace Fennmoor::ShellTestSupport
