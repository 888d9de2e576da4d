#pragma once
// The analytics services the game reports to: a mobile analytics service (events with text
// parameters and a user id) and the engine's own (custom events with typed values, and
// transactions). No such service exists on this machine: the bound services are recording
// stand-ins that keep what they were sent. A transaction's receipt and signature are passed on to
// the service but never kept in a recording's text or a log.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/types.hpp"

namespace engine::analytics {

using TextParameters = std::vector<std::pair<std::string, std::string>>;
using ValueParameters = std::vector<std::pair<std::string, sys::Any>>;

class IMobileAnalyticsService {
public:
    virtual ~IMobileAnalyticsService() = default;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name, const TextParameters& parameters) = 0;
};

class IEngineAnalyticsService {
public:
    virtual ~IEngineAnalyticsService() = default;
    virtual void CustomEvent(const std::string& name, const ValueParameters& eventData) = 0;
    virtual void Transaction(const std::string& productId, double price, const std::string& currency,
                             const std::string& receipt, const std::string& signature) = 0;
};

IMobileAnalyticsService& MobileService();
std::shared_ptr<IMobileAnalyticsService> SetMobileService(std::shared_ptr<IMobileAnalyticsService> service);
IEngineAnalyticsService& EngineService();
std::shared_ptr<IEngineAnalyticsService> SetEngineService(std::shared_ptr<IEngineAnalyticsService> service);

// Stand-in: each call as one line of text ("LogEvent(name; key=value, ...)").
class RecordingMobileAnalytics final : public IMobileAnalyticsService {
public:
    void SetUserId(const std::string& id) override { calls.push_back("SetUserId(" + id + ")"); }
    void LogEvent(const std::string& name, const TextParameters& parameters) override;
    std::vector<std::string> calls;
};

// Stand-in: the events as sent, and the transactions without their receipt and signature.
class RecordingEngineAnalytics final : public IEngineAnalyticsService {
public:
    struct Event {
        std::string name;
        ValueParameters eventData;
    };
    struct Sale {
        std::string productId;
        double price = 0;
        std::string currency;
        bool hadReceipt = false;
    };
    void CustomEvent(const std::string& name, const ValueParameters& eventData) override {
        events.push_back({name, eventData});
    }
    void Transaction(const std::string& productId, double price, const std::string& currency,
                     const std::string& receipt, const std::string& signature) override {
        (void)signature;
        sales.push_back({productId, price, currency, !receipt.empty()});
    }
    std::vector<Event> events;
    std::vector<Sale> sales;
};

}  // namespace engine::analytics
