/*
 * Gives access to the two analytics services, each through its own binding with a recording class
 * as its default, so replacing one leaves the other as it was. Also builds the text lines of the
 * mobile recording.
 */
#include "engine/platform/analytics.hpp"

#include "engine/platform/service_binding.hpp"

namespace engine::analytics {

using MobileBinding = platform_detail::ServiceBinding<IMobileAnalyticsService, RecordingMobileAnalytics>;
using EngineBinding = platform_detail::ServiceBinding<IEngineAnalyticsService, RecordingEngineAnalytics>;

IMobileAnalyticsService& MobileService() { return MobileBinding::Get(); }
std::shared_ptr<IMobileAnalyticsService> SetMobileService(std::shared_ptr<IMobileAnalyticsService> service) {
    return MobileBinding::Set(std::move(service));
}
IEngineAnalyticsService& EngineService() { return EngineBinding::Get(); }
std::shared_ptr<IEngineAnalyticsService> SetEngineService(std::shared_ptr<IEngineAnalyticsService> service) {
    return EngineBinding::Set(std::move(service));
}

// Parameters id=3 and time=20 on an event named level give "LogEvent(level; id=3, time=20)";
// without parameters the line is "LogEvent(level)".
void RecordingMobileAnalytics::LogEvent(const std::string& name, const TextParameters& parameters) {
    std::string line = "LogEvent(" + name;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        line += (i == 0 ? "; " : ", ") + parameters[i].first + "=" + parameters[i].second;
    calls.push_back(line + ")");
}

}  // namespace engine::analytics
