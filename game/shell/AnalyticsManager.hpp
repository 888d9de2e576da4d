#pragma once
// The game's analytics: game notifications become named custom events carrying the standard
// player and device parameters, sent to the engine sink and then the mobile sink. The engine and
// mobile analytics sinks and the invitation controller are made at initialisation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "framework/platform/analytics/AnalyticsControllers.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class Profile;

// What the standard parameters and the suppression rules read from the rest of the game. The
// default reads the common initialiser's managers; tests put their own in.
class IAnalyticsSources {
public:
    virtual ~IAnalyticsSources() = default;
    // The guided first-time flow runs: ordinary events are dropped.
    virtual bool Guided() const = 0;
    // The event onboarding is guided and its current state does not ignore analytics.
    virtual bool EventOnboardingCounts() const = 0;
    virtual bool TryGetRemoteSessionIdentifier(std::string& id) const = 0;
    // The session's time, whole seconds since 1970.
    virtual std::int64_t CurrentTime() const = 0;
    // The player's own profile (not a visited friend's); null before a session.
    virtual std::shared_ptr<const Profile> OwnProfile() const = 0;
    virtual std::vector<std::string> Variants() const = 0;
    virtual std::optional<std::string> Cohort() const = 0;
};

class AnalyticsManager : public engine::ComponentT<AnalyticsManager, CommonManager> {
public:
    using EventData = Quorvale::Analytics::EventData;
    static inline const Quorvale::DebugLogging::Category LogCategory{"AnalyticsManager"};
    static inline const char* const FirstPlayStartTimeKey = "FirstPlayStartTime";
    static inline const char* const SessionCountKey = "Session_Count";

    AnalyticsManager() = default;
    AnalyticsManager(const AnalyticsManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // Replaces the default sources (null puts the default back).
    void SetSources(std::shared_ptr<IAnalyticsSources> replacement) { sources = std::move(replacement); }

    // The remote session's player id for the mobile sink; an empty id (no session) is not passed on.
    void SetPlayerId(const std::string& playerId);
    // Straight to both sinks, nothing added.
    void LogCustomEvent(const std::string& eventName, const EventData& eventData);

    // The send paths. Each logs an error and sends nothing when the event cannot be built (an own
    // parameter repeating a standard key), so the raiser never sees it.
    void SendOnboardingAnalyticsCustomEvent(const std::string& eventName, const EventData& parameters);
    void SendEventOnboardingAnalyticsCustomEvent(const std::string& eventName, const EventData& parameters);
    void SendAnalyticsCustomEventWithStandardParameters(const std::string& eventName, const EventData& parameters);
    void SendAnalyticsCustomEventWithOnlyPlayerId(const std::string& eventName, bool sendDuringOnBoarding,
                                                  const EventData& parameters);
    // The refreshed standard parameters followed by the event's own; a repeated key is an
    // InvalidOperationException "Parameter for <key> Already exists and cannot be added again".
    EventData AddStandardParametersToParameters(const EventData& newParameters);
    const EventData& StandardParameters() const noexcept { return standardParameters; }

    Quorvale::Analytics::KilnAnalyticsController* KilnAnalytics() const { return kilnAnalytics.get(); }
    Quorvale::Analytics::MobileAnalyticsController* MobileAnalytics() const { return mobileAnalytics.get(); }
    Quorvale::Analytics::DeepLinkInvitesController* Invites() const { return invites.get(); }

    // Each scene's assets loaded: the player id for the mobile sink, the first play time stored once.
    void OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

protected:
    void OnInitialise() override;
    void OnShutdown() override;

private:
    const IAnalyticsSources& Sources();
    void ListenToCatalogue();
    void SendToSinks(const std::string& eventName, const EventData& eventData);
    void CacheId();
    // Runs one send path; a failure is logged and the event dropped.
    template <class F>
    void Guarded(const std::string& eventName, F&& send);

    std::shared_ptr<Quorvale::Analytics::KilnAnalyticsController> kilnAnalytics;
    std::shared_ptr<Quorvale::Analytics::MobileAnalyticsController> mobileAnalytics;
    std::shared_ptr<Quorvale::Analytics::DeepLinkInvitesController> invites;
    std::shared_ptr<IAnalyticsSources> sources;
    EventData standardParameters;
};

}  // namespace Fennmoor
