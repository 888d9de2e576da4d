/*
 * Checks how WAV files are decoded, how clips and mixers are loaded by name, and how mixer groups
 * turn decibels into gain. The fixture points the content setting at a temporary folder, so its
 * tests first write files under the audio subfolder and then load them back. The mixer tests at
 * the end need no files: they build their groups in code, and they reset the runtime themselves
 * because they run without the fixture.
 */
#include "engine/audio/clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/wav_file.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace engine {
namespace {

class AudioAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // LoadAssetTemplate is given bare names only, so the folder must be set before a test
        // loads anything.
        settings->Set("content", folder.path().string());
        std::filesystem::create_directories(folder / "audio");
    }
    void TearDown() override { Runtime::Reset(); }

    // Declared before settings and so destroyed after them: the path stored there never outlives
    // this object.
    test_support::TempFolder folder{"fm-audio"};
    ScopedSettings settings{std::make_shared<Settings>([](const std::string&) { return std::nullopt; })};
};

TEST_F(AudioAssetTest, DecodesAStereoWavAndAveragesItsChannelsForTheMix) {
    // Left 0.5, right -0.25: the mono track the mix reads is their mean.
    std::vector<float> frames;
    // Samples are interleaved, left then right. 441 frames make 882 floats, and at 44100 Hz they
    // last 441 / 44100 = 0.01 s.
    for (int i = 0; i < 441; ++i) frames.insert(frames.end(), {0.5f, -0.25f});
    test_support::WriteWav(folder / "audio" / "skid.wav", 44100, 2, frames);

    auto data = AudioClip::Decode(folder / "audio" / "skid.wav");
    EXPECT_EQ(data->name, "skid");
    EXPECT_EQ(data->sampleRate, 44100);
    EXPECT_EQ(data->channels, 2);
    ASSERT_EQ(data->frames(), 441);
    EXPECT_NEAR(data->length(), 0.01, 1e-9);
    // (0.5 + -0.25) / 2 = 0.125. The interleaved data keeps both channels as they were, so index 1
    // is the right sample of the first frame.
    EXPECT_NEAR(data->mono[0], 0.125f, 1e-3f);
    EXPECT_NEAR(data->interleaved[1], -0.25f, 1e-3f);
}

TEST_F(AudioAssetTest, UnreadableFilesAreClearErrors) {
    const auto missing = folder / "audio" / "none.wav";
    try {
        AudioClip::Decode(missing);
        FAIL() << "no error";
    } catch (const sys::FileNotFoundException& e) {
        // The whole message is compared, quotes and full path included, so a change of wording
        // fails here.
        EXPECT_EQ(std::string(e.what()), "Could not find file '" + missing.string() + "'.");
    }
    const auto garbage = folder / "audio" / "garbage.wav";
    // This file exists, so the error has to come from its contents.
    files::WriteAllText(garbage, "not a sound file at all");
    EXPECT_THROW(AudioClip::Decode(garbage), sys::IOException);
    // A name that would leave the content folder never reaches the file system.
    EXPECT_THROW(AudioClip::LoadAssetTemplate("../secret"), sys::ArgumentException);
}

TEST_F(AudioAssetTest, ClipAndMixerAssetsComeFromTheContentFolder) {
    test_support::WriteWav(folder / "audio" / "horn.wav", 48000, 1, test_support::SquareWave(48000, 0.5, 0.5f));
    // The groups name their parents, and the parameter carries a starting value that is read back
    // below without any SetFloat.
    files::WriteAllText(folder / "audio" / "GameAudioMixer.mixer.json", R"({
        "groups": [{"name": "MasterSfx"}, {"name": "Engines", "parent": "MasterSfx"}],
        "parameters": [{"name": "MasterSfxVolume", "group": "MasterSfx", "value": -6}]})");

    // The name has neither folder nor extension: "horn" leads to audio/horn.wav.
    SceneObject* clipObject = AudioClip::LoadAssetTemplate("horn");
    auto* clip = clipObject->GetComponent<AudioClip>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clipObject->name(), "horn");
    EXPECT_NEAR(clip->length(), 0.5, 1e-9);

    SceneObject* mixerObject = AudioMixer::LoadAssetTemplate("GameAudioMixer");
    auto* mixer = mixerObject->GetComponent<AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->name(), "GameAudioMixer");
    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("MasterSfxVolume", value));
    EXPECT_EQ(value, -6.0f);
    auto engines = mixer->FindMatchingGroups("Engines");
    ASSERT_EQ(engines.size(), 1u);
    // The JSON declares no Master group; the mixer supplies it as the root, and MasterSfx, which
    // names no parent, hangs directly below it.
    EXPECT_EQ(engines[0]->path(), "Master/MasterSfx/Engines");

    // Valid JSON with a parameter on an undeclared group is an argument error, while text that is
    // not complete JSON, as in the next file, is a format error.
    files::WriteAllText(folder / "audio" / "Broken.mixer.json", R"({"parameters": [{"name": "X", "group": "Nope"}]})");
    EXPECT_THROW(AudioMixer::LoadAssetTemplate("Broken"), sys::ArgumentException);
    files::WriteAllText(folder / "audio" / "Bad.mixer.json", "{");
    EXPECT_THROW(AudioMixer::LoadAssetTemplate("Bad"), sys::FormatException);
}

