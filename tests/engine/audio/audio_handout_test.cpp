// The mix handed out frame by frame when frames and starts fall between samples: every sample once,
// in order, the same as one render of the whole stretch.
#include "engine/audio/clip.hpp"
#include "engine/audio/source.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A sawtooth of period ten samples: a sample handed out twice or skipped shows as a jump.
std::shared_ptr<const AudioClipData> HandoutSaw(int sampleRate, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(std::llround(sampleRate * seconds)));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f + 0.08f * static_cast<float>(i % 10);
    return AudioClip::FromSamples("saw", sampleRate, std::move(samples));
}

struct HandoutCase {
    const char* what;
    double frameSeconds;  // the engine's step
    int clipRate;
    int startFrame;  // the source starts playing after this many frames
    int frames;
};
void PrintTo(const HandoutCase& c, std::ostream* out) { *out << c.what; }

class AudioHandoutTest : public ::testing::TestWithParam<HandoutCase> {
protected:
    void SetUp() override {
        Runtime::Reset();
        AudioListener::SetVolume(1.0f);
        SceneObject::Create("Ear")->AddComponent<AudioListener>();
    }
    void TearDown() override { Runtime::Reset(); }
};

TEST_P(AudioHandoutTest, FramesTogetherAreOneRender) {
    const HandoutCase& c = GetParam();
    auto* source = SceneObject::Create("saw")->AddComponent<AudioSource>();
    source->SetClip(HandoutSaw(c.clipRate, 0.5));
    source->SetLoop(true);
    HeadlessDriver driver(c.frameSeconds);
    AudioMix mix;
    std::vector<float> handedOut;
    for (int frame = 0; frame < c.frames; ++frame) {
        if (frame == c.startFrame) source->Play();
        driver.Step();
        auto block = mix.RenderUntil(Time::time());
        handedOut.insert(handedOut.end(), block.begin(), block.end());
    }
    const auto expectedCount = std::llround(Time::time() * AudioMix::SampleRate);
    ASSERT_EQ(static_cast<std::int64_t>(handedOut.size()), expectedCount);
    EXPECT_EQ(mix.renderedSamples(), expectedCount);

    std::vector<float> whole(handedOut.size());
    AudioMix::Render(0.0, whole);
    std::size_t firstHeard = whole.size();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (firstHeard == whole.size() && whole[i] != 0.0f) firstHeard = i;
        ASSERT_NEAR(handedOut[i], whole[i], 1e-4f) << "sample " << i;
    }
    // The first sample heard is the first at or after the start.
    const double start = source->startTime() * AudioMix::SampleRate;
    EXPECT_EQ(firstHeard, static_cast<std::size_t>(std::ceil(start - 1e-6)));
}

INSTANTIATE_TEST_SUITE_P(
    BetweenSamples, AudioHandoutTest,
    ::testing::Values(HandoutCase{"frames_of_whole_samples", 1.0 / 60.0, 48000, 0, 40},
                      HandoutCase{"frames_of_a_third_sample_over", 1.0 / 144.0, 48000, 0, 90},
                      HandoutCase{"odd_frames_start_between_samples", 0.0173, 48000, 3, 60},
                      HandoutCase{"odd_frames_resampled_clip", 0.0173, 44100, 2, 60},
                      HandoutCase{"short_frames_resampled_clip", 1.0 / 144.0, 22050, 5, 90}),
    [](const ::testing::TestParamInfo<HandoutCase>& info) { return std::string(info.param.what); });

// A delayed start that falls between samples is first heard on the next whole sample.
TEST(AudioHandoutDelay, ADelayBetweenSamplesStartsOnTheNextSample) {
    struct Case {
        double delaySamples;
        std::size_t firstHeard;
    };
    const std::vector<Case> cases = {{0.0, 0}, {0.5, 1}, {1.0, 1}, {1.3, 2}, {100.99, 101}, {4800.0, 4800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delaySamples);
        Runtime::Reset();
        SceneObject::Create("Ear")->AddComponent<AudioListener>();
        auto* source = SceneObject::Create("saw")->AddComponent<AudioSource>();
        source->SetClip(HandoutSaw(AudioMix::SampleRate, 0.5));
        source->PlayDelayed(c.delaySamples / AudioMix::SampleRate);
        std::vector<float> out(6000);
        AudioMix::Render(0.0, out);
        std::size_t first = 0;
        while (first < out.size() && out[first] == 0.0f) ++first;
        EXPECT_EQ(first, c.firstHeard);
        Runtime::Reset();
    }
}

}  // namespace
}  // namespace engine
