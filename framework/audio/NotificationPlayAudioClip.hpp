#pragma once
// The audio manager's request message.
#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Quorvale {

// Asks the audio manager to play a clip, following `parent` (may be unset) after `delay` seconds.
class NotificationPlayAudioClip : public BaseNotification {
public:
    NotificationPlayAudioClip(AudioManagement::AudioClipProperties clipProperties,
                              engine::Ref<engine::SceneObject> parentObject, float delaySeconds)
        : properties(std::move(clipProperties)), parent(std::move(parentObject)), delay(delaySeconds) {}
    const AudioManagement::AudioClipProperties properties;
    const engine::Ref<engine::SceneObject> parent;
    const float delay;
};

}  // namespace Quorvale
