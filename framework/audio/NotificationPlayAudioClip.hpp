#pragma once
// The audio manager's request message.
#include <memory>
#include <utility>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Quorvale {

// Asks the audio manager to play a clip, following `parent` (may be unset) after `delay` seconds.
// `properties` is the shared record: the audio managers write the mixer routing into it in place,
// so a record sent by pointer keeps that routing for its later plays; a record sent by value is
// a copy of its own.
class NotificationPlayAudioClip : public BaseNotification {
public:
    NotificationPlayAudioClip(AudioManagement::AudioClipProperties clipProperties,
                              engine::Ref<engine::SceneObject> parentObject, float delaySeconds)
        : NotificationPlayAudioClip(std::make_shared<AudioManagement::AudioClipProperties>(std::move(clipProperties)),
                                    std::move(parentObject), delaySeconds) {}
    NotificationPlayAudioClip(std::shared_ptr<AudioManagement::AudioClipProperties> clipProperties,
                              engine::Ref<engine::SceneObject> parentObject, float delaySeconds)
        : sharedProperties(Checked(std::move(clipProperties))),
          properties(*sharedProperties),
          parent(std::move(parentObject)),
          delay(delaySeconds) {}

    const std::shared_ptr<AudioManagement::AudioClipProperties> sharedProperties;
    AudioManagement::AudioClipProperties& properties;
    const engine::Ref<engine::SceneObject> parent;
    const float delay;

private:
    static std::shared_ptr<AudioManagement::AudioClipProperties> Checked(
        std::shared_ptr<AudioManagement::AudioClipProperties> p) {
        if (!p) throw sys::ArgumentNullException("clipProperties");
        return p;
    }
};

}  // namespace Quorvale
