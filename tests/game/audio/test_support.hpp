#pragma once
// Shared fixture of the game audio tests that need the game's data manager: a game content folder
// with generated clips and the three mixers, the stored preferences of the test's own, a listener,
// and an initialiser acquiring the data manager and the game's audio manager (and more, by type).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/content/files.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "tests/framework/audio/test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/data/onboarding_double.hpp"

namespace Fennmoor::AudioTests {

// Acquires the data manager and the game's audio manager, then each of TMore.
template <class... TMore>
class GameAudioInitialiser : public engine::ComponentT<GameAudioInitialiser<TMore...>, Quorvale::Initialiser> {
public:
    DataManager* data = nullptr;
    FennmoorAudioManager* audio = nullptr;
    std::tuple<TMore*...> more;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        data = this->template AcquireManager<DataManager>();
        this->template AcquireManager<DataTests::OnboardingManagerDouble>();
        audio = audio_test::AcquireAudio<FennmoorAudioManager>(*this);
        more = std::tuple<TMore*...>{this->template AcquireManager<TMore>()...};
    }
};

class GameAudioDataTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        std::filesystem::create_directories(AudioFolder());
        for (const auto& [mixer, track] : {std::pair{"MapAudioMixer", "MapTrack"}, std::pair{"GameAudioMixer", "GameTrack"},
                                           std::pair{"IntroAudioMixer", "IntroTrack"}}) {
            engine::files::WriteAllText(AudioFolder() / (std::string(mixer) + ".mixer.json"), audio_test::MixerJson(track));
        }
        engine::SceneObject::Create("Listener")->AddComponent<engine::AudioListener>();
    }
    std::filesystem::path AudioFolder() const { return content.root() / "content" / "audio"; }
    // Square waves at the mix rate, level 0.5.
    void Clips(const std::vector<std::string>& names, double seconds) const {
        for (const auto& name : names) {
            test_support::WriteWav(AudioFolder() / (name + ".wav"), engine::AudioMix::SampleRate, 1,
                                   test_support::SquareWave(engine::AudioMix::SampleRate, seconds, 0.5f));
        }
    }
    void Sheet(const std::string& name, const std::string& json) const {
        engine::files::WriteAllText(content.root() / "content" / "Resources" / "Data" / (name + ".json"), json);
    }

    DataManagerTests::GameContent content;
    DataTests::OnboardingBinding onboardingBinding;
    test_support::TempFolder prefsFolder{"fm-game-audio-prefs"};
    engine::ScopedPreferenceStore prefs{std::make_shared<engine::PreferenceStore>(prefsFolder.path())};
};

}  // namespace Fennmoor::AudioTests
