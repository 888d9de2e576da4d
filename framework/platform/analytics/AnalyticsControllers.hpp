#pragma once
// Analytics sinks: each forwards the game's events to one analytics service. The game's analytics
// manager sends every event to both.
#include <string>

#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/notifications/BaseNotificationController.hpp"

namespace Quorvale::Analytics {

using EventData = Collections::Generic::Dictionary<std::string, sys::Any>;

class IAnalyticsController {
public:
    virtual ~IAnalyticsController() = default;
    virtual void SetPlayerId(const std::string& id) = 0;
    virtual void LogCustomEvent(const std::string& eventName, const EventData& eventData) = 0;
    // The receipt and signature go to the service only; they are never logged.
    virtual void LogTransaction(const std::string& productId, double price, const std::string& currency,
                                const std::string& receipt, const std::string& signature) = 0;
};

class BaseAnalyticsController : public BaseNotificationController<>, public IAnalyticsController {
protected:
    BaseAnalyticsController() = default;
};

// The mobile analytics service: one text parameter per entry, in key order.
class MobileAnalyticsController final : public BaseAnalyticsController {
public:
    static constexpr const char* LogCategory = "Analytics/Mobile";
    void SetPlayerId(const std::string& id) override;
    void LogCustomEvent(const std::string& eventName, const EventData& eventData) override;
    // "Transactions are not supported by the mobile analytics service".
    void LogTransaction(const std::string& productId, double price, const std::string& currency,
                        const std::string& receipt, const std::string& signature) override;
    // The text form of one value ("5", "True", "fenn"; an enumeration by name, "Epic").
    static std::string TextOf(const sys::Any& value);
};

// The engine's analytics service: the values unchanged.
class KilnAnalyticsController final : public BaseAnalyticsController {
public:
    static constexpr const char* LogCategory = "Analytics/Kiln";
    void SetPlayerId(const std::string&) override {}
    void LogCustomEvent(const std::string& eventName, const EventData& eventData) override;
    void LogTransaction(const std::string& productId, double price, const std::string& currency,
                        const std::string& receipt, const std::string& signature) override;
};

// Subscribes to the invitation and deep-link service; an invitation's link is read and nothing
// more is done with it, errors are ignored.
class DeepLinkInvitesController final : public BaseNotificationController<> {
public:
    static constexpr const char* logCategory = "Invites_DeepLinking";
    ~DeepLinkInvitesController() override;
    using BaseNotificationController<>::Setup;
    void Setup();
    const std::string& LastDeepLink() const { return lastDeepLink; }

private:
    void Unsubscribe();
    std::string lastDeepLink;
    std::size_t received = 0, notReceived = 0, error = 0;
    bool subscribed = false;
};

}  // namespace Quorvale::Analytics
