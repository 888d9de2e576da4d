#pragma once
// The description of one sound, filled in data sheets. The mixer and its group are named assets:
// sounds reach their mixer by that name, so the name is what a record carries; the group object a
// loaded mixer resolves it to is kept beside it (not stored).
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/mixer.hpp"
#include "engine/lang/json.hpp"

namespace Quorvale::AudioManagement {

class AudioClipProperties {
public:
    std::string clipName;
    bool looped = false;
    float volume = 1.0f;
    float spatialBlend = 1.0f;
    bool releaseClipOnCancel = false;
    std::string audioMixer;
    std::string audioMixerGroup;
    // The group of the loaded mixer that `audioMixerGroup` names, written in place by the mixer
    // manager; none sends the sound straight to the listener.
    std::shared_ptr<engine::AudioMixerGroup> audioMixerGroupOutput;

    AudioClipProperties() = default;
    AudioClipProperties(std::string clipName, float spatialBlend, bool looped)
        : clipName(std::move(clipName)), looped(looped), spatialBlend(spatialBlend) {}
    virtual ~AudioClipProperties() = default;

    const std::string& AudioMixerKey() const { return audioMixer; }

    static void Describe(sys::TypeBuilder<AudioClipProperties>& t) {
        t.Named("Quorvale.AudioManagement.AudioClipProperties", "Quorvale");
        t.Field("clipName", &AudioClipProperties::clipName);
        t.Field("looped", &AudioClipProperties::looped);
        t.Field("volume", &AudioClipProperties::volume);
        t.Field("spatialBlend", &AudioClipProperties::spatialBlend);
        t.Field("releaseClipOnCancel", &AudioClipProperties::releaseClipOnCancel);
        t.Field("audioMixer", &AudioClipProperties::audioMixer);
        t.Field("audioMixerGroup", &AudioClipProperties::audioMixerGroup);
    }
};

class MusicAudioClipProperties : public AudioClipProperties {
public:
    std::string exposedVolumeParameter;
    float regularVolumeValue = 0.0f;

    MusicAudioClipProperties() = default;
    explicit MusicAudioClipProperties(std::string clipName) : AudioClipProperties(std::move(clipName), 1.0f, false) {}

    static void Describe(sys::TypeBuilder<MusicAudioClipProperties>& t) {
        t.Named("Quorvale.AudioManagement.MusicAudioClipProperties", "Quorvale").Base<AudioClipProperties>();
        t.Field("exposedVolumeParameter", &MusicAudioClipProperties::exposedVolumeParameter);
        t.Field("regularVolumeValue", &MusicAudioClipProperties::regularVolumeValue);
    }
};

}  // namespace Quorvale::AudioManagement
