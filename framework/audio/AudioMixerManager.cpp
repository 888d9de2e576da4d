/*
 * Loads a set of mixers once, routes sounds to their groups and drives their exposed parameters
 * through transitions. Loading fills a dictionary of per-mixer controls, and only when every load
 * has answered, by success, failure or cancellation, are the mute values set and the per-frame
 * update registered. From then on each frame writes the current value of every transition into its
 * mixer. Sounds played through the manager look up their group in the same dictionary, so a mixer
 * has to be loaded before a sound that names it is played.
 */
#include "framework/audio/AudioMixerManager.hpp"

#include "engine/core/services/log.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"

namespace Quorvale::AudioManagement {

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// ---- transitions ----

MixerParameterControl::ParameterTransition::ParameterTransition(float setStartValue, float setTargetValue,
                                                                float transitionDuration,
                                                                std::function<void()> setOnComplete)
    : targetValue(setTargetValue),
      startValue(setStartValue),
      startTime(Now()),
      targetTime(Now() + transitionDuration),
      onComplete(std::move(setOnComplete)) {}

float MixerParameterControl::ParameterTransition::CurrentValue() {
    float value = targetValue;
    bool reached = true;
    // Equal times would divide by zero below. They arise from a zero duration, and also from one
    // too small to change the float start time.
    if (startTime != targetTime) {
        float t = (Now() - startTime) / (targetTime - startTime);
        if (t < 0.0f) t = 0.0f;
        // Completion is decided on t, never on the interpolated value equalling the target, which
        // rounding may never give.
        reached = t >= 1.0f;
        value = reached ? targetValue : startValue + (targetValue - startValue) * t;
    }
    if (reached && !hasReachedTarget) {
        // Set before the action runs, so that a read of this transition from inside the action
        // cannot complete it a second time.
        hasReachedTarget = true;
        if (onComplete) onComplete();
    }
    return value;
}

// ---- one mixer ----

float MixerParameterControl::GetParameterValue(const std::string& parameter) const {
    float value = 0.0f;
    if (!audioMixer->GetFloat(parameter, value)) {
        throw sys::ArgumentException("Trying to get float from parameter: '" + parameter + "' on mixer: '" +
                                     audioMixer->name() + "' but the parameter doesn't exist / isn't exposed");
    }
    return value;
}

void MixerParameterControl::TransitionParameterFloat(const std::string& parameter, float floatValue,
                                                     float transitionDuration, std::function<void()> onComplete) {
    // Read before the dictionary is touched: a parameter that is not exposed throws here and
    // leaves no entry for Update to fail on in later frames.
    const float current = GetParameterValue(parameter);
    parameterTransitions.SetItem(
        parameter, std::make_shared<ParameterTransition>(current, floatValue, transitionDuration, std::move(onComplete)));
}

// Finished transitions stay in the dictionary and are written again each time, so a value set
// directly on the mixer for such a parameter is overwritten until StopOverridingAll.
void MixerParameterControl::Update() {
    // A completion action may start new transitions: walk a copy.
    std::vector<std::pair<std::string, std::shared_ptr<ParameterTransition>>> current;
    // The copied shared pointers also keep a transition alive while its own completion action
    // replaces it. The replacement is first read at the next Update.
    for (const auto& entry : parameterTransitions) current.emplace_back(entry.Key, entry.Value);
    for (const auto& [parameter, transition] : current) {
        const float value = transition->CurrentValue();
        if (!audioMixer->SetFloat(parameter, value)) {
            throw sys::ArgumentException("Trying to set float on parameter: '" + parameter + "' on mixer: '" +
                                         audioMixer->name() + "' but the parameter doesn't exist / isn't exposed");
        }
    }
}

// ---- the manager ----

const AudioMixerManager::Controls_t& AudioMixerManager::Controls() const {
    // Before the mixers load every key is missing, with the dictionary's own error.
    static const Controls_t none;
    return mixerParameterControls ? *mixerParameterControls : none;
}

// The base step comes first because it acquires the asset manager. The stored global switches act
// on the listener volume, apart from the mixer parameters that the effects and music flags
// control.
void AudioMixerManager::OnInitialise() {
    AudioManager::OnInitialise();
    Listen<NotificationUpdateAudioMuteStatus>(
        this, [this](const NotificationUpdateAudioMuteStatus& n) { UpdateAudioMuteStatusListener(n); });
    SetAllMuted(AllMuted());
}

void AudioMixerManager::SetMixerParameterFloat(const std::string& mixerKey, const std::string& parameter,
                                               float floatValue, float transitionDuration,
                                               std::function<void()> onComplete) {
    Controls()[mixerKey]->TransitionParameterFloat(parameter, floatValue, transitionDuration,
                                                                  std::move(onComplete));
}

void AudioMixerManager::SetAllMixersParameterFloat(const std::string& parameter, float floatValue,
                                                   float transitionDuration, const std::function<void()>& onComplete) {
    // Before loading starts this does nothing, whereas SetMixerParameterFloat raises the key
    // error. If one mixer does not expose the parameter, the error ends the loop and the mixers
    // before it keep their new transitions.
    if (!mixerParameterControls) return;
    for (const auto& entry : *mixerParameterControls) {
        entry.Value->TransitionParameterFloat(parameter, floatValue, transitionDuration, onComplete);
    }
}

engine::AudioMixer* AudioMixerManager::GetMixer(const std::string& mixerName) const {
    return Controls()[mixerName]->AudioMixer();
}

std::shared_ptr<engine::AudioMixerGroup> AudioMixerManager::GetMixerGroup(const std::string& mixerName,
                                                                          const std::string& mixerGroupName) const {
    // The mixer's matches are narrowed to an exact name, so asking for "Master" never returns
    // "MasterSfx". Without an exact match the result is null.
    for (const auto& group : GetMixer(mixerName)->FindMatchingGroups(mixerGroupName)) {
        if (group->name() == mixerGroupName) return group;
    }
    return nullptr;
}

void AudioMixerManager::UpdateAudioMuteStatusListener(const NotificationUpdateAudioMuteStatus& notification) {
    switch (notification.audioCategory) {
        case AudioCategory::Music: UpdateMuteMusicValues(); break;
        case AudioCategory::Sfx: UpdateMuteSfxValues(); break;
        // A change for All leaves both mixer parameters as they are.
        case AudioCategory::All: break;
    }
}

// Uses the stored flag, not the notification's value. A flag changed before any mixer has loaded
// is not lost, since OnMixerArrived calls this again. The zero duration still goes through a
// transition, so the mixer gets the value at its next Update.
void AudioMixerManager::UpdateMuteMusicValues() {
    if (!mixerParameterControls || mixerParameterControls->Count() == 0) return;
    SetAllMixersParameterFloat(MasterMusicVolumeParameterKey(), MusicMuted() ? MutedVolume() : RegularVolume(), 0.0f,
                               nullptr);
}

void AudioMixerManager::UpdateMuteSfxValues() {
    if (!mixerParameterControls || mixerParameterControls->Count() == 0) return;
    SetAllMixersParameterFloat(MasterSfxVolumeParameterKey(), SfxMuted() ? MutedVolume() : RegularVolume(), 0.0f,
                               nullptr);
}

void AudioMixerManager::OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle) {
    AudioManager::OnLoadSceneAssets(parentHandle);
    // The dictionary doubles as the mark that loading has begun. Later scenes return here, so a
    // mixer that failed is not tried again.
    if (mixerParameterControls) return;
    mixerParameterControls =
        std::make_shared<Collections::Generic::Dictionary<std::string, std::shared_ptr<MixerParameterControl>>>();
    // Reset before the first load starts, so that an answer arriving while the loop is still
    // running is counted.
    mixersAnswered = 0;
    const std::vector<std::string> names = AudioMixerAssetNames();
    // The loads may finish after the manager is gone: the reference reads null then.
    engine::Ref<AudioMixerManager> self(this);
    for (const auto& name : names) {
        auto operation = std::make_shared<DefaultAsynchronousOperation<engine::AudioMixer*>>(
            [self, name](engine::AudioMixer* mixer) {
                if (!self) return;
                // Added before the count goes up: if this is the last answer, the mute values set
                // by OnMixerArrived must reach this mixer too.
                self->mixerParameterControls->Add(name, std::make_shared<MixerParameterControl>(mixer));
                self->OnMixerArrived();
            });
        // A mixer that fails is reported and counted, so the ones that did load still get the
        // mute values and their transitions.
        auto leftOut = [self, name](const std::function<void()>& report) {
            DebugLogging::LogError(logCategory, "Audio mixer '" + name + "' failed to load; it is left out.");
            report();
            if (self) self->OnMixerArrived();
        };
        operation->failedAction += [leftOut](std::shared_ptr<IError> error) {
            leftOut([&] {
                if (error) error->Log();
            });
        };
        operation->exceptionAction += [leftOut](std::exception_ptr exception) {
            leftOut([&] { engine::Debug::LogException(exception); });
        };
        // A cancelled load is counted without a log entry; uncounted, it would keep the total from
        // being reached and the updates from starting.
        operation->cancelAction += [self]() {
            if (self) self->OnMixerArrived();
        };
        assetManagerOf()->LoadAsset<engine::AudioMixer>(name, operation, parentHandle, nullptr, false);
    }
}

