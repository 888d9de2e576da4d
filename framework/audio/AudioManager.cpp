/*
 * Plays sounds on request or on notification and keeps each returned handle in a list until it
 * completes or is cancelled. Both PlayAudioClip forms pick a parent object, create a playing
 * source handle and pass it through Track. The effects and music flags silence nothing here;
 * changing them only tells listeners, while SetAllMuted acts on the engine's listener volume
 * directly. OnInitialise has to run before the form that loads through the asset manager.
 */
#include "framework/audio/AudioManager.hpp"

#include "engine/audio/source.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale::AudioManagement {

using Preferences = Quorvale::Utilities::PlayerPreferences;

bool AudioManager::AllMuted() {
    auto on = [](const char* key) { return Preferences::HasKey(key) && Preferences::GetInt(key) != 0; };
    return on(MuteAllSettingsKey) || on(MuteAllUserConfigKey);
}

void AudioManager::SetAllMuted(bool value) { engine::AudioListener::SetVolume(value ? 0.0f : 1.0f); }

// The flag is stored before the notification goes out because a listener may read SfxMuted() back
// instead of the value it is sent, as AudioMixerManager does.
void AudioManager::SetSfxMuted(bool value) {
    muteSfx = value;
    Trigger(NotificationUpdateAudioMuteStatus(AudioCategory::Sfx, value));
}

void AudioManager::SetMusicMuted(bool value) {
    muteMusic = value;
    Trigger(NotificationUpdateAudioMuteStatus(AudioCategory::Music, value));
}

void AudioManager::OnInitialise() {
    Manager::OnInitialise();
    assetManager = Initialiser()->AcquireManager<AssetManagement::AssetManager>();
    Listen<NotificationPlayAudioClip>(this, [this](const NotificationPlayAudioClip& n) { OnNotificationPlayAudioClip(n); });
}

// Calls the virtual PlayAudioClip, so a derived manager's routing applies to notified sounds too.
// The returned handle is dropped here; the list keeps it.
void AudioManager::OnNotificationPlayAudioClip(const NotificationPlayAudioClip& notification) {
    PlayAudioClip(notification.sharedProperties, notification.parent, notification.delay);
}

namespace {
engine::Ref<engine::SceneObject> ParentOrNew(engine::Ref<engine::SceneObject> parent) {
    // The manager never destroys an object it made: it goes with its scene.
    return parent ? parent : engine::Ref<engine::SceneObject>(engine::SceneObject::Create(""));
}
}  // namespace

std::shared_ptr<IAudioHandle> AudioManager::PlayAudioClip(const std::shared_ptr<AudioClipProperties>& properties,
                                                          engine::Ref<engine::SceneObject> parent, float delay) {
    return Track(AudioSourceHandle::Create(assetManager, properties, ParentOrNew(std::move(parent)), delay, true));
}

std::shared_ptr<IAudioHandle> AudioManager::PlayAudioClip(IAssetCacheQuerying& assetCacheQuerying,
                                                          const std::shared_ptr<AudioClipProperties>& properties,
                                                          engine::Ref<engine::SceneObject> parent, float delay) {
    return Track(AudioSourceHandle::Create(assetCacheQuerying, properties, ParentOrNew(std::move(parent)), delay, true));
}

std::shared_ptr<IAudioHandle> AudioManager::Track(std::shared_ptr<AudioSourceHandle> handle) {
    std::shared_ptr<IAudioHandle> tracked = handle;
    handles.Add(tracked);
    // A handle may outlive the manager (a caller keeps it): the reference reads null then.
    engine::Ref<AudioManager> self(this);
    // Captures no shared pointer to the handle, which would make the handle own itself through its
    // own callbacks. The raw pointer is only compared, and a handle no longer listed changes
    // nothing.
    auto forget = [self](IAudioHandle* h) {
        if (!self) return;
        auto& list = self->handles;
        for (int i = 0; i < list.Count(); ++i) {
            if (list[i].get() == h) {
                list.RemoveAt(i);
                return;
            }
        }
    };
    handle->AddOnCancel(forget);
    handle->AddOnComplete(forget);
    return tracked;
}

}  // namespace Quorvale::AudioManagement
