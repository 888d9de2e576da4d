// Music tracks on their own source objects, faded through their mixer parameters.
#include <gtest/gtest.h>

#include "framework/audio/MusicManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "tests/framework/audio/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace audio_test {
namespace {

// Checks music playback by reading the mixer parameters and by measuring the mixed sound. The test
// music manager takes its tracks from a static list and its mixers from the manager acquired next
// to it; the fixture fills the list, creates the initialiser, then loads the mixers, in that
// order. PlayMusic and StopAllMusic then start or stop track handles and slide each track's volume
// parameter between -80 and its regular value as frames are stepped. Track ties a clip to a mixer,
// a group and that parameter.
std::shared_ptr<MusicAudioClipProperties> Track(const std::string& clip, const std::string& mixer,
                                                const std::string& parameter) {
    auto p = std::make_shared<MusicAudioClipProperties>(clip);
    p->spatialBlend = 0.0f;
    p->audioMixer = mixer;
    // The group name is the parameter name without its ending: MapTrackVolume becomes MapTrack.
    // The parameter must therefore end in Volume, as the ones in the generated mixers do.
    p->audioMixerGroup = parameter.substr(0, parameter.size() - std::string("Volume").size());
    p->exposedVolumeParameter = parameter;
    p->regularVolumeValue = 0.0f;
    return p;
}

// Two tracks on the map mixer, one on the intro mixer; each on its own track group.
class TestMusicManager : public engine::ComponentT<TestMusicManager, MusicMixerManager> {
public:
    const std::vector<std::shared_ptr<MusicAudioClipProperties>>& AllMusicAudioClipProperties() override {
        // Static because the method returns a reference; a local list would be destroyed before
        // the caller could read it.
        static const std::vector<std::shared_ptr<MusicAudioClipProperties>> none;
        return tracks ? *tracks : none;
    }
    Quorvale::AudioManagement::AudioManager* AudioManager() override { return audio; }

    // The manager is created inside the initialiser, where the test cannot hand it anything, so
    // the list reaches it through this static pointer, which does not own it.
    static inline std::vector<std::shared_ptr<MusicAudioClipProperties>>* tracks = nullptr;
    TestMixerManager* audio = nullptr;

protected:
    void OnInitialise() override {
        // Acquired before the base class initialises, so that AudioManager() has a manager to
        // return from then on.
        audio = Initialiser()->AcquireManager<TestMixerManager>();
        MusicMixerManager::OnInitialise();
    }
};

class MusicInitialiser : public engine::ComponentT<MusicInitialiser, Quorvale::Initialiser> {
public:
    TestMusicManager* music = nullptr;
    TestMixerManager* audio = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        // The tests read the fades through this pointer, so it has to be the same manager that the
        // music manager acquires for itself.
        audio = AcquireAudio<TestMixerManager>(*this);
        music = AcquireManager<TestMusicManager>();
    }
};

class MusicTest : public AudioTest<TestMixerManager> {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The two amplitudes differ so that the measured level tells which track is sounding: 0.5
        // for the intro, 0.25 for the map.
        content.Clip("music_intro", 10.0, 0.5f);
        content.Clip("music_map", 10.0, 0.25f);
        tracks = {Track("music_map", "MapAudioMixer", "MapTrackVolume"),
                  Track("music_intro", "IntroAudioMixer", "IntroTrackVolume")};
        // Must be set before the initialiser is created, or the music manager would find no
        // tracks.
        TestMusicManager::tracks = &tracks;
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<MusicInitialiser>();
        // The initialiser's pointers are read after this frame, once it has acquired its managers.
        Step();
        music = initialiser->music;
        audio = initialiser->audio;
        audio->OnLoadSceneAssets(nullptr);
        Step(3);
    }
    void TearDown() override {
        // The list belongs to the fixture and dies with it, so the static pointer must not outlive
        // the test.
        TestMusicManager::tracks = nullptr;
        AudioTest::TearDown();
    }
    bool Playing(const std::string& track) {
        auto& info = music->MusicSourceInfos()[track];
        // A track that has not been played may have no handle yet, which counts as not playing.
        return info.audioSourceHandle && info.audioSourceHandle->IsPlaying();
    }

    std::vector<std::shared_ptr<MusicAudioClipProperties>> tracks;
    TestMusicManager* music = nullptr;
    TestMixerManager* audio = nullptr;
};

