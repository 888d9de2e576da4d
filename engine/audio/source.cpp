/*
 * Tracks enabled audio sources and listeners and mixes the sources into mono float blocks.
 * OnEnable and OnDisable keep two process-wide registries current; Render walks the sources, and
 * Gain measures against the first listener. Playback is a start time on the engine clock, not a
 * moving cursor, so each block derives its place in the clip from the time it is rendered for.
 * RenderUntil joins blocks by remembering how many samples it has made.
 */
#include "engine/audio/source.hpp"

#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Enabled components are listed in the order they were enabled.
sys::OrderedRegistry<AudioSource>& Sources() {
    static sys::OrderedRegistry<AudioSource> sources;
    return sources;
}
sys::OrderedRegistry<AudioListener>& Listeners() {
    static sys::OrderedRegistry<AudioListener> listeners;
    return listeners;
}
float& ListenerVolume() {
    static float volume = 1.0f;
    return volume;
}
float Clamp01(float v) noexcept { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

// ---- source ----

AudioSource::AudioSource(const AudioSource& other)
    : ComponentT(other),
      clip_(other.clip_),
      output_(other.output_),
      loop_(other.loop_),
      volume_(other.volume_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_) {}

AudioSource::~AudioSource() { Sources().Remove(listed_); }

void AudioSource::SetVolume(float volume) noexcept { volume_ = Clamp01(volume); }
void AudioSource::SetSpatialBlend(float blend) noexcept { spatialBlend_ = Clamp01(blend); }

void AudioSource::PlayDelayed(double delay) {
    // Zero and negative delays start now; on a playing source this restarts the clip, as the old
    // start time is overwritten.
    startTime_ = Time::time() + (delay > 0.0 ? delay : 0.0);
    playing_ = true;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    if (loop_) return true;
    // During a delay the position is negative, so a waiting source already counts as playing. The
    // end of a one-shot clip is found here by time, without clearing playing_.
    return PositionAt(Time::time()) < clip_->length();
}

float AudioSource::Gain() const {
    AudioListener* listener = AudioListener::current();
    if (!listener) return 0.0f;
    float gain = volume_ * AudioListener::volume();
    if (output_) gain *= output_->Gain();
    if (spatialBlend_ > 0.0f) {
        const float distance = sys::Vector3::Distance(transform().position(), listener->transform().position());
        // Inverse-distance falloff: with minDistance_ 2 and distance 8 it is 0.25, and a blend of
        // 0.5 then gives 0.5 + 0.5 * 0.25 = 0.625.
        const float attenuation = distance <= minDistance_ ? 1.0f : minDistance_ / distance;
        gain *= (1.0f - spatialBlend_) + spatialBlend_ * attenuation;
    }
    return gain;
}

void AudioSource::OnEnable() { Sources().Add(this, listed_); }
void AudioSource::OnDisable() { Sources().Remove(listed_); }

void AudioSource::OnDestroy() { OnDisable(); }

const std::vector<AudioSource*>& AudioSource::allSources() { return Sources().Items(); }

// ---- listener ----

AudioListener::~AudioListener() { Listeners().Remove(listed_); }

AudioListener* AudioListener::current() {
    const auto& listeners = Listeners().Items();
    return listeners.empty() ? nullptr : listeners.front();
}
float AudioListener::volume() noexcept { return ListenerVolume(); }
void AudioListener::SetVolume(float volume) noexcept { ListenerVolume() = Clamp01(volume); }

void AudioListener::OnEnable() { Listeners().Add(this, listed_); }
void AudioListener::OnDisable() { Listeners().Remove(listed_); }

void AudioListener::OnDestroy() { OnDisable(); }

// ---- mix ----

namespace {

// Adds one source's samples for the block starting at engine time `startTime`.
void MixSource(const AudioSource& source, double startTime, std::span<float> out) {
    const auto& clip = source.clip();
    // Read once, so volume and distance stay fixed for the whole block.
    const float gain = source.Gain();
    if (gain <= 0.0f) return;
    const float* samples = clip->mono.data();
    const std::int64_t frames = clip->frames();
    // Clip frames per output sample: 0.5 for a clip at half the mix rate.
    const double step = static_cast<double>(clip->sampleRate) / AudioMix::SampleRate;
    double position = source.PositionAt(startTime) * clip->sampleRate;  // in clip frames
    const std::size_t count = out.size();
    std::size_t i = 0;
    if (position < 0.0) {  // still in its delay
        // Rounded up to the first output sample at or after the start: position -2.5 with step 1
        // skips 3 samples and begins at 0.5.
        const double wait = std::ceil(-position / step);
        if (wait >= static_cast<double>(count)) return;
        i = static_cast<std::size_t>(wait);
        position += wait * step;
    }
    // The tolerance absorbs rounding from seconds to frames, so 99.9999999 counts as frame 100 and
    // still takes the fast path.
    const double whole = std::floor(position + 1e-6);
    if (step == 1.0 && position - whole < 1e-6) {
        // Same rate and aligned: a straight run of additions, wrapping for loops.
        std::int64_t index = static_cast<std::int64_t>(whole);
        if (source.loop()) index %= frames;
        while (i < count) {
            if (index >= frames) {
                if (!source.loop()) return;
                index = 0;
            }
            // A run stops at the end of the block or the clip: from index 90 of 100 frames, 30
            // samples take a run of 10 and, when looping, one of 20.
            const std::size_t run = std::min<std::size_t>(count - i, static_cast<std::size_t>(frames - index));
            float* dst = out.data() + i;
            const float* src = samples + index;
            for (std::size_t k = 0; k < run; ++k) dst[k] += src[k] * gain;
            i += run;
            index += static_cast<std::int64_t>(run);
        }
        return;
    }
    const double length = static_cast<double>(frames);
    for (; i < count; ++i, position += step) {
        double p = position;
        if (p >= length) {
            if (!source.loop()) return;
            p = std::fmod(p, length);
        }
        const auto a = static_cast<std::int64_t>(p);
        // After the last frame comes frame 0 in a loop, which joins the seam, and otherwise the
        // same frame again, so no read passes the end.
        const auto b = a + 1 < frames ? a + 1 : (source.loop() ? 0 : a);
        const float t = static_cast<float>(p - static_cast<double>(a));
        out[i] += (samples[a] + (samples[b] - samples[a]) * t) * gain;
    }
}

}  // namespace

void AudioMix::Render(double startTime, std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (AudioSource* source : AudioSource::allSources()) {
        // Empty clips are skipped because looping takes a remainder by the frame count.
        if (!source->isActive() || source->clip()->frames() == 0) continue;
        MixSource(*source, startTime, out);
    }
}

std::vector<float> AudioMix::RenderUntil(double now) {
    // The total comes from the clock each time, so rounding does not build up: with 1000 samples
    // made and a target of 1800, this block holds 800 and starts at sample 1000.
    const auto target = static_cast<std::int64_t>(std::llround(now * SampleRate));
    if (target <= rendered_) return {};
    std::vector<float> out(static_cast<std::size_t>(target - rendered_));
    Render(static_cast<double>(rendered_) / SampleRate, out);
    rendered_ = target;
    return out;
}

float AudioMix::Rms(std::span<const float> samples) noexcept {
    if (samples.empty()) return 0.0f;
    // Summed in double to limit rounding over long blocks; 0.6 and -0.8 give about 0.707.
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace engine
