// The game's music manager: tracks from the data sheets, played by the track enumeration.
#include <gtest/gtest.h>

#include "game/audio/FennmoorMusicManager.hpp"
#include "tests/game/audio/test_support.hpp"

namespace Fennmoor::AudioTests {
namespace {

// Checks that the music manager finds its tracks in a generated sheet and that playing one reaches
// both the mixer and the audio source. The clip and mixer names in the rows must match the files
// the fixtures write, because the names are what join them. SetUp loads the sheet in one scene and
// takes the music manager from the next, and the test then plays tracks on that manager.
constexpr const char* kMusicSheet = R"({"mapEntryList": [{"key": "Fennmoor.DataStorageMusicAudioProperties", "value": [
  {"musicAudioClipProperties": {"clipName": "music_map", "spatialBlend": 0, "audioMixer": "MapAudioMixer",
     "audioMixerGroup": "MapTrack", "exposedVolumeParameter": "MapTrackVolume", "regularVolumeValue": -6}},
  {"musicAudioClipProperties": {"clipName": "music_intro", "spatialBlend": 0, "audioMixer": "IntroAudioMixer",
     "audioMixerGroup": "IntroTrack", "exposedVolumeParameter": "IntroTrackVolume", "regularVolumeValue": 0}}]}]})";

class FennmoorMusicTest : public GameAudioDataTest {
protected:
    void SetUp() override {
        GameAudioDataTest::SetUp();
        Clips({"music_map", "music_intro"}, 4.0);
        Sheet("music", kMusicSheet);
        // The first scene loads the data; the next one also has the music manager (managers carry
        // over with what they loaded).
        auto* first = engine::SceneObject::Create("Landing")->AddComponent<GameAudioInitialiser<>>();
        Step();
        first->data->LoadApplicationDataStorage(nullptr, "music");
        first->audio->OnLoadSceneAssets(nullptr);
        Step(3);
        auto* next = engine::SceneObject::Create("Map")->AddComponent<GameAudioInitialiser<FennmoorMusicManager>>();
        Step(2);
        // The tuple holds null pointers until OnInitialise fills it, so it is read after the
        // steps; the test asserts on the pointer before using it.
        music = std::get<0>(next->more);
        audio = next->audio;
    }
    // The lookup check does not stop the test: a parameter the mixer does not expose is reported
    // and 0 is returned.
    float Parameter(const std::string& mixer, const std::string& parameter) {
        float value = 0.0f;
        EXPECT_TRUE(audio->GetMixer(mixer)->GetFloat(parameter, value));
        return value;
    }

    FennmoorMusicManager* music = nullptr;
    FennmoorAudioManager* audio = nullptr;
};

TEST_F(FennmoorMusicTest, TracksComeFromTheSheetAndPlayByTheirEnumerationName) {
    ASSERT_NE(music, nullptr);
    const auto& tracks = music->AllMusicAudioClipProperties();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]->clipName, "music_map");
    EXPECT_EQ(&music->AllMusicAudioClipProperties(), &tracks);
    EXPECT_EQ(music->AudioManager(), audio);

    music->PlayMusic(FennmoorMusicManager::MusicTrack::music_map, 1.0f, true, true);
    Step(60);
    // The sheet gives this track -6, which differs from the 0 that Parameter falls back to, so a
    // failed lookup cannot pass as the right volume.
    EXPECT_EQ(Parameter("MapAudioMixer", "MapTrackVolume"), -6.0f);
    EXPECT_TRUE(music->MusicSourceInfos()["music_map"].audioSourceHandle->IsPlaying());
    // A track the sheet does not have.
    EXPECT_THROW(music->PlayMusic(FennmoorMusicManager::MusicTrack::music_minigame, 1.0f, true, true),
                 sys::KeyNotFoundException);
}

}  // namespace
}  // namespace Fennmoor::AudioTests
