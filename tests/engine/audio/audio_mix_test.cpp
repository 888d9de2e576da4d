/*
 * Checks when a source counts as playing, how loud the mix is, and which samples a sound covers.
 * The fixture supplies a listener, a one-second tone and a driver that steps 0.1 s at a time. Some
 * tests advance the engine clock with the driver, while others leave it alone and render chosen
 * stretches of time directly, since rendering takes its start time as an argument.
 */
#include "engine/audio/mixer.hpp"
#include "engine/audio/source.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "tests/support/wav_file.hpp"

#include <gtest/gtest.h>

#include <span>

namespace engine {
namespace {

class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // The listener volume is static and not tied to one listener object, so it is put back to
        // 1 both before and after each test.
        AudioListener::SetVolume(1.0f);
        listener = SceneObject::Create("AudioListener")->AddComponent<AudioListener>();
        // Each sample of the square wave is 0.5 or -0.5, so the RMS equals the amplitude and
        // expected levels can be worked out by hand.
        tone = AudioClip::FromSamples("tone", AudioMix::SampleRate, test_support::SquareWave(AudioMix::SampleRate, 1.0, 0.5f));
    }
    void TearDown() override {
        AudioListener::SetVolume(1.0f);
        Runtime::Reset();
    }

    AudioSource* MakeSource(const std::string& name) {
        auto* source = SceneObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(tone);
        return source;
    }
    // Renders the given stretch with the settings as they are now and returns its RMS; the engine
    // clock does not move.
    static float Level(double from, double seconds) {
        std::vector<float> out(static_cast<std::size_t>(seconds * AudioMix::SampleRate));
        AudioMix::Render(from, out);
        return AudioMix::Rms(out);
    }

    AudioListener* listener = nullptr;
    std::shared_ptr<const AudioClipData> tone;
    HeadlessDriver driver{0.1};
};

