#pragma once
// The usual base of messages, and the game's messages of the framework namespace that carry only
// plain values (the audio and touch ones live with their subsystems).
// Messages carry their payload as fields set by the constructor.
#include <memory>
#include <string>

#include "framework/core/notifications/INotification.hpp"

namespace Quorvale {

class BaseNotification : public NotificationManagement::INotification {
public:
    virtual ~BaseNotification() = default;
    // TypeHelper's debug text of the message.
    virtual std::string ToString() const;
};

// Raised by the game session when a decoration purchase is applied.
class NotificationDecorationPurchased : public BaseNotification {
public:
    NotificationDecorationPurchased(std::string decorationId, std::string decorationType, int decorationHardCost,
                                    int decorationSoftCost)
        : id(std::move(decorationId)), type(std::move(decorationType)), hardCost(decorationHardCost),
          softCost(decorationSoftCost) {}
    const std::string id;
    const std::string type;
    const int hardCost;
    const int softCost;
};

// Raised by the map HUD when an event chest is opened.
class NotificationEventPrizeEarned : public BaseNotification {
public:
    NotificationEventPrizeEarned(std::string prizeId, std::string prizeRank, int prizeScore)
        : id(std::move(prizeId)), rank(std::move(prizeRank)), score(prizeScore) {}
    const std::string id;
    const std::string rank;
    const int score;
};

class NotificationDownloadOfAssetBundlesFailed : public BaseNotification {};
class NotificationDragDecorationOver : public BaseNotification {};
class NotificationDecorationModeActivated : public BaseNotification {};

}  // namespace Quorvale
