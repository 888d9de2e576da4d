/*
 * Supplies the base music mixer with the data manager's clips and translates enumerated tracks
 * into its string-based play call.
 */
#include "game/audio/FennmoorMusicManager.hpp"

#include "framework/core/managers/Initialiser.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageMusicAudioProperties.hpp"

namespace Fennmoor {

void FennmoorMusicManager::OnInitialise() {
    audioManager = Initialiser()->AcquireManager<FennmoorAudioManager>();
    dataManager = Initialiser()->AcquireManager<DataManager>();
    // Runs last because the clip list getter dereferences dataManager, which is null until
    // acquired above.
    MusicMixerManager::OnInitialise();
}

const std::vector<std::shared_ptr<Quorvale::AudioManagement::MusicAudioClipProperties>>&
FennmoorMusicManager::AllMusicAudioClipProperties() {
    // A flag, not an emptiness test, so an empty result is also kept; rows added later are not
    // picked up.
    if (!built) {
        for (const auto& entry : dataManager->MusicAudioClipProperties()) {
            allMusicAudioClipProperties.push_back(entry.Value->musicAudioClipProperties);
        }
        built = true;
    }
    return allMusicAudioClipProperties;
}

void FennmoorMusicManager::PlayMusic(MusicTrack musicTrack, float fadeDuration, bool stopOtherMusicSources, bool loop) {
    // music_intro is passed as "music_intro", so renaming an enumerator changes the clip
    // requested.
    MusicMixerManager::PlayMusic(std::string(sys::EnumName(musicTrack)), fadeDuration, stopOtherMusicSources, loop);
}

}  // namespace Fennmoor
