// The sound device under SDL's disk driver, which writes what the device plays to a file: a played
// clip reaches the file at the level the mix gives it, and a muted group gives silence.
#include "engine/audio/mixer.hpp"
#include "engine/audio/source.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/desktop/audio_device.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/wav_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <thread>

namespace engine::desktop::test {
namespace {

struct LevelCase {
    const char* name;
    float decibels;
    float level;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class SoundDeviceTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        Runtime::Reset();
        AudioListener::SetVolume(1.0f);
        // Both variables must be set before AudioDevice::Open, since SDL reads them as it opens
        // the device. TearDown removes them so that later tests do not inherit the disk driver.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        Runtime::Reset();
    }
    // Reads the raw file as floats in the machine's own byte order. The division drops an
    // incomplete sample at the end, and a file that cannot be opened gives an empty list.
    std::vector<float> Played() const {
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    // Declared before output, whose initialiser uses its path; members are initialised in this
    // order.
    test_support::TempFolder folder{"fm-sound"};
    std::filesystem::path output = folder.path() / "played.raw";
};

TEST_P(SoundDeviceTest, APlayedClipReachesTheDeviceAtTheLevelOfTheMix) {
    SceneObject::Create("Listener")->AddComponent<AudioListener>();
    auto* mixer = SceneObject::Create("Mixer")->AddComponent<AudioMixer>();
    auto sfx = mixer->AddGroup("MasterSfx");
    mixer->ExposeVolume("MasterSfxVolume", "MasterSfx");
    mixer->SetFloat("MasterSfxVolume", GetParam().decibels);
    auto* source = SceneObject::Create("Horn")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples("tone", AudioMix::SampleRate,
                                           test_support::SquareWave(AudioMix::SampleRate, 1.0, 0.5f)));
    // Keeps the tone going however long the loop below runs, so the clip's end cannot put silence
    // into the file.
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(sfx);
    source->Play();

    std::string error;
    auto device = AudioDevice::Open(error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_LE(device->bufferSamples(), 2048);
    HeadlessDriver driver(1.0 / 60.0);
    // 30 frames of 1/60 second make half a second of sound. Each Step moves the clock before Pump
    // is given the new time.
    for (int frame = 0; frame < 30; ++frame) {
        driver.Step();
        device->Pump(Time::time());
    }
    // The device plays in real time: wait (bounded) until it took everything.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline keeps a stalled device from hanging the test; the assertion after the loop then
    // reports it.
    while (device->queued() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(device->queued(), 0u);
    device.reset();  // closes the file

    std::vector<float> played = Played();
    // Half a second and one device buffer ahead, after the silence before the first frame.
    ASSERT_GE(played.size(), static_cast<std::size_t>(AudioMix::SampleRate / 2));
    // Silence must be exact, and the case ends here because trimming zeros from both ends would
    // leave nothing to measure.
    if (GetParam().level == 0.0f) {
        EXPECT_EQ(AudioMix::Rms(played), 0.0f);
        return;
    }
    // Trims to the half-open range first to last, so silence before and after the tone does not
    // lower the RMS.
    std::size_t first = 0, last = played.size();
    while (first < last && played[first] == 0.0f) ++first;
    while (last > first && played[last - 1] == 0.0f) --last;
    EXPECT_GE(last - first, static_cast<std::size_t>(AudioMix::SampleRate / 2));
    // No gap: the tone never crosses zero by itself, so a silent sample inside would be one.
    EXPECT_EQ(std::count(played.begin() + static_cast<std::ptrdiff_t>(first),
                         played.begin() + static_cast<std::ptrdiff_t>(last), 0.0f),
              0);
    EXPECT_NEAR(AudioMix::Rms(std::span(played).subspan(first, last - first)), GetParam().level, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Groups, SoundDeviceTest,
                         ::testing::Values(LevelCase{"full", 0.0f, 0.5f}, LevelCase{"minus6dB", -6.0206f, 0.25f},
                                           LevelCase{"muted", -80.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundDeviceFaultTest, NoDeviceIsAOneLineErrorAndNoDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    auto device = AudioDevice::Open(error);
    // Removed before the checks, so that the bad driver name never outlasts this test.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device, nullptr);
    // rfind with position 0 can only match at the start, so this checks the message's prefix.
    EXPECT_EQ(error.rfind("no audio device: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace engine::desktop::test