// Acts only on the answer that completes the count. With three names and one failure, the answers
// count 1, 2, 3 and the third sets the values on the two loaded mixers. An empty name list starts
// no load, so no update is registered from here.
void AudioMixerManager::OnMixerArrived() {
    if (++mixersAnswered != static_cast<int>(AudioMixerAssetNames().size())) return;
    UpdateMuteSfxValues();
    UpdateMuteMusicValues();
    RegisterForUpdate(Execution::UpdateType::Update);
}

// Goes on reporting Updating even when every transition has finished, because their targets are
// still written each frame.
Execution::UpdateState AudioMixerManager::OnUpdate() {
    for (const auto& entry : *mixerParameterControls) entry.Value->Update();
    return Execution::UpdateState::Updating;
}

// A mixer key that is not loaded throws before the properties are changed. An unknown group name
// stores null, which sends the sound straight to the listener. The result is written into the
// caller's shared object and replaces any earlier group.
void AudioMixerManager::Route(AudioClipProperties& properties) const {
    GetMixer(properties.AudioMixerKey());
    properties.audioMixerGroupOutput = GetMixerGroup(properties.AudioMixerKey(), properties.audioMixerGroup);
}

std::shared_ptr<IAudioHandle> AudioMixerManager::PlayAudioClip(const std::shared_ptr<AudioClipProperties>& properties,
                                                               engine::Ref<engine::SceneObject> parent, float delay) {
    if (!properties) throw sys::ArgumentNullException("properties");
    // Routing comes before the base call so that the group is already in the properties when the
    // source handle is created from them.
    Route(*properties);
    return AudioManager::PlayAudioClip(properties, std::move(parent), delay);
}

std::shared_ptr<IAudioHandle> AudioMixerManager::PlayAudioClip(IAssetCacheQuerying& assetCacheQuerying,
                                                               const std::shared_ptr<AudioClipProperties>& properties,
                                                               engine::Ref<engine::SceneObject> parent, float delay) {
    // Checked here because Route takes a reference, and a null pointer must not be dereferenced to
    // make one.
    if (!properties) throw sys::ArgumentNullException("properties");
    Route(*properties);
    return AudioManager::PlayAudioClip(assetCacheQuerying, properties, std::move(parent), delay);
}

}  // namespace Quorvale::AudioManagement
