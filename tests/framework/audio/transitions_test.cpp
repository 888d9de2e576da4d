// Timed transitions of mixer parameters, read once per frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/audio/AudioMixerManager.hpp"
#include "tests/support/error_capture.hpp"

namespace audio_test {
namespace {

using Quorvale::AudioManagement::MixerParameterControl;

// Drives one MixerParameterControl by hand against a mixer with a single exposed volume. A
// transition is registered with a target, a duration and a completion callback; time is then
// advanced by a headless driver, and Update writes the value that belongs to the current time. The
// tests choose when Update runs, so they can skip frames, pass the end or repeat a call. The
// runtime is reset around each test because the clock and the scene objects are global.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        mixer = engine::SceneObject::Create("GameAudioMixer")->AddComponent<engine::AudioMixer>();
        mixer->AddGroup("MasterSfx");
        mixer->ExposeVolume("MasterSfxVolume", "MasterSfx");
        control = std::make_unique<MixerParameterControl>(mixer);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    float Value() {
        float v = 0.0f;
        mixer->GetFloat("MasterSfxVolume", v);
        return v;
    }

    engine::AudioMixer* mixer = nullptr;
    std::unique_ptr<MixerParameterControl> control;
};

TEST_F(TransitionTest, ValuesAtSampleTimesAndCompletion) {
    struct Sample {
        double time;
        float value;
        bool complete;
    };
    struct Case {
        const char* what;
        float start, target, duration;
        double step;
        std::vector<Sample> samples;
    };
    // Values follow a straight line in time: in the second case, 0.28 s gives 0.1 + 0.6 * 0.28 /
    // 0.3 = 0.66, and 0.35 s is past the end and gives the target. In the last case start and
    // target are equal, yet completion still waits for the full second.
    const std::vector<Case> cases = {
        {"-80 to 0 over 2 s", -80, 0, 2, 0.25, {{0.5, -60, false}, {1.0, -40, false}, {1.5, -20, false}, {2.0, 0, true}, {3.0, 0, true}}},
        // Steps that never land on the end, and values the interpolation rounds: the end is the
        // target exactly, and it completes there.
        {"0.1 to 0.7 over 0.3 s in thirds", 0.1f, 0.7f, 0.3f, 0.07, {{0.07, 0.24f, false}, {0.28, 0.66f, false}, {0.35, 0.7f, true}}},
        {"0 to -17.3 over 1.1 s", 0, -17.3f, 1.1f, 0.1, {{0.5, -7.8636f, false}, {1.1, -17.3f, true}, {1.2, -17.3f, true}}},
        {"zero duration", -80, -6, 0, 0.1, {{0.1, -6, true}}},
        {"down and back to the same value", 0, 0, 1, 0.25, {{0.5, 0, false}, {1.0, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Reset();
        // Each case needs a clock at zero, since its sample times are absolute, and a new mixer
        // and control, since the reset does away with the old scene.
        SetUp();
        mixer->SetFloat("MasterSfxVolume", c.start);
        int completions = 0;
        control->TransitionParameterFloat("MasterSfxVolume", c.target, c.duration, [&] { ++completions; });
        engine::HeadlessDriver driver{c.step};
        // Samples must be in rising order, as the clock only runs forward. The slack of 1e-9
        // absorbs rounding: eleven steps of 0.1 may add up to slightly less than 1.1 and would
        // otherwise cost a twelfth.
        for (const Sample& s : c.samples) {
            while (engine::Time::time() + 1e-9 < s.time) driver.Step();
            // Called once per sample, however many frames have passed, so the value has to come
            // from the time and not from the number of updates.
            control->Update();
            SCOPED_TRACE(s.time);
            if (s.complete) {
                EXPECT_EQ(Value(), c.target);
            } else {
                EXPECT_NEAR(Value(), s.value, 1e-3f);
            }
            // Samples after the end still expect 1, so later updates must not run the callback
            // again.
            EXPECT_EQ(completions, s.complete ? 1 : 0);
        }
    }
}

TEST_F(TransitionTest, ALaterTransitionReplacesAndOnlyItCompletes) {
    std::vector<int> completed;
    control->TransitionParameterFloat("MasterSfxVolume", -80, 1, [&] { completed.push_back(1); });
    // Same parameter, so this takes the first one's place, and the callback of the first is
    // dropped without being run.
    control->TransitionParameterFloat("MasterSfxVolume", -20, 1, [&] { completed.push_back(2); });
    engine::HeadlessDriver driver{0.25};
    // Five steps of 0.25 s reach 1.25 s, past the end of the one-second transition.
    driver.Run(5);
    control->Update();
    control->Update();
    EXPECT_EQ(completed, std::vector<int>{2});
    EXPECT_EQ(Value(), -20.0f);
    // A finished transition holds its target until forgotten.
    mixer->SetFloat("MasterSfxVolume", 5);
    control->Update();
    EXPECT_EQ(Value(), -20.0f);
    // Forgetting the transitions leaves the parameter free, so the directly set 5 survives the
    // next update.
    control->StopOverridingAll();
    mixer->SetFloat("MasterSfxVolume", 5);
    control->Update();
    EXPECT_EQ(Value(), 5.0f);
}

TEST_F(TransitionTest, AParameterThatIsNotExposedNeverEntersAControl) {
    // The name is checked when the transition is requested, so the error comes at once and nothing
    // is registered.
    EXPECT_EQ(test_support::ErrorTextOf<sys::ArgumentException>(
                  [&] { control->TransitionParameterFloat("MasterMusicVolume", 0, 1, nullptr); }),
              "Trying to get float from parameter: 'MasterMusicVolume' on mixer: 'GameAudioMixer' but the parameter "
              "doesn't exist / isn't exposed");
    EXPECT_EQ(control->TransitionCount(), 0);
}

}  // namespace
}  // namespace audio_test
