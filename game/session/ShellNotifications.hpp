#pragma once
// The application shell's messages: mostly signals that a screen opened or a purchase went through,
// which analytics turns into events, plus the push-messaging start signals and the return from a
// pause. Those the game session raises are with the rules' (RulesNotifications.hpp); the currency
// fly-to request is the shared HUD's (game/junction/shared/SharedNotifications.hpp). Each is set
// once by its constructor and raised whether or not anybody listens.
#include <memory>
#include <optional>
#include <string>

#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/common/MapTypes.hpp"

namespace Fennmoor {

// One custom analytics event, logged as an ordinary event.
class NotificationSendCustomAnalyticsEvent : public Quorvale::BaseNotification {
public:
    using Parameters = Quorvale::Collections::Generic::Dictionary<std::string, sys::Any>;
    NotificationSendCustomAnalyticsEvent(std::string name, Parameters values) : eventName_(std::move(name)), parameters_(std::move(values)) {}
    const std::string& eventName() const noexcept { return eventName_; }
    const Parameters& parameters() const noexcept { return parameters_; }

private:
    std::string eventName_;
    Parameters parameters_;
};

// Messages without fields: a screen opened, a button pressed, a signal.
class NotificationRegisteredForNotifications : public Quorvale::BaseNotification {};
class NotificationReturnToMapFromApplicationPause : public Quorvale::BaseNotification {};
class NotificationConnectedToFacebook : public Quorvale::BaseNotification {};
class NotificationConnectToFacebookButtonPressed : public Quorvale::BaseNotification {};
class NotificationSettingsMenuOpened : public Quorvale::BaseNotification {};
class NotificationSocialMenuOpened : public Quorvale::BaseNotification {};
class NotificationAchievmentsTabOpened : public Quorvale::BaseNotification {};
class NotificationChallengeMenuOpened : public Quorvale::BaseNotification {};
class NotificationBuildMenuOpened : public Quorvale::BaseNotification {};
class NotificationDecorationMenuOpened : public Quorvale::BaseNotification {};
class NotificaitonTownNameChanged : public Quorvale::BaseNotification {};
class NotificationFriendVisited : public Quorvale::BaseNotification {};
class NotificationBuildingPlotTapped : public Quorvale::BaseNotification {};
class NotificationPlayEventJunction : public Quorvale::BaseNotification {};
class NotificationEventMenuPressed : public Quorvale::BaseNotification {};
class NotificationEventLeaderboardViewed : public Quorvale::BaseNotification {};

class NotificationPushTokenRecieved : public Quorvale::BaseNotification {
public:
    explicit NotificationPushTokenRecieved(std::string pushToken) : token(std::move(pushToken)) {}
    const std::string token;
};

class NotificationStoreOpened : public Quorvale::BaseNotification {
public:
    explicit NotificationStoreOpened(std::string storeSection) : section(std::move(storeSection)) {}
    const std::string section;
};

class NotificationMissionPopupViewed : public Quorvale::BaseNotification {
public:
    explicit NotificationMissionPopupViewed(std::string id) : missionId(std::move(id)) {}
    const std::string missionId;
};

// An offer bought from the popup or the store, with the seconds the offer had left.
class NotificationOfferIapSuccess : public Quorvale::BaseNotification {
public:
    NotificationOfferIapSuccess(std::string why, int secondsLeft) : reason(std::move(why)), time(secondsLeft) {}
    const std::string reason;
    const int time;
};

// A hard-currency pack bought: the product id with "." replaced by "_".
class NotificationGemIapSuccess : public Quorvale::BaseNotification {
public:
    explicit NotificationGemIapSuccess(const std::string& productId) : id(Underscored(productId)) {}
    const std::string id;

private:
    static std::string Underscored(std::string text) {
        for (char& c : text) {
            if (c == '.') c = '_';
        }
        return text;
    }
};

class NotificationDollarsBought : public Quorvale::BaseNotification {
public:
    NotificationDollarsBought(ReasonsForPurchasing reason, int hardSpent, std::string building)
        : why(reason), amount(hardSpent), buildingId(std::move(building)) {}
    const ReasonsForPurchasing why;
    const int amount;
    const std::string buildingId;
};

class NotificationJunctionUnlocked : public Quorvale::BaseNotification {
public:
    explicit NotificationJunctionUnlocked(int id) : junctionId(id) {}
    const int junctionId;
};

// The decoration radial menu shown (with the decoration's id) or hidden (no id).
class NotificationDecorationRadial : public Quorvale::BaseNotification {
public:
    enum class RadialMode { Opened = 0, Closed = 1 };
    NotificationDecorationRadial(std::shared_ptr<Quorvale::Ui::UiManager::Panel> radialPanel, RadialMode mode, std::optional<std::string> id)
        : Panel(std::move(radialPanel)), Mode(mode), Id(mode == RadialMode::Closed ? std::nullopt : std::move(id)) {}
    const std::shared_ptr<Quorvale::Ui::UiManager::Panel> Panel;
    const RadialMode Mode;
    const std::optional<std::string> Id;
};

class NotificationEventPromotionLinkPressed : public Quorvale::BaseNotification {
public:
    explicit NotificationEventPromotionLinkPressed(std::string linkId) : id(std::move(linkId)) {}
    const std::string id;
};

// The social link's kind, by its TypeOfSocialMedia name.
class NotificationEventSocialLinkPressed : public Quorvale::BaseNotification {
public:
    explicit NotificationEventSocialLinkPressed(std::string kind) : type(std::move(kind)) {}
    const std::string type;
};

}  // namespace Fennmoor
