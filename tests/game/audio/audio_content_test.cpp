// The sample content's sound: every clip the data sheets play decodes from content/audio, every
// music track the game asks for has a row, and each row's mixer exists with the group and volume the
// row names, so no sound request ends in a missing key.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/clip.hpp"
#include "engine/core/content/files.hpp"
#include "engine/lang/enum.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::AudioTests {
namespace {

namespace fs = std::filesystem;

fs::path ContentDir() { return fs::path(fm_support::SourceDir()) / "content"; }

// The parser throws on malformed JSON, which googletest reports as a failure of the test that was
// reading the file.
nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(engine::files::ReadAllText(path)); }

// Every clip row of a sheet, however deep it sits.
void CollectClips(const nlohmann::json& node, std::vector<nlohmann::json>& rows) {
    // An object counts as a row if it has a clipName key. The search goes on into the row's own
    // values, so a row nested in another is found too; plain values end the recursion.
    if (node.is_object()) {
        // Stored as a copy, because the parsed document is a temporary that is gone before the
        // rows are checked.
        if (node.contains("clipName")) rows.push_back(node);
        for (const auto& [key, value] : node.items()) CollectClips(value, rows);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectClips(value, rows);
    }
}

TEST(AudioContent, EveryClipOfTheDataDecodesAndItsMixerHasItsGroupAndVolume) {
    std::vector<nlohmann::json> rows;
    // rfind from position 0 can match nowhere but at the start, which makes this a prefix test on
    // the file name.
    for (const auto& entry : fs::directory_iterator(ContentDir() / "Resources/Data"))
        if (entry.path().filename().string().rfind("data_application", 0) == 0) CollectClips(ReadJson(entry.path()), rows);
    // Without this, a moved folder or a renamed key would leave the loop below with nothing to
    // check, and the test would pass.
    ASSERT_FALSE(rows.empty());
    // Clips whose row names both a mixer and an exposed volume parameter; the last loop takes
    // these as the music rows.
    std::set<std::string> music;
    for (const auto& row : rows) {
        const std::string clip = row["clipName"];
        SCOPED_TRACE(clip);
        const auto data = engine::AudioClip::Decode(ContentDir() / "audio" / (clip + ".wav"), clip);
        // Fatal, because the next line needs a decoded clip.
        ASSERT_TRUE(data);
        EXPECT_GT(data->frames(), 0);
        // A row without a mixer has no further names to look up, and it does not count as music
        // either.
        if (!row.contains("audioMixer")) continue;
        const std::string mixerName = row["audioMixer"];
        const fs::path mixerPath = ContentDir() / "audio" / (mixerName + ".mixer.json");
        ASSERT_TRUE(fs::exists(mixerPath)) << mixerName;
        const auto mixer = ReadJson(mixerPath);
        // "Master" is every mixer's root.
        std::set<std::string> groups{"Master"}, parameters;
        for (const auto& group : mixer["groups"]) groups.insert(group["name"].get<std::string>());
        for (const auto& parameter : mixer["parameters"]) parameters.insert(parameter["name"].get<std::string>());
        // A row that names no group falls back to Master, which is in the set from the start.
        EXPECT_TRUE(groups.count(row.value("audioMixerGroup", std::string("Master")))) << mixerName;
        if (row.contains("exposedVolumeParameter")) {
            EXPECT_TRUE(parameters.count(row["exposedVolumeParameter"].get<std::string>())) << mixerName;
            music.insert(clip);
        }
    }
    // Goes from the enum to the data: a new track fails until a music row has its entry name as
    // clipName, while extra rows do no harm.
    for (const auto& track : sys::EnumEntries<FennmoorMusicManager::MusicTrack>())
        EXPECT_TRUE(music.count(std::string(track.name))) << "no music row for " << track.name;
}

TEST(AudioContent, TheGamesThreeMixersHaveTheMasterGroupsAndVolumes) {
    // The keys double as file names, so GameAudioMixer is read from GameAudioMixer.mixer.json.
    // Going by the keys covers a mixer even when no data row names it.
    for (const char* name : {FennmoorAudioManager::MapAudioMixerKey, FennmoorAudioManager::GameAudioMixerKey,
                             FennmoorAudioManager::IntroAudioMixerKey}) {
        SCOPED_TRACE(name);
        const auto mixer = ReadJson(ContentDir() / "audio" / (std::string(name) + ".mixer.json"));
        // "Master" is every mixer's root.
        std::set<std::string> groups{"Master"}, parameters;
        for (const auto& group : mixer["groups"]) groups.insert(group["name"].get<std::string>());
        for (const auto& parameter : mixer["parameters"]) parameters.insert(parameter["name"].get<std::string>());
        // The audio manager itself relies on these names: sounds without a mixer go to MasterSfx,
        // and muting sets MasterSfxVolume and MasterMusicVolume.
        for (const char* group : {"MasterMusic", "MasterSfx"}) EXPECT_TRUE(groups.count(group)) << group;
        for (const char* volume : {"MasterVolume", "MasterMusicVolume", "MasterSfxVolume"})
            EXPECT_TRUE(parameters.count(volume)) << volume;
    }
}

}  // namespace
}  // namespace Fennmoor::AudioTests
