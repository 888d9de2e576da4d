// The software mix: one second of 32 looping sources rendered in frames of 1/60 s, against a plain
// loop summing the same samples with the same gains. Then the teardown of a scene of N objects
// with an enabled source each, against the same objects bare.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/source.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"

namespace {

constexpr int kSources = 32;
constexpr int kFrames = 60;
// Samples in one frame. The division is whole: a rate of 48,000 gives 800, while a rate not
// divisible by 60 would lose its remainder and the frames would add up to slightly less than a
// second.
constexpr int kBlock = engine::AudioMix::SampleRate / kFrames;

// The scene both mix benchmarks share, so they work on the same samples and sources. Each clip and
// its source have the same index in the two vectors, which the plain sum relies on to pair samples
// with gains.
struct MixScene {
    MixScene() {
        engine::Runtime::Reset();
        engine::SceneObject::Create("Listener")->AddComponent<engine::AudioListener>();
        auto* mixer = engine::SceneObject::Create("Mixer")->AddComponent<engine::AudioMixer>();
        auto group = mixer->AddGroup("MasterSfx");
        mixer->ExposeVolume("MasterSfxVolume", "MasterSfx", -6.0f);
        for (int s = 0; s < kSources; ++s) {
            std::vector<float> samples(engine::AudioMix::SampleRate);
            // A sawtooth that climbs s + 1 steps per sample and wraps at 97, so each source has a
            // different pitch and values stay from -0.5 to just under 0.5. For s = 1, sample 1 is
            // 2/97 - 0.5, and sample 49 wraps from 98 to 1, giving 1/97 - 0.5.
            for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((i * (s + 1)) % 97) / 97.0f - 0.5f;
            clips.push_back(engine::AudioClip::FromSamples("clip", engine::AudioMix::SampleRate, std::move(samples)));
            auto* source = engine::SceneObject::Create("Source")->AddComponent<engine::AudioSource>();
            source->SetClip(clips.back());
            source->SetLoop(true);
            source->SetVolume(0.5f);
            source->SetOutputAudioMixerGroup(group);
            source->Play();
            sources.push_back(source);
        }
    }
    ~MixScene() { engine::Runtime::Reset(); }
    std::vector<std::shared_ptr<const engine::AudioClipData>> clips;
    // Plain pointers to components of the scene's objects, not to be used after the reset in the
    // destructor.
    std::vector<engine::AudioSource*> sources;
};

void BM_AudioMix_RenderOneSecond32Sources(benchmark::State& state) {
    MixScene scene;
    std::vector<float> out(kBlock);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            // Each iteration asks for the same start times, from 0 to 59/60 s; frame 30 starts at
            // 0.5 s.
            engine::AudioMix::Render(static_cast<double>(f) / kFrames, out);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AudioMix_RenderOneSecond32Sources)->Unit(benchmark::kMicrosecond);

void BM_AudioMix_PlainSumOneSecond32Sources(benchmark::State& state) {
    MixScene scene;
    std::vector<float> out(kBlock);
    std::vector<float> gains;
    // Gains are read once, before timing starts, so the loop pays only for multiplying and adding.
    for (auto* source : scene.sources) gains.push_back(source->Gain());
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            // The sources add into the block, so without clearing it the previous frame would
            // remain in the sum.
            std::fill(out.begin(), out.end(), 0.0f);
            for (int s = 0; s < kSources; ++s) {
                // Frame f reads from f * kBlock. The last frame ends at 60 * kBlock, which is at
                // most the clip's length, so no wrap-around is needed.
                const float* samples = scene.clips[static_cast<std::size_t>(s)]->mono.data() + f * kBlock;
                const float gain = gains[static_cast<std::size_t>(s)];
                for (int i = 0; i < kBlock; ++i) out[static_cast<std::size_t>(i)] += samples[i] * gain;
            }
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AudioMix_PlainSumOneSecond32Sources)->Unit(benchmark::kMicrosecond);

// N objects, each with an enabled source when `withSources`, torn down by the runtime's reset.
void TearDownObjects(benchmark::State& state, bool withSources) {
    const int count = static_cast<int>(state.range(0));
    // Clears whatever an earlier benchmark left, so the first timed reset tears down only the
    // objects made here.
    engine::Runtime::Reset();
    for (auto _ : state) {
        // Creation is kept out of the timing. Each iteration must build its objects again because
        // the timed reset removes them.
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            auto* object = engine::SceneObject::Create("Source");
            if (withSources) object->AddComponent<engine::AudioSource>();
        }
        state.ResumeTiming();
        engine::Runtime::Reset();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AudioSourceTeardown(benchmark::State& state) { TearDownObjects(state, true); }
BENCHMARK(BM_AudioSourceTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AudioSourceTeardown_BareObjects(benchmark::State& state) { TearDownObjects(state, false); }
// The same counts as the run with sources, so the two can be compared size by size and the
// difference put down to the sources.
BENCHMARK(BM_AudioSourceTeardown_BareObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
