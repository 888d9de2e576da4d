#pragma once
// The game's analytics: the engine and mobile analytics sinks and the invitation controller, made
// at initialisation; every custom event goes to both sinks.
#include <memory>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/platform/analytics/AnalyticsControllers.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class AnalyticsManager : public engine::ComponentT<AnalyticsManager, CommonManager> {
public:
    AnalyticsManager() = default;
    AnalyticsManager(const AnalyticsManager& other) : ComponentT(other) {}

    // The remote session's player id for the mobile sink; an empty id (no session) is not passed on.
    void SetPlayerId(const std::string& playerId);
    void LogCustomEvent(const std::string& eventName, const Quorvale::Analytics::EventData& eventData);

    Quorvale::Analytics::KilnAnalyticsController* KilnAnalytics() const { return kilnAnalytics.get(); }
    Quorvale::Analytics::MobileAnalyticsController* MobileAnalytics() const { return mobileAnalytics.get(); }
    Quorvale::Analytics::DeepLinkInvitesController* Invites() const { return invites.get(); }

protected:
    void OnInitialise() override;
    void OnShutdown() override;

private:
    std::shared_ptr<Quorvale::Analytics::KilnAnalyticsController> kilnAnalytics;
    std::shared_ptr<Quorvale::Analytics::MobileAnalyticsController> mobileAnalytics;
    std::shared_ptr<Quorvale::Analytics::DeepLinkInvitesController> invites;
};

}  // namespace Fennmoor
