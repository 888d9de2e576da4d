#pragma once
// The game's audio manager: its three mixers, the active mixer that sounds without a mixer of their
// own go to, the stored effects and music switches, the one audio listener, and the pool of
// pre-created clip instances the scene sound controllers replay.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "framework/audio/AudioMixerManager.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"

namespace Fennmoor {

class FennmoorAudioManager : public engine::ComponentT<FennmoorAudioManager, Quorvale::AudioManagement::AudioMixerManager> {
public:
    using AudioClipProperties = Quorvale::AudioManagement::AudioClipProperties;
    using AudioSourceHandle = Quorvale::AudioManagement::AudioSourceHandle;
    using HandleList = Quorvale::Collections::Generic::List<std::shared_ptr<AudioSourceHandle>>;

    static constexpr const char* MapAudioMixerKey = "MapAudioMixer";
    static constexpr const char* GameAudioMixerKey = "GameAudioMixer";
    static constexpr const char* IntroAudioMixerKey = "IntroAudioMixer";
    static constexpr const char* MuteSfxKey = "muteSfxKey";
    static constexpr const char* MuteMusicKey = "muteMusicKey";
    static constexpr const char* AudioListenerName = "AudioListener";

    FennmoorAudioManager() = default;
    FennmoorAudioManager(const FennmoorAudioManager& other) : ComponentT(other) {}

    const std::string& ActiveMixerKey() const noexcept { return cachedActiveMixerKey; }
    void SetActiveMixerKey(const std::string& newActiveMixerKey) { cachedActiveMixerKey = newActiveMixerKey; }

    const std::vector<std::string>& AudioMixerAssetNames() override;

    // Adds idle instances "CachedAudio_<clip>_<i>" under the pool's parent; caching again appends.
    void CacheClip(const std::shared_ptr<AudioClipProperties>& properties, int numberOfInstances);
    // Plays the first idle instance and returns it; none when all are busy. A clip never cached is
    // the dictionary's key-not-found error.
    std::shared_ptr<AudioSourceHandle> PlayCachedClip(const std::string& clipName, float delay);

    // A sound without a mixer goes to the active mixer's "MasterSfx" (written into its record).
    void OnNotificationPlayAudioClip(const Quorvale::NotificationPlayAudioClip& notification) override;
    // Store the switch, then the base step.
    void UpdateMuteSfxValues() override;
    void UpdateMuteMusicValues() override;

    const Quorvale::Collections::Generic::Dictionary<std::string, HandleList>& CachedAudioHandles() const noexcept {
        return *cachedAudioHandles;
    }
    engine::SceneObject* CachedAudioParent() const noexcept { return cachedAudioParent.get(); }

protected:
    // The mixer manager's step, the stored switches, the listener, and a new pool per scene.
    void OnInitialise() override;

private:
    void NewPool();

    std::string cachedActiveMixerKey;
    std::vector<std::string> audioMixerAssetNames;
    std::shared_ptr<Quorvale::Collections::Generic::Dictionary<std::string, HandleList>> cachedAudioHandles;
    engine::Ref<engine::SceneObject> cachedAudioParent;
};

}  // namespace Fennmoor