TEST_F(AudioMixTest, PlayingStateFollowsTheEngineClock) {
    auto* once = MakeSource("once");
    auto* looped = MakeSource("looped");
    looped->SetLoop(true);
    auto* delayed = MakeSource("delayed");
    EXPECT_FALSE(once->isPlaying());
    once->Play();
    looped->Play();
    delayed->PlayDelayed(0.5);
    // Rows: time after start, then once / looped / delayed playing.
    struct Row {
        // A total since the reset, not a number of steps per row: the loop below steps until the
        // frame count reaches it.
        int frames;
        bool once, looped, delayed;
    };
    // At 0.1 s a frame the rows fall at about 0.2, 1.1 and 1.6 s. The plain source ends at 1 s and
    // the delayed one runs from 0.5 to 1.5 s, so the rows keep clear of the exact ends. In the
    // first row the delayed source is still waiting, and that already counts as playing.
    for (const Row& row : {Row{2, true, true, true}, Row{11, false, true, true}, Row{16, false, true, false}}) {
        while (Time::frameCount() < row.frames) driver.Step();
        SCOPED_TRACE(Time::time());
        EXPECT_EQ(once->isPlaying(), row.once);
        EXPECT_EQ(looped->isPlaying(), row.looped);
        EXPECT_EQ(delayed->isPlaying(), row.delayed);
    }
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    // A source without a clip never plays.
    once->SetClip(static_cast<const AudioClip*>(nullptr));
    once->Play();
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioMixTest, LevelsFollowVolumeGroupsListenerAndDistance) {
    auto* mixer = SceneObject::Create("GameAudioMixer")->AddComponent<AudioMixer>();
    auto sfx = mixer->AddGroup("MasterSfx");
    mixer->ExposeVolume("MasterSfxVolume", "MasterSfx");
    auto* source = MakeSource("skid");
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(sfx);
    // Four metres from the listener at the origin. Distance matters only in the rows where blend
    // is above zero.
    source->transform().SetPosition({0.0f, 0.0f, 4.0f});
    source->Play();

    struct Case {
        const char* what;
        float volume, decibels, listenerVolume, blend;
        float level;
    };
    // The last column is the tone's 0.5 times each factor. At 4 m the positioned gain is 1/4,
    // giving 0.125; at half blend it is the mean of 1 and 1/4, giving 0.5 * 0.625 = 0.3125.
    const Case cases[] = {
        {"plain", 1.0f, 0.0f, 1.0f, 0.0f, 0.5f},
        {"half volume", 0.5f, 0.0f, 1.0f, 0.0f, 0.25f},
        {"group at -6 dB", 1.0f, -6.0206f, 1.0f, 0.0f, 0.25f},
        {"group muted", 1.0f, -80.0f, 1.0f, 0.0f, 0.0f},
        {"listener silent", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"positioned at 4 m", 1.0f, 0.0f, 1.0f, 1.0f, 0.125f},
        {"half positioned", 1.0f, 0.0f, 1.0f, 0.5f, 0.3125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four settings are written for each row, so none is carried over from the row before.
        source->SetVolume(c.volume);
        mixer->SetFloat("MasterSfxVolume", c.decibels);
        AudioListener::SetVolume(c.listenerVolume);
        source->SetSpatialBlend(c.blend);
        EXPECT_NEAR(Level(0.0, 0.1), c.level, 2e-3f);
    }
    // Without a listener nothing is heard.
    AudioListener::SetVolume(1.0f);
    // The volume is back at 1 by now, so the silence can only come from the missing listener. The
    // fixture's pointer must not be used after this.
    DestroyImmediate(listener);
    EXPECT_EQ(Level(0.0, 0.1), 0.0f);
}

TEST_F(AudioMixTest, DelaysEndsAndLoopsLandOnTheRightSamples) {
    auto* delayed = MakeSource("delayed");
    delayed->PlayDelayed(0.25);
    std::vector<float> out(AudioMix::SampleRate / 2);
    AudioMix::Render(0.0, out);
    // The buffer holds half a second and the delay is a quarter, so the first half must be exactly
    // silent and the second half full tone.
    const std::size_t start = AudioMix::SampleRate / 4;
    EXPECT_EQ(AudioMix::Rms(std::span(out).first(start)), 0.0f);
    EXPECT_NEAR(AudioMix::Rms(std::span(out).subspan(start)), 0.5f, 1e-3f);
    // The clip (1 s) ends at 1.25 s; a looped one goes on.
    EXPECT_NEAR(Level(1.15, 0.1), 0.5f, 1e-3f);
    // The end is exclusive: a window that opens at 1.25 s holds nothing of the clip.
    EXPECT_EQ(Level(1.25, 0.1), 0.0f);
    // Looping is switched on after the start, which stays at 0.25 s. A window from 3.6 s opens
    // 3.35 s into playback, in the fourth pass of the clip.
    delayed->SetLoop(true);
    EXPECT_NEAR(Level(3.6, 0.5), 0.5f, 1e-3f);
    // A clip at another rate is resampled to the same level.
    delayed->SetClip(AudioClip::FromSamples("slow", 22050, test_support::SquareWave(22050, 1.0, 0.5f, 100)));
    // The tolerance is wider because resampling can yield values between 0.5 and -0.5 at the jumps
    // of the square wave.
    EXPECT_NEAR(Level(0.5, 0.1), 0.5f, 2e-2f);
}

TEST_F(AudioMixTest, RenderUntilHandsOutEachSampleOnce) {
    auto* source = MakeSource("tone");
    source->Play();
    // Remembers how far it has rendered, so one object has to serve the whole loop.
    AudioMix mix;
    std::size_t total = 0;
    for (int i = 0; i < 7; ++i) {
        driver.Step();
        auto block = mix.RenderUntil(Time::time());
        EXPECT_NEAR(AudioMix::Rms(block), 0.5f, 1e-3f);
        total += block.size();
    }
    // Seven steps of 0.1 s. Adding 0.5 before the cast rounds to the nearest sample, as the
    // product may land just below a whole number.
    EXPECT_EQ(total, static_cast<std::size_t>(0.7 * AudioMix::SampleRate + 0.5));
    // The clock has not moved since the last call, so there is nothing left to hand out.
    EXPECT_TRUE(mix.RenderUntil(Time::time()).empty());
}

}  // namespace
}  // namespace engine
