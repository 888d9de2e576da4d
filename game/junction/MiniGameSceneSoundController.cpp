/*
 * Plays the junction game's scene sounds from rows held by the data manager. Setup caches the
 * clips of those rows in the audio manager, with a pool size per sound type. After that a play
 * notification leads to PlayAudioClip, and the overrides here supply the clip and the minimum
 * delay for a sound type.
 */
#include "game/junction/MiniGameSceneSoundController.hpp"

#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageMiniGameAudioProperties.hpp"

namespace Fennmoor::MiniGame {

// The result is the pool size of one clip, not of the whole type: a skid row with three clips
// caches three instances, one of each.
int MiniGameSceneSoundController::InstancesOf(MiniGameSceneSoundType sound) {
    switch (sound) {
        case MiniGameSceneSoundType::AccelerationHeavy: return 1;
        case MiniGameSceneSoundType::AccelerationGeneric: return 2;
        case MiniGameSceneSoundType::VehicleSkid: return 1;
        default: return 6;
    }
}

void MiniGameSceneSoundController::Setup(FennmoorAudioManager* setAudioManager, DataManager* setDataManager) {
    // The base step has to come first, as the loop below reads both managers through the members.
    SceneSoundController::Setup(setAudioManager, setDataManager);
    for (const auto& entry : dataManager->MiniGameSounds()) {
        for (const auto& clip : entry.Value->audioClipProperties) audioManager->CacheClip(clip, InstancesOf(entry.Key));
    }
}

std::shared_ptr<MiniGameSceneSoundController::AudioClipProperties> MiniGameSceneSoundController::GetAudioClipProperties(
    MiniGameSceneSoundType sound) {
    const auto& clips = dataManager->MiniGameSounds()[sound]->audioClipProperties;
    // The check stands before the draw because an empty row has no valid index to pick.
    if (clips.empty()) throw sys::InvalidOperationException("The sound " + sys::ToString(sound) + " has no clips");
    return clips[static_cast<std::size_t>(random->Range(0, static_cast<int>(clips.size())))];
}

float MiniGameSceneSoundController::GetMinDelayBetweenCreatingInstancesForSound(MiniGameSceneSoundType sound) {
    return dataManager->MiniGameSounds()[sound]->minDelayBetweenCreatingInstance;
}

void MiniGameSceneSoundController::ListenForSoundNotifications() {
    Listen<NotificationPlayMiniGameSceneSound>(
        this, [this](const NotificationPlayMiniGameSceneSound& n) { PlayAudioClip(n.sound, n.delay); });
}

void MiniGameSceneSoundController::StopListeningForSoundNotifications() {
    // Uses the same owner, this, that the listener was registered with.
    StopListener<NotificationPlayMiniGameSceneSound>(this);
}

}  // namespace Fennmoor::MiniGame
