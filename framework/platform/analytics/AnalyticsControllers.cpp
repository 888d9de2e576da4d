/*
 * Forwards game events to two analytics services and keeps the last invitation link. Both event
 * controllers copy the event's entries into the parameter list of their service: the mobile one
 * turns each value into text through TextOf, the other passes the values on as they are. The
 * invitation controller holds three event subscriptions whose tokens are valid only while its flag
 * is set.
 */
#include "framework/platform/analytics/AnalyticsControllers.hpp"

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/text.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/invites.hpp"

namespace Quorvale::Analytics {

// Strings and booleans are settled before the JSON step, which would quote the one and write the
// other in lower case. An empty value gives an empty text.
std::string MobileAnalyticsController::TextOf(const sys::Any& value) {
    if (!value.HasValue()) return {};
    if (const auto* text = value.GetIf<std::string>()) return *text;
    if (const auto* flag = value.GetIf<bool>()) return *flag ? "True" : "False";
    nlohmann::ordered_json json;
    sys::json::Options options;
    value.WriteJson(json, sys::json::Context{options, true});
    if (json.is_string()) return json.get<std::string>();
    // Fractional numbers take the library's own text form instead of the JSON writer's.
    if (json.is_number_float()) return sys::text_detail::DoubleText(json.get<double>());
    // An enumeration goes out by name, as the service's reports read it.
    if (json.is_number_integer()) {
        // The JSON form of an enumeration is just its number, so the original value's type decides
        // whether a name exists. A plain int 5 finds no names and falls through to the dump, which
        // gives "5".
        if (const auto* names = sys::EnumInfo::Find(value.ValueType())) return names->ToString(json.get<std::int64_t>());
    }
    return json.dump();
}

void MobileAnalyticsController::SetPlayerId(const std::string& id) { engine::analytics::MobileService().SetUserId(id); }

void MobileAnalyticsController::LogCustomEvent(const std::string& eventName, const EventData& eventData) {
    engine::analytics::TextParameters parameters;
    for (const auto& entry : eventData) parameters.emplace_back(entry.Key, TextOf(entry.Value));
    engine::analytics::MobileService().LogEvent(eventName, parameters);
}

// Throws whatever the arguments are, before anything reaches the service.
void MobileAnalyticsController::LogTransaction(const std::string&, double, const std::string&, const std::string&,
                                               const std::string&) {
    throw sys::InvalidOperationException("Transactions are not supported by the mobile analytics service");
}

void KilnAnalyticsController::LogCustomEvent(const std::string& eventName, const EventData& eventData) {
    engine::analytics::ValueParameters parameters;
    for (const auto& entry : eventData) parameters.emplace_back(entry.Key, entry.Value);
    engine::analytics::EngineService().CustomEvent(eventName, parameters);
}

void KilnAnalyticsController::LogTransaction(const std::string& productId, double price, const std::string& currency,
                                             const std::string& receipt, const std::string& signature) {
    engine::analytics::EngineService().Transaction(productId, price, currency, receipt, signature);
}

DeepLinkInvitesController::~DeepLinkInvitesController() { Unsubscribe(); }

void DeepLinkInvitesController::Setup() {
    // Dropping the old subscriptions first makes a repeated Setup harmless; otherwise the old
    // tokens would be overwritten and their handlers could no longer be removed.
    Unsubscribe();
    auto& service = engine::invites::Service();
    // The handler holds a bare `this`, so the subscription must not outlive the controller; the
    // destructor sees to that.
    received = service.InviteReceived().Subscribe([this](const std::string& deepLink) { lastDeepLink = deepLink; });
    notReceived = service.InviteNotReceived().Subscribe([] {});
    error = service.ErrorReceived().Subscribe([](const std::string&) {});
    subscribed = true;
}

void DeepLinkInvitesController::Unsubscribe() {
    if (!subscribed) return;
    auto& service = engine::invites::Service();
    service.InviteReceived().Unsubscribe(received);
    service.InviteNotReceived().Unsubscribe(notReceived);
    service.ErrorReceived().Unsubscribe(error);
    subscribed = false;
}

}  // namespace Quorvale::Analytics
