#pragma once
// Turns short game events into pooled sound effects, generic over an enumeration of sound types:
// each type keeps a minimum delay between two new instances (so a burst of identical events does
// not start dozens of copies) and remembers the instances it started, to stop them together.
#include <memory>
#include <string>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/enum.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class DataManager;

template <class TSceneSoundType>
class SceneSoundController : public Quorvale::ManagedBehaviour<CommonManager> {
public:
    using AudioSourceHandle = Quorvale::AudioManagement::AudioSourceHandle;
    using AudioClipProperties = Quorvale::AudioManagement::AudioClipProperties;

    class SoundControllerClipInfo {
    public:
        explicit SoundControllerClipInfo(float initialMinDelayBetweenCreatingInstance)
            : minDelayBetweenCreatingInstance(initialMinDelayBetweenCreatingInstance) {}

        bool IsPlayingInstance() const {
            for (const auto& handle : usedAudioHandles) {
                if (handle && handle->IsPlaying()) return true;
            }
            return false;
        }
        bool CanCreateInstanceAtThisMoment() const {
            return timeLastInstanceCreated + minDelayBetweenCreatingInstance < Now();
        }
        // A none handle is kept too: the pool was busy, but the attempt counts for the delay.
        void AddAudioSourceHandle(std::shared_ptr<AudioSourceHandle> audioSourceHandle) {
            usedAudioHandles.Add(std::move(audioSourceHandle));
            timeLastInstanceCreated = Now();
        }
        void CancelAllAudioSourceHandles() {
            for (const auto& handle : usedAudioHandles) {
                if (handle) handle->Cancel();
            }
        }

        Quorvale::Collections::Generic::List<std::shared_ptr<AudioSourceHandle>> usedAudioHandles;
        float minDelayBetweenCreatingInstance;
        float timeLastInstanceCreated = 0.0f;
    };

    // The registration with the owner, then the sound notifications.
    void OnInitialise(CommonManager* ownerManager) override {
        Quorvale::ManagedBehaviour<CommonManager>::OnInitialise(ownerManager);
        ListenForSoundNotifications();
    }
    virtual void ListenForSoundNotifications() = 0;
    virtual void StopListeningForSoundNotifications() = 0;

    // Stores both and makes one clip info per sound type, with its minimum delay.
    virtual void Setup(FennmoorAudioManager* setAudioManager, DataManager* setDataManager) {
        audioManager = setAudioManager;
        dataManager = setDataManager;
        soundControllerClipInfos.Clear();
        for (const auto& entry : sys::EnumEntries<TSceneSoundType>()) {
            soundControllerClipInfos.Add(
                entry.value, std::make_shared<SoundControllerClipInfo>(GetMinDelayBetweenCreatingInstancesForSound(entry.value)));
        }
    }
    virtual std::shared_ptr<AudioClipProperties> GetAudioClipProperties(TSceneSoundType sound) = 0;
    virtual float GetMinDelayBetweenCreatingInstancesForSound(TSceneSoundType sound) = 0;

    // One pooled instance of the type, unless its minimum delay has not passed. A controller that
    // was not set up (no audio or data) plays nothing: the raiser of the sound must not see a throw.
    void PlayAudioClip(TSceneSoundType sound, float delay) {
        std::shared_ptr<SoundControllerClipInfo> info;
        if (audioManager == nullptr || !soundControllerClipInfos.TryGetValue(sound, info) || !info) return;
        if (!info->CanCreateInstanceAtThisMoment()) return;
        const auto properties = GetAudioClipProperties(sound);
        info->AddAudioSourceHandle(audioManager->PlayCachedClip(properties->clipName, delay));
    }
    void StopAudioClipType(TSceneSoundType sound) { soundControllerClipInfos[sound]->CancelAllAudioSourceHandles(); }

    const Quorvale::Collections::Generic::Dictionary<TSceneSoundType, std::shared_ptr<SoundControllerClipInfo>>&
    SoundControllerClipInfos() const noexcept {
        return soundControllerClipInfos;
    }

protected:
    SceneSoundController() = default;
    SceneSoundController(const SceneSoundController& other) : Quorvale::ManagedBehaviour<CommonManager>(other) {}

    static float Now() { return static_cast<float>(engine::Time::time()); }

    FennmoorAudioManager* audioManager = nullptr;
    DataManager* dataManager = nullptr;
    Quorvale::Collections::Generic::Dictionary<TSceneSoundType, std::shared_ptr<SoundControllerClipInfo>>
        soundControllerClipInfos;
};

}  // namespace Fennmoor
