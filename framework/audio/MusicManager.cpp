/*
 * Keeps a table from clip name to source object, clip record and latest handle, which OnInitialise
 * fills and the other methods look up. PlayMusic replaces the handle in the table, and the stop
 * methods cancel whatever handle they find there. The mixer variant starts a track through the
 * base class and then moves its volume parameter; for fading out, it leaves the actual stop to a
 * callback at the end of the fade.
 */
#include "framework/audio/MusicManager.hpp"

#include <algorithm>

#include "engine/core/scene/transform.hpp"

namespace Quorvale::AudioManagement {

namespace {
// A null list excludes nothing.
bool Excluded(const std::vector<std::string>* excludeList, const std::string& name) {
    return excludeList && std::find(excludeList->begin(), excludeList->end(), name) != excludeList->end();
}
}  // namespace

void MusicManager::OnInitialise() {
    Manager::OnInitialise();
    engine::SceneObject* parent = engine::SceneObject::Create("Music");
    parent->transform().SetParent(&transform(), false);
    musicParentObject = parent;
    for (const auto& properties : AllMusicAudioClipProperties()) {
        engine::SceneObject* source = engine::SceneObject::Create(properties->clipName);
        source->transform().SetParent(&parent->transform(), false);
        // The handle stays null until the first PlayMusic, so the stop methods test it before use.
        musicSourceInfos.Add(properties->clipName, MusicSourceInfo{source, properties, nullptr});
    }
}

void MusicManager::PlayMusic(const std::string& musicName, bool stopOtherMusicSources, bool loop) {
    // The requested track is left out, so its old handle is not cancelled just before the restart.
    if (stopOtherMusicSources) StopAllMusic(std::vector<std::string>{musicName});
    // This is a copy: without the SetItem below, StopMusic would still cancel the handle of an
    // earlier start.
    MusicSourceInfo info = musicSourceInfos[musicName];
    // Set before the start, because the handle copies the loop flag to the source when the clip
    // arrives.
    info.clipProperties->looped = loop;
    // An earlier start shares the object's one audio source, which this start sets up again.
    auto handle = AudioManager()->PlayAudioClip(info.clipProperties, info.sourceObject, 0.0f);
    // Another kind of handle gives null here, and StopMusic then does nothing for this track.
    info.audioSourceHandle = std::dynamic_pointer_cast<AudioSourceHandle>(handle);
    musicSourceInfos.SetItem(musicName, info);
}

void MusicManager::StopMusic(const std::string& musicName) {
    const MusicSourceInfo& info = musicSourceInfos[musicName];
    if (info.audioSourceHandle) info.audioSourceHandle->Cancel();
}

void MusicManager::StopAllMusic(const std::vector<std::string>& excludeList) {
    for (const auto& entry : musicSourceInfos) {
        if (entry.Value.audioSourceHandle && !Excluded(&excludeList, entry.Key)) entry.Value.audioSourceHandle->Cancel();
    }
}

AudioManagement::AudioMixerManager* MusicMixerManager::AudioMixerManager() {
    // AudioManager() has to return a mixer manager for this class; any other kind gives null.
    return dynamic_cast<AudioManagement::AudioMixerManager*>(AudioManager());
}

void MusicMixerManager::PlayMusic(const std::string& musicName, float fadeDuration, bool stopOtherMusicSources,
                                  bool loop) {
    MusicManager::PlayMusic(musicName, stopOtherMusicSources, loop);
    const auto properties = musicSourceInfos[musicName].clipProperties;
    properties->looped = loop;
    AudioMixerManager()->SetMixerParameterFloat(properties->AudioMixerKey(), properties->exposedVolumeParameter,
                                                properties->regularVolumeValue, fadeDuration, nullptr);
    if (stopOtherMusicSources) {
        const std::vector<std::string> keep{musicName};
        StopAllMusic(fadeDuration, &keep);
    }
}

void MusicMixerManager::StopAllMusic(float fadeDuration, const std::vector<std::string>* excludeList) {
    // The names are gathered first, so no fade or its callback starts while the table is being
    // walked.
    std::vector<std::string> names;
    for (const auto& entry : musicSourceInfos) {
        if (!Excluded(excludeList, entry.Key)) names.push_back(entry.Key);
    }
    auto* mixers = AudioMixerManager();
    for (const auto& name : names) {
        const auto properties = musicSourceInfos[name].clipProperties;
        // The callback copies the name because it can outlast this loop. It also holds a plain
        // this, so the manager must outlive the fade.
        mixers->SetMixerParameterFloat(properties->AudioMixerKey(), properties->exposedVolumeParameter,
                                       mixers->MutedVolume(), fadeDuration, [this, name] { StopMusic(name); });
    }
}

}  // namespace Quorvale::AudioManagement