TEST(AudioMixerTest, ExposedParametersAnswerAndOthersAreRefused) {
    Runtime::Reset();
    auto* mixer = SceneObject::Create("MapAudioMixer")->AddComponent<AudioMixer>();
    mixer->AddGroup("MasterSfx");
    mixer->AddGroup("MasterMusic");
    // MasterMusic exists as a group but gets no parameter, so the refusals below show that a group
    // alone is not enough.
    mixer->ExposeVolume("MasterSfxVolume", "MasterSfx");

    struct Case {
        const char* parameter;
        bool exposed;
    };
    for (const Case& c : {Case{"MasterSfxVolume", true}, Case{"MasterMusicVolume", false}, Case{"", false}}) {
        SCOPED_TRACE(c.parameter);
        // A marker value: a refused GetFloat must return false and leave the caller's variable at
        // 123.
        float value = 123.0f;
        // -12 dB is a gain of 10^(-12/20), about 0.2512, which is checked on the group after the
        // loop.
        EXPECT_EQ(mixer->SetFloat(c.parameter, -12.0f), c.exposed);
        EXPECT_EQ(mixer->GetFloat(c.parameter, value), c.exposed);
        EXPECT_EQ(value, c.exposed ? -12.0f : 123.0f);
    }
    // Only the exposed group moved.
    EXPECT_NEAR(mixer->FindMatchingGroups("MasterSfx")[0]->Gain(), 0.2512f, 1e-3f);
    EXPECT_EQ(mixer->FindMatchingGroups("MasterMusic")[0]->Gain(), 1.0f);
    // Refused in turn: a group name already taken, a parent that does not exist, and a parameter
    // name already exposed, even though it is asked for on another group.
    EXPECT_THROW(mixer->AddGroup("MasterSfx"), sys::ArgumentException);
    EXPECT_THROW(mixer->AddGroup("Voices", "Nope"), sys::ArgumentException);
    EXPECT_THROW(mixer->ExposeVolume("MasterSfxVolume", "MasterMusic"), sys::ArgumentException);

    // A copy's groups are its own.
    auto* copy = Instantiate(mixer);
    // Raising the copy to 0 dB must leave the original at the -12 dB set in the loop.
    EXPECT_TRUE(copy->SetFloat("MasterSfxVolume", 0.0f));
    float original = 0.0f;
    mixer->GetFloat("MasterSfxVolume", original);
    EXPECT_EQ(original, -12.0f);
    // The parent links must lead into the copy's own tree, not back to the original's master
    // group.
    EXPECT_EQ(copy->FindMatchingGroups("MasterSfx")[0]->parent(), copy->masterGroup());
    Runtime::Reset();
}

TEST(AudioMixerTest, GroupGainIsTheProductUpTheTree) {
    Runtime::Reset();
    auto* mixer = SceneObject::Create("M")->AddComponent<AudioMixer>();
    mixer->AddGroup("MasterSfx");
    auto engines = mixer->AddGroup("Engines", "MasterSfx");
    // -6.0206 dB is a gain of one half. Engines has no setting of its own, so its gain is 1 * 0.5
    // * 0.5 = 0.25.
    mixer->ExposeVolume("MasterVolume", "Master", -6.0206f);
    mixer->ExposeVolume("MasterSfxVolume", "MasterSfx", -6.0206f);
    EXPECT_NEAR(engines->Gain(), 0.25f, 1e-4f);
    // As a plain power, -80 dB would be 0.0001; the exact zero expected below shows that this
    // level counts as silence.
    mixer->SetFloat("MasterSfxVolume", -80.0f);
    EXPECT_EQ(engines->Gain(), 0.0f);
    // Groups below a match count too. Master finds itself, MasterSfx and Engines; the longer path
    // leaves out the root and finds two.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 3u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/MasterSfx").size(), 2u);
    Runtime::Reset();
}

}  // namespace
}  // namespace engine
