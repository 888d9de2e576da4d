// The mixer manager: loading the mixers, mute values, routing, and what the mix sounds like.
#include <gtest/gtest.h>

#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "tests/framework/audio/test_support.hpp"
#include "tests/support/error_capture.hpp"
#include "tests/support/log_capture.hpp"

namespace audio_test {
namespace {

using MixerManagerTest = AudioTest<TestMixerManager>;

// Checks that the mixers load over a few frames, receive the stored mute state as parameter
// values, and route and fade sounds. OnLoadSceneAssets starts the loading, and the parameter
// controls appear as mixers arrive; changes made through the manager reach a mixer when a frame is
// stepped. A muted category stands at -80 dB and an audible one at 0 dB. The fade test follows one
// value from the parameter to the rendered level. Sound makes looped properties routed to the
// MasterSfx group, so a clip does not run out during a measurement.
std::shared_ptr<AudioClipProperties> Sound(const std::string& clip, const std::string& mixer, bool looped = true) {
    auto p = std::make_shared<AudioClipProperties>(clip, 0.0f, looped);
    p->audioMixer = mixer;
    p->audioMixerGroup = "MasterSfx";
    return p;
}

TEST_F(MixerManagerTest, MuteSetBeforeTheLastMixerArrivesIsAppliedWhenItArrives) {
    auto* audio = Start();
    audio->SetSfxMuted(true);
    // The list goes through three states: null before loading is asked for, empty while the mixers
    // load, then one control for each loaded mixer.
    EXPECT_EQ(audio->MixerParameterControls(), nullptr);
    audio->OnLoadSceneAssets(nullptr);
    EXPECT_EQ(audio->MixerParameterControls()->Count(), 0);
    Step(3);
    ASSERT_EQ(audio->MixerParameterControls()->Count(), 3);
    for (const char* mixer : {"MapAudioMixer", "GameAudioMixer", "IntroAudioMixer"}) {
        SCOPED_TRACE(mixer);
        EXPECT_EQ(Parameter(audio, mixer, "MasterSfxVolume"), -80.0f);
        EXPECT_EQ(Parameter(audio, mixer, "MasterMusicVolume"), 0.0f);
    }
    // A later change is applied at the next frame, on every mixer.
    audio->SetMusicMuted(true);
    Step();
    EXPECT_EQ(Parameter(audio, "IntroAudioMixer", "MasterMusicVolume"), -80.0f);
    // A second scene does not load them again.
    audio->OnLoadSceneAssets(nullptr);
    Step(2);
    EXPECT_EQ(audio->MixerParameterControls()->Count(), 3);
}

TEST_F(MixerManagerTest, AMixerThatFailsIsReportedAndTheOthersStillGetTheMuteValues) {
    // The list is static and shared by the tests, so it has to be changed before the manager
    // starts and put back afterwards.
    TestMixerManager::names = {"MapAudioMixer", "MissingAudioMixer", "IntroAudioMixer"};
    test_support::LogCapture log;
    auto* audio = Start();
    audio->SetSfxMuted(true);
    audio->OnLoadSceneAssets(nullptr);
    Step(3);
    // Put back before the first fatal assertion, which would leave the test and pass the altered
    // list on to the next one.
    TestMixerManager::names = {"MapAudioMixer", "GameAudioMixer", "IntroAudioMixer"};
    EXPECT_TRUE(log.Contains("Audio mixer 'MissingAudioMixer' failed to load; it is left out."));
    ASSERT_EQ(audio->MixerParameterControls()->Count(), 2);
    EXPECT_EQ(Parameter(audio, "MapAudioMixer", "MasterSfxVolume"), -80.0f);
    EXPECT_EQ(Parameter(audio, "IntroAudioMixer", "MasterSfxVolume"), -80.0f);
    // And the transitions of the loaded ones are driven.
    audio->SetMixerParameterFloat("MapAudioMixer", "MasterSfxVolume", -10.0f, 0.0f, nullptr);
    Step();
    EXPECT_EQ(Parameter(audio, "MapAudioMixer", "MasterSfxVolume"), -10.0f);
}

TEST_F(MixerManagerTest, AllMixersRunTheCompletionOncePerMixer) {
    auto* audio = StartWithMixers();
    int completions = 0;
    audio->SetAllMixersParameterFloat("MasterVolume", -6.0f, 0.1f, [&] { ++completions; });
    EXPECT_EQ(test_support::ErrorTextOf<sys::ArgumentException>([&] {
                  // The error names the first mixer in the list, and the failed call adds no
                  // completion to the count below.
                  audio->SetAllMixersParameterFloat("NoVolume", -6.0f, 0.1f, nullptr);
              }),
              "Trying to get float from parameter: 'NoVolume' on mixer: 'MapAudioMixer' but the parameter "
              "doesn't exist / isn't exposed");
    // A second parameter has its own transitions and does not replace those still running for
    // MasterVolume, so all six completions arrive. Each takes 0.1 s, five frames, and ten are run.
    audio->SetAllMixersParameterFloat("MasterMusicVolume", -6.0f, 0.1f, [&] { ++completions; });
    Step(10);
    EXPECT_EQ(completions, 6);  // two calls, three mixers each
    EXPECT_EQ(test_support::ErrorTextOf<sys::KeyNotFoundException>([&] { audio->GetMixer("NoMixer"); }),
              "The given key was not present in the dictionary. Key name: 'NoMixer'");
}

TEST_F(MixerManagerTest, SoundsAreRoutedToTheirMixersGroupAndTheMixFollowsAFade) {
    auto* audio = StartWithMixers();
    auto horn = Sound("theme", "GameAudioMixer");
    auto handle = audio->PlayAudioClip(horn, nullptr, 0.0f);
    // The group is resolved during the call and written into the properties object that the caller
    // passed in.
    ASSERT_EQ(horn->audioMixerGroupOutput, audio->GetMixerGroup("GameAudioMixer", "MasterSfx"));
    Step(2);
    // Throws away what was rendered while the clip loaded and started, so the next reading covers
    // one steady frame. For a square wave that reading is its amplitude, 0.5.
    Heard();
    Step();
    EXPECT_NEAR(Heard(), 0.5f, 1e-3f);

    // -80 dB to 0 dB over 2 s: silent, then -40 dB at 1 s, full at 2 s; frames of 0.02 s.
    audio->SetMixerParameterFloat("GameAudioMixer", "MasterSfxVolume", -80.0f, 0.0f, nullptr);
    // The jump must take effect first, because the fade starts from the value the parameter has
    // when it is requested.
    Step();
    audio->SetMixerParameterFloat("GameAudioMixer", "MasterSfxVolume", 0.0f, 2.0f, nullptr);
    Heard();
    Step();
    // One frame into the fade the value is -80 + 80 * 0.02 / 2 = -79.2 dB, a factor of about
    // 0.00011, just under the limit.
    EXPECT_LT(Heard(), 0.5f * 0.0002f);
    // With the frame before, this makes 50 frames, or 1 s, half of the fade.
    Step(49);
    EXPECT_NEAR(Parameter(audio, "GameAudioMixer", "MasterSfxVolume"), -40.0f, 1e-3f);
    EXPECT_NEAR(Heard(), 0.5f * 0.01f, 0.5f * 0.01f * 0.1f);  // -40 dB is a hundredth
    Step(50);
    Heard();
    Step();
    EXPECT_EQ(Parameter(audio, "GameAudioMixer", "MasterSfxVolume"), 0.0f);
    EXPECT_NEAR(Heard(), 0.5f, 1e-3f);

    // A sound whose mixer is not loaded is the dictionary's error.
    EXPECT_THROW(audio->PlayAudioClip(Sound("horn", "NoMixer"), nullptr, 0.0f), sys::KeyNotFoundException);
    handle->Cancel();
}

}  // namespace
}  // namespace audio_test
