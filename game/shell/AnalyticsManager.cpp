#include "game/shell/AnalyticsManager.hpp"

#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/notifications/BaseNotificationObject.hpp"

namespace Fennmoor {

void AnalyticsManager::OnInitialise() {
    CommonManager::OnInitialise();
    using Controllers = Quorvale::BaseNotificationObject<>;
    Quorvale::Initialiser* owner = Initialiser();
    kilnAnalytics = Controllers::Create<Quorvale::Analytics::KilnAnalyticsController>(owner);
    mobileAnalytics = Controllers::Create<Quorvale::Analytics::MobileAnalyticsController>(owner);
    invites = Controllers::Create<Quorvale::Analytics::DeepLinkInvitesController>(owner);
    invites->Setup();
}

void AnalyticsManager::OnShutdown() {
    for (auto* controller : std::initializer_list<Quorvale::KilnScriptableObject*>{kilnAnalytics.get(), mobileAnalytics.get(),
                                                                                  invites.get()}) {
        if (controller) controller->Dispose();
    }
    kilnAnalytics.reset();
    mobileAnalytics.reset();
    invites.reset();
    CommonManager::OnShutdown();
}

void AnalyticsManager::SetPlayerId(const std::string& playerId) {
    if (mobileAnalytics && !playerId.empty()) mobileAnalytics->SetPlayerId(playerId);
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, const Quorvale::Analytics::EventData& eventData) {
    if (kilnAnalytics) kilnAnalytics->LogCustomEvent(eventName, eventData);
    if (mobileAnalytics) mobileAnalytics->LogCustomEvent(eventName, eventData);
}

}  // namespace Fennmoor