TEST_F(MusicTest, EachTrackHasItsOwnSourceObjectUnderMusic) {
    ASSERT_NE(music->MusicParentObject(), nullptr);
    EXPECT_EQ(music->MusicParentObject()->name(), "Music");
    EXPECT_EQ(music->MusicSourceInfos()["music_map"].sourceObject->transform().parent(),
              &music->MusicParentObject()->transform());
    EXPECT_EQ(test_support::ErrorTextOf<sys::KeyNotFoundException>([&] { music->PlayMusic("music_none", 1.0f, true, true); }),
              "The given key was not present in the dictionary. Key name: 'music_none'");
}

TEST_F(MusicTest, ACrossFadeIsHeardAsOneTrackFallingAndTheOtherRising) {
    // The intro plays at full level (0.5).
    music->PlayMusic("music_intro", 0.0f, true, true);
    Step(3);
    Heard();
    Step();
    EXPECT_NEAR(Heard(), 0.5f, 1e-3f);

    // Map with stop-others over 2 s: the intro is cut off at once, its parameter slides to -80 and it
    // is stopped again at the end; the map rises from -80 to its regular value.
    music->PlayMusic("music_map", 2.0f, true, true);
    // Checked before any frame is run: the cut does not wait for the fade.
    EXPECT_FALSE(Playing("music_intro"));
    Step(3);
    Heard();
    Step(47);  // one second in
    // After 3 + 47 frames, half of the 2 s has passed and both slides are at their middle. A frame
    // moves them by 0.8 dB, so the tolerance of 1 allows for one frame of difference.
    EXPECT_NEAR(Parameter(audio, "MapAudioMixer", "MapTrackVolume"), -40.0f, 1.0f);
    EXPECT_NEAR(Parameter(audio, "IntroAudioMixer", "IntroTrackVolume"), -40.0f, 1.0f);
    const float midway = Heard();
    EXPECT_GT(midway, 0.0f);
    // At -40 dB the map track alone gives 0.25 * 0.01 = 0.0025, well under this limit of 0.0125.
    EXPECT_LT(midway, 0.25f * 0.05f);  // well below both tracks' full levels
    // Brings the total to 105 frames, or 2.1 s, just past the end of the fade.
    Step(55);
    Heard();
    Step();
    EXPECT_EQ(Parameter(audio, "MapAudioMixer", "MapTrackVolume"), 0.0f);
    EXPECT_EQ(Parameter(audio, "IntroAudioMixer", "IntroTrackVolume"), -80.0f);
    EXPECT_NEAR(Heard(), 0.25f, 1e-3f);  // only the map track
    EXPECT_TRUE(Playing("music_map"));
    EXPECT_FALSE(Playing("music_intro"));
}

TEST_F(MusicTest, StopAllFadesWhileTheTrackKeepsSoundingThenStopsIt) {
    music->PlayMusic("music_map", 0.0f, false, true);
    Step(3);
    music->StopAllMusic(3.0f, nullptr);
    Step(100);  // 2 s: still sounding, quieter
    EXPECT_TRUE(Playing("music_map"));
    // Two of the three seconds have passed: -80 * 2 / 3 = -53.3.
    EXPECT_NEAR(Parameter(audio, "MapAudioMixer", "MapTrackVolume"), -53.3f, 1.0f);
    // 151 frames are 3.02 s, so the fade is over and the track has been stopped.
    Step(51);
    EXPECT_FALSE(Playing("music_map"));
    EXPECT_EQ(Parameter(audio, "MapAudioMixer", "MapTrackVolume"), -80.0f);
    // Played again, the same track restarts on its one audio source and fades back in.
    music->PlayMusic("music_map", 0.5f, false, true);
    auto* source = music->MusicSourceInfos()["music_map"].sourceObject->GetComponent<engine::AudioSource>();
    // The repeated call comes while the track is already fading in; it must reuse the source found
    // above instead of adding another one.
    music->PlayMusic("music_map", 0.5f, false, true);
    Step(40);
    EXPECT_EQ(music->MusicSourceInfos()["music_map"].sourceObject->GetComponents<engine::AudioSource>().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Parameter(audio, "MapAudioMixer", "MapTrackVolume"), 0.0f);
}

}  // namespace
}  // namespace audio_test
