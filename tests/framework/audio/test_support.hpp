#pragma once
// Shared fixture of the framework audio tests: a content folder with generated clips and three
// mixers, a scene initialiser that acquires the asset manager and a mixer manager, a listener, and
// the engine's software mix to measure what is heard.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/source.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/audio/AudioMixerManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/wav_file.hpp"

namespace audio_test {

namespace fs = std::filesystem;
using namespace Quorvale::AudioManagement;

// Every mixer: Master > MasterSfx, MasterMusic > Track; the master volumes and the track's own
// volume (silent at first) exposed.
inline std::string MixerJson(const std::string& track) {
    return R"({"groups": [{"name": "MasterSfx"}, {"name": "MasterMusic"}, {"name": ")" + track +
           R"(", "parent": "MasterMusic"}], "parameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "MasterSfxVolume", "group": "MasterSfx"},
            {"name": "MasterMusicVolume", "group": "MasterMusic"}, {"name": ")" + track + R"(Volume", "group": ")" +
           track + R"(", "value": -80}]})";
}

class AudioContent {
public:
    AudioContent() {
        fs::create_directories(root_ / "content" / "audio");
        fs::create_directories(root_ / "data");
        settings_ = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings_->Set("content", (root_ / "content").string());
        settings_->Set("data", (root_ / "data").string());
        scope_ = std::make_unique<engine::ScopedSettings>(settings_);
    }
    // A looped-friendly square wave at the mix rate: its level is the amplitude.
    void Clip(const std::string& name, double seconds, float amplitude = 0.5f) const {
        test_support::WriteWav(root_ / "content" / "audio" / (name + ".wav"), engine::AudioMix::SampleRate, 1,
                               test_support::SquareWave(engine::AudioMix::SampleRate, seconds, amplitude));
    }
    void Mixer(const std::string& name, const std::string& track) const {
        engine::files::WriteAllText(root_ / "content" / "audio" / (name + ".mixer.json"), MixerJson(track));
    }

private:
    test_support::TempFolder folder_{"fm-audio"};
    fs::path root_ = folder_.path();
    std::shared_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::ScopedSettings> scope_;
};

// A mixer manager over a list of mixer names the test picks.
class TestMixerManager : public engine::ComponentT<TestMixerManager, AudioMixerManager> {
public:
    static inline std::vector<std::string> names{"MapAudioMixer", "GameAudioMixer", "IntroAudioMixer"};
    const std::vector<std::string>& AudioMixerAssetNames() override { return names; }
};

// What every audio scene acquires: the scene and asset managers, then the audio manager.
template <class TAudioManager>
TAudioManager* AcquireAudio(Quorvale::Initialiser& initialiser) {
    initialiser.AcquireManager<Quorvale::SceneManager>();
    initialiser.AcquireManager<Quorvale::AssetManagement::AssetManager>();
    return initialiser.AcquireManager<TAudioManager>();
}

template <class TAudioManager>
class AudioInitialiser : public engine::ComponentT<AudioInitialiser<TAudioManager>, Quorvale::Initialiser> {
public:
    TAudioManager* audio = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        audio = AcquireAudio<TAudioManager>(*this);
    }
};

template <class TAudioManager = TestMixerManager>
class AudioTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        engine::AudioListener::SetVolume(1.0f);
        for (const char* name : {"horn", "skid"}) content.Clip(name, 0.5);
        content.Clip("theme", 4.0);
        content.Mixer("MapAudioMixer", "MapTrack");
        content.Mixer("GameAudioMixer", "GameTrack");
        content.Mixer("IntroAudioMixer", "IntroTrack");
        engine::SceneObject::Create("Listener")->AddComponent<engine::AudioListener>();
    }
    void TearDown() override {
        engine::AudioListener::SetVolume(1.0f);
        ExecutionTest::TearDown();
    }
    TAudioManager* Start() {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<AudioInitialiser<TAudioManager>>();
        Step();
        return initialiser->audio;
    }
    // Starts and loads the mixers as a scene's asset step would, and waits for them.
    TAudioManager* StartWithMixers() {
        TAudioManager* audio = Start();
        audio->OnLoadSceneAssets(nullptr);
        Step(3);
        return audio;
    }
    // The level heard over the frames since the last call.
    float Heard() { return engine::AudioMix::Rms(mix.RenderUntil(engine::Time::time())); }
    float Parameter(AudioMixerManager* audio, const std::string& mixer, const std::string& parameter) {
        float value = 0.0f;
        EXPECT_TRUE(audio->GetMixer(mixer)->GetFloat(parameter, value)) << parameter;
        return value;
    }

    AudioContent content;
    test_support::TempFolder prefsFolder{"fm-audio-prefs"};
    engine::ScopedPreferenceStore prefs{std::make_shared<engine::PreferenceStore>(prefsFolder.path())};
    engine::AudioMix mix;
};

}  // namespace audio_test
