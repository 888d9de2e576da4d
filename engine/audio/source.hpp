#pragma once
// Audio sources, the listener and the software mix.
//
// A source plays one clip on its object: started now or after a delay, looped or once, at a volume,
// flat or positioned (spatial blend), into one mixer group. Whether it plays is worked out from the
// engine clock (Time::time), so a headless run with a fixed step hears the same thing every time.
// The mix renders the playing sources into mono PCM at AudioMix::SampleRate on demand; there is no
// sound device.
#include "engine/audio/clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/lang/ordered_registry.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioSource final : public ComponentT<AudioSource, Component> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClipData>& clip() const noexcept { return clip_; }
    // A null clip removes it (the source then plays nothing).
    void SetClip(const AudioClip* clip) { clip_ = clip ? clip->data() : nullptr; }
    void SetClip(std::shared_ptr<const AudioClipData> clip) { clip_ = std::move(clip); }

    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }
    float volume() const noexcept { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume) noexcept;
    float spatialBlend() const noexcept { return spatialBlend_; }
    // 0 = flat, 1 = fully positioned; clamped to 0..1.
    void SetSpatialBlend(float blend) noexcept;
    // The distance up to which a positioned sound is heard at full level (then 1 / distance).
    float minDistance() const noexcept { return minDistance_; }
    void SetMinDistance(float distance) noexcept { minDistance_ = distance > 0.0f ? distance : 0.0f; }
    // Null sends the source straight to the listener.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const noexcept { return output_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    void Play() { PlayDelayed(0.0); }
    // Starts (or restarts) the clip `delay` seconds of engine time from now.
    void PlayDelayed(double delay);
    void Stop() noexcept { playing_ = false; }
    // From Play until Stop, or until a clip that does not loop has run out (the delay counts as
    // playing). False without a clip.
    bool isPlaying() const;
    // Played and not stopped: the mix reads such a source up to the end of its clip.
    bool isActive() const noexcept { return playing_ && clip_ != nullptr; }
    // Seconds into the clip at engine time `now` (negative while the delay runs).
    double PositionAt(double now) const noexcept { return now - startTime_; }
    double startTime() const noexcept { return startTime_; }

    // Gain for a block: volume, mixer groups, listener volume and distance.
    float Gain() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Every enabled source on an active object, in the order they were enabled.
    static const std::vector<AudioSource*>& allSources();

private:
    std::shared_ptr<const AudioClipData> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    bool playing_ = false;
    double startTime_ = 0.0;
    sys::OrderedRegistry<AudioSource>::Slot listed_;
};

// The one ear of the application. Without an enabled listener nothing is heard.
class AudioListener final : public ComponentT<AudioListener, Component> {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : ComponentT(other) {}
    ~AudioListener() override;

    // The first enabled listener, or null.
    static AudioListener* current();
    // The global listener volume, 0..1 (clamped); 1 at start.
    static float volume() noexcept;
    static void SetVolume(float volume) noexcept;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    sys::OrderedRegistry<AudioListener>::Slot listed_;
};

class AudioMix {
public:
    static constexpr int SampleRate = 48000;

    // Writes the mix of every playing source for the samples from engine time `startTime` on into
    // `out` (overwriting it), with the gains as they stand now.
    static void Render(double startTime, std::span<float> out);

    // Renders from where the last call stopped up to engine time `now` (the samples a player heard
    // over the frames since). The first call starts at time 0.
    std::vector<float> RenderUntil(double now);
    std::int64_t renderedSamples() const noexcept { return rendered_; }

    // Root mean square of samples (0 for none).
    static float Rms(std::span<const float> samples) noexcept;

private:
    std::int64_t rendered_ = 0;
};

}  // namespace engine
