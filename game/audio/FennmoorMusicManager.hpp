#pragma once
// The game's music: its tracks come from the data sheets and are played by a track enumeration whose
// names are the clip names.
#include <memory>
#include <vector>

#include "engine/lang/enum.hpp"
#include "framework/audio/MusicManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"

namespace Fennmoor {

class DataManager;

class FennmoorMusicManager : public engine::ComponentT<FennmoorMusicManager, Quorvale::AudioManagement::MusicMixerManager> {
public:
    enum class MusicTrack { music_map = 0, music_minigame = 1, music_intro = 2 };

    FennmoorMusicManager() = default;
    FennmoorMusicManager(const FennmoorMusicManager& other) : ComponentT(other) {}

    using MusicMixerManager::PlayMusic;
    void PlayMusic(MusicTrack musicTrack, float fadeDuration, bool stopOtherMusicSources, bool loop);

    // The data manager's music rows in its key order, built on the first read.
    const std::vector<std::shared_ptr<Quorvale::AudioManagement::MusicAudioClipProperties>>&
    AllMusicAudioClipProperties() override;
    Quorvale::AudioManagement::AudioManager* AudioManager() override { return audioManager; }

protected:
    // Acquires the game's audio and data managers, then builds the sources.
    void OnInitialise() override;

private:
    std::vector<std::shared_ptr<Quorvale::AudioManagement::MusicAudioClipProperties>> allMusicAudioClipProperties;
    bool built = false;
    FennmoorAudioManager* audioManager = nullptr;
    DataManager* dataManager = nullptr;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::FennmoorMusicManager::MusicTrack, "Fennmoor.FennmoorMusicManager+MusicTrack", music_map,
         music_minigame, music_intro)
