#pragma once
// The audio manager with mixers: it loads a fixed list of mixer assets when the first scene loads
// its assets, routes every played sound to the matching group of its loaded mixer, and moves exposed
// mixer parameters at once or as timed transitions re-applied every frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "framework/audio/AudioManager.hpp"
#include "framework/collections/generic/Dictionary.hpp"

namespace Quorvale::AudioManagement {

class MixerParameterControl {
public:
    class ParameterTransition;

    explicit MixerParameterControl(engine::AudioMixer* setAudioMixer) : audioMixer(setAudioMixer) {}

    // Starts from the parameter's current value, replacing (without completing) any transition the
    // parameter had. A parameter the mixer does not expose is an argument error, raised here.
    void TransitionParameterFloat(const std::string& parameter, float floatValue, float transitionDuration,
                                  std::function<void()> onComplete);
    // Writes every transition's current value into the mixer (finished ones hold their target).
    void Update();
    float GetParameterValue(const std::string& parameter) const;
    // Forgets every transition; the mixer keeps the last written values.
    void StopOverridingAll() { parameterTransitions.Clear(); }
    engine::AudioMixer* AudioMixer() const noexcept { return audioMixer.get(); }
    int TransitionCount() const noexcept { return parameterTransitions.Count(); }

private:
    engine::Ref<engine::AudioMixer> audioMixer;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<ParameterTransition>> parameterTransitions;
};

// Times are seconds of the engine's scaled game time.
class MixerParameterControl::ParameterTransition {
public:
    ParameterTransition(float setStartValue, float setTargetValue, float transitionDuration,
                        std::function<void()> setOnComplete);

    // The value now: linear from start to target; from t >= 1 on (or at once for a zero duration)
    // exactly the target, and the first such read completes the transition.
    float CurrentValue();

    float targetValue;
    float startValue;
    float startTime;
    float targetTime;
    bool hasReachedTarget = false;
    std::function<void()> onComplete;
};

class AudioMixerManager : public AudioManager {
public:
    virtual std::string MasterMixerGroupName() const { return "Master"; }
    virtual std::string MasterSfxMixerGroupName() const { return "MasterSfx"; }
    virtual std::string MasterMusicMixerGroupName() const { return "MasterMusic"; }
    virtual std::string MasterVolumeParameterKey() const { return "MasterVolume"; }
    virtual std::string MasterMusicVolumeParameterKey() const { return "MasterMusicVolume"; }
    virtual std::string MasterSfxVolumeParameterKey() const { return "MasterSfxVolume"; }
    virtual float MutedVolume() const { return engine::AudioMixer::SilentDecibels; }
    virtual float RegularVolume() const { return 0.0f; }
    virtual const std::vector<std::string>& AudioMixerAssetNames() = 0;

    void SetMixerParameterFloat(const std::string& mixerKey, const std::string& parameter, float floatValue,
                                float transitionDuration, std::function<void()> onComplete);
    // On every loaded mixer in load order; onComplete runs once per mixer.
    void SetAllMixersParameterFloat(const std::string& parameter, float floatValue, float transitionDuration,
                                    const std::function<void()>& onComplete);
    // A key not loaded is the dictionary's key-not-found error.
    engine::AudioMixer* GetMixer(const std::string& mixerName) const;
    // The first group of the mixer, among those matching the name, whose own name is exactly it.
    std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(const std::string& mixerName,
                                                           const std::string& mixerGroupName) const;

    virtual void UpdateAudioMuteStatusListener(const NotificationUpdateAudioMuteStatus& notification);
    virtual void UpdateMuteMusicValues();
    virtual void UpdateMuteSfxValues();

    // Loads the mixers the first time only, parented to the scene's load handle.
    void OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle) override;
    Execution::UpdateState OnUpdate() override;

    std::shared_ptr<IAudioHandle> PlayAudioClip(const std::shared_ptr<AudioClipProperties>& properties,
                                                engine::Ref<engine::SceneObject> parent, float delay) override;
    std::shared_ptr<IAudioHandle> PlayAudioClip(IAssetCacheQuerying& assetCacheQuerying,
                                                const std::shared_ptr<AudioClipProperties>& properties,
                                                engine::Ref<engine::SceneObject> parent, float delay) override;

    // Null until the mixers start loading.
    const std::shared_ptr<Collections::Generic::Dictionary<std::string, std::shared_ptr<MixerParameterControl>>>&
    MixerParameterControls() const noexcept {
        return mixerParameterControls;
    }

protected:
    AudioMixerManager() = default;
    AudioMixerManager(const AudioMixerManager& other) : AudioManager(other) {}
    // The base step, the mute listener, then the listener volume from AllMuted.
    void OnInitialise() override;

private:
    using Controls_t = Collections::Generic::Dictionary<std::string, std::shared_ptr<MixerParameterControl>>;
    const Controls_t& Controls() const;
    void Route(AudioClipProperties& properties) const;
    void OnMixerArrived();

    std::shared_ptr<Collections::Generic::Dictionary<std::string, std::shared_ptr<MixerParameterControl>>>
        mixerParameterControls;
    int mixersAnswered = 0;
};

}  // namespace Quorvale::AudioManagement
