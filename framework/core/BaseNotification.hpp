#pragma once
// The usual base of messages, and the messages of the game that live in the framework namespace.
// Messages carry their payload as fields set by the constructor.
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "framework/core/INotification.hpp"
#include "framework/core/TouchData.hpp"
#include "framework/io/AudioClipProperties.hpp"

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

// Asks the audio manager to play a clip, following `parent` (may be unset) after `delay` seconds.
class NotificationPlayAudioClip : public BaseNotification {
public:
    NotificationPlayAudioClip(AudioManagement::AudioClipProperties clipProperties, engine::Ref<engine::SceneObject> parentObject,
                              float delaySeconds)
        : properties(std::move(clipProperties)), parent(std::move(parentObject)), delay(delaySeconds) {}
    const AudioManagement::AudioClipProperties properties;
    const engine::Ref<engine::SceneObject> parent;
    const float delay;
};

// Raised by the decoration manager while a decoration is dragged, with the dragging touch.
class NotificationDragDecoration : public BaseNotification {
public:
    explicit NotificationDragDecoration(std::shared_ptr<TouchData> dragTouch) : touch(std::move(dragTouch)) {}
    const std::shared_ptr<TouchData> touch;
};

class NotificationDownloadOfAssetBundlesFailed : public BaseNotification {};
class NotificationDragDecorationOver : public BaseNotification {};
class NotificationDecorationModeActivated : public BaseNotification {};

}  // namespace Quorvale
