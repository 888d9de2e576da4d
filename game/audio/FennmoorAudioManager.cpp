/*
 * Adds stored mute settings, one listener and a pool of reusable clip sources to the framework's
 * mixer manager. Initialisation lets the base set itself up, restores the mutes, then creates the
 * listener and the first pool. CacheClip fills the pool under a clip's name and PlayCachedClip
 * starts an idle source from it. Each NotificationBeforeLoadSceneAssets replaces the pool, so
 * clips have to be cached again afterwards.
 */
#include "game/audio/FennmoorAudioManager.hpp"

#include "engine/audio/source.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/cameras/FollowMainCamera.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"

namespace Fennmoor {

using Preferences = Quorvale::Utilities::PlayerPreferences;

// Filled on the first call; later calls return the same member list.
const std::vector<std::string>& FennmoorAudioManager::AudioMixerAssetNames() {
    if (audioMixerAssetNames.empty()) audioMixerAssetNames = {MapAudioMixerKey, GameAudioMixerKey, IntroAudioMixerKey};
    return audioMixerAssetNames;
}

void FennmoorAudioManager::OnInitialise() {
    AudioMixerManager::OnInitialise();
    // The default 0 means not muted; any other stored number counts as muted.
    const int sfx = Preferences::GetIntOrSetDefault(MuteSfxKey, 0);
    const int music = Preferences::GetIntOrSetDefault(MuteMusicKey, 0);
    SetSfxMuted(sfx != 0);
    SetMusicFlag(music != 0);
    // The one listener of the application; it stays with the manager across scenes.
    engine::SceneObject* listener = engine::SceneObject::Create(AudioListenerName);
    listener->transform().SetParent(&transform(), false);
    listener->AddComponent<engine::AudioListener>();
    listener->AddComponent<Quorvale::CameraManagement::FollowMainCamera>();
    NewPool();
    Listen<Quorvale::NotificationBeforeLoadSceneAssets>(this, [this](const Quorvale::NotificationBeforeLoadSceneAssets&) {
        // The previous pool's objects go with the previous scene.
        NewPool();
    });
}

// The dictionary and the parent object are replaced together, because the pooled handles play
// through holders placed under that parent. A handle a caller still keeps outlives the dictionary,
// but is no longer found by name.
void FennmoorAudioManager::NewPool() {
    cachedAudioHandles = std::make_shared<Quorvale::Collections::Generic::Dictionary<std::string, HandleList>>();
    cachedAudioParent = engine::SceneObject::Create("");
}

void FennmoorAudioManager::OnNotificationPlayAudioClip(const Quorvale::NotificationPlayAudioClip& notification) {
    // A notification without a mixer loses its own group too: a group name only has meaning within
    // its mixer, so both are filled in together. This must precede the base call, which reads the
    // same properties.
    if (notification.properties.audioMixer.empty()) {
        notification.properties.audioMixer = cachedActiveMixerKey;
        notification.properties.audioMixerGroup = MasterSfxMixerGroupName();
    }
    AudioMixerManager::OnNotificationPlayAudioClip(notification);
}

void FennmoorAudioManager::UpdateMuteSfxValues() {
    Preferences::SetInt(MuteSfxKey, SfxMuted() ? 1 : 0);
    AudioMixerManager::UpdateMuteSfxValues();
}

void FennmoorAudioManager::UpdateMuteMusicValues() {
    Preferences::SetInt(MuteMusicKey, MusicMuted() ? 1 : 0);
    AudioMixerManager::UpdateMuteMusicValues();
}

// Calls for one clip add up: 2 instances and then 3 leave five handles, with holder numbers
// starting at 0 again each time. A count of 0 still creates the entry, with an empty list.
void FennmoorAudioManager::CacheClip(const std::shared_ptr<AudioClipProperties>& properties, int numberOfInstances) {
    if (!properties) throw sys::ArgumentNullException("properties");
    const std::string& clipName = properties->clipName;
    if (!cachedAudioHandles->ContainsKey(clipName)) cachedAudioHandles->Add(clipName, HandleList());
    // Pooled sounds keep the group their record names, resolved on its mixer once that is loaded.
    const auto& controls = MixerParameterControls();
    // Without a loaded mixer the output group stays as it was; caching does not fail. The
    // properties are shared, so a resolved group is also seen by the caller.
    if (!properties->audioMixer.empty() && controls && controls->ContainsKey(properties->audioMixer)) {
        properties->audioMixerGroupOutput = GetMixerGroup(properties->audioMixer, properties->audioMixerGroup);
    }
    HandleList list = (*cachedAudioHandles)[clipName];
    for (int i = 0; i < numberOfInstances; ++i) {
        engine::SceneObject* holder = engine::SceneObject::Create("CachedAudio_" + clipName + "_" + std::to_string(i));
        holder->transform().SetParent(&cachedAudioParent->transform(), false);
        list.Add(AudioSourceHandle::Create(assetManagerOf(), properties, holder, 0.0f, false));
    }
    // Puts the extended list back, so the new handles are stored even if the lookup gave a copy.
    cachedAudioHandles->SetItem(clipName, list);
}

// Takes the first handle that is not playing, in the order they were cached. With three handles
// all busy it returns null: no sound is cut off and no handle is added. The clip should have been
// cached since the last NewPool.
std::shared_ptr<FennmoorAudioManager::AudioSourceHandle> FennmoorAudioManager::PlayCachedClip(const std::string& clipName,
                                                                                            float delay) {
    for (const auto& handle : (*cachedAudioHandles)[clipName]) {
        if (!handle->IsPlaying()) {
            handle->Play(delay);
            return handle;
        }
    }
    return nullptr;
}

}  // namespace Fennmoor
