#pragma once
// Music tracks: one looped clip per track, each on a source object of its own under "Music".
// MusicManager starts and stops tracks; MusicMixerManager fades them in and out through the volume
// parameter each track exposes on its mixer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/audio/AudioMixerManager.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale::AudioManagement {

class MusicManager : public Manager {
public:
    struct MusicSourceInfo {
        engine::Ref<engine::SceneObject> sourceObject;
        std::shared_ptr<MusicAudioClipProperties> clipProperties;
        std::shared_ptr<AudioSourceHandle> audioSourceHandle;
    };

    virtual const std::vector<std::shared_ptr<MusicAudioClipProperties>>& AllMusicAudioClipProperties() = 0;
    virtual AudioManagement::AudioManager* AudioManager() = 0;

    // With stopOtherMusicSources every other track is cut off at once. An unknown name is the
    // dictionary's key-not-found error.
    void PlayMusic(const std::string& musicName, bool stopOtherMusicSources, bool loop);
    void StopMusic(const std::string& musicName);
    // Cancels every track with a handle whose clip name is not excluded.
    virtual void StopAllMusic(const std::vector<std::string>& excludeList);

    engine::SceneObject* MusicParentObject() const noexcept { return musicParentObject.get(); }
    void SetMusicParentObject(engine::SceneObject* parent) { musicParentObject = parent; }
    const Collections::Generic::Dictionary<std::string, MusicSourceInfo>& MusicSourceInfos() const noexcept {
        return musicSourceInfos;
    }

protected:
    MusicManager() = default;
    MusicManager(const MusicManager& other) : Manager(other) {}
    // "Music" under the manager's object, then one source object per track.
    void OnInitialise() override;

    Collections::Generic::Dictionary<std::string, MusicSourceInfo> musicSourceInfos;

private:
    engine::Ref<engine::SceneObject> musicParentObject;
};

class MusicMixerManager : public MusicManager {
public:
    AudioManagement::AudioMixerManager* AudioMixerManager();

    using MusicManager::PlayMusic;
    using MusicManager::StopAllMusic;
    // Plays, then fades the track's parameter up to its regular value; with stopOtherMusicSources
    // the other tracks fade to silence over the same time and are stopped again at the end.
    void PlayMusic(const std::string& musicName, float fadeDuration, bool stopOtherMusicSources, bool loop);
    // Fades every track not excluded (playing or not) to silence, then stops it.
    void StopAllMusic(float fadeDuration, const std::vector<std::string>* excludeList);

protected:
    MusicMixerManager() = default;
    MusicMixerManager(const MusicMixerManager& other) : MusicManager(other) {}
};

}  // namespace Quorvale::AudioManagement
