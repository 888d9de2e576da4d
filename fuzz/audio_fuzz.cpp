// Audio assets as a broken or hostile content folder may hold them: the same bytes as a clip file
// for libsndfile and as a mixer file. Either is read into a consistent clip or mixer, or refused
// with the project's error kinds.
#include "engine/audio/clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string input(fuzz::Text(data, size));
    const fuzz::fs::path folder = surroundings.ContentFolder() / "audio";
    fuzz::fs::create_directories(folder);
    engine::files::WriteAllText(folder / "fuzz.wav", input);
    engine::files::WriteAllText(folder / "fuzz.mixer.json", input);

    fuzz::Expect([&] {
        auto clip = engine::AudioClip::Decode(folder / "fuzz.wav");
        if (clip->channels <= 0 || clip->sampleRate <= 0 || clip->frames() <= 0) fuzz::Fail("an empty clip was accepted");
        if (clip->interleaved.size() != clip->mono.size() * static_cast<std::size_t>(clip->channels))
            fuzz::Fail("the mono track does not match the channels");
    });
    fuzz::Expect([&] {
        engine::SceneObject* holder = engine::AudioMixer::LoadAssetTemplate("fuzz");
        auto* mixer = holder->GetComponent<engine::AudioMixer>();
        if (!mixer || mixer->groups().empty() || mixer->groups().front()->name() != "Master")
            fuzz::Fail("a mixer without its master group was accepted");
        for (const auto& group : mixer->groups()) {
            if (group != mixer->masterGroup() && !group->parent()) fuzz::Fail("a group outside the tree");
        }
        engine::DestroyImmediate(holder);
    });
    return 0;
}
