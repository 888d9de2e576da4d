#pragma once
// The junction game's scene sound controller: its sound types are the junction audio rows (the
// enumeration sits in game/common/JunctionTypes.hpp, as the records are keyed by it).
#include <memory>
#include <string>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"

#include "engine/lang/random.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "game/audio/SceneSoundController.hpp"
#include "game/common/JunctionTypes.hpp"

namespace Fennmoor::MiniGame {

// Plays a junction sound after `delay` seconds; the object that makes it is carried along.
class NotificationPlayMiniGameSceneSound : public Quorvale::BaseNotification {
public:
    NotificationPlayMiniGameSceneSound(MiniGameSceneSoundType playSound, engine::SceneObject* parent, float playDelay)
        : sound(playSound), parentObject(parent), delay(playDelay) {}
    // By the sound type's name; an unknown name is an argument error naming it.
    NotificationPlayMiniGameSceneSound(const std::string& soundName, engine::SceneObject* parent, float playDelay)
        : NotificationPlayMiniGameSceneSound(sys::EnumParse<MiniGameSceneSoundType>(soundName), parent, playDelay) {}
    const MiniGameSceneSoundType sound;
    const engine::Ref<engine::SceneObject> parentObject;
    const float delay;
};

class MiniGameSceneSoundController
    : public engine::ComponentT<MiniGameSceneSoundController, SceneSoundController<MiniGameSceneSoundType>> {
public:
    using MiniGameSceneSoundType = MiniGame::MiniGameSceneSoundType;

    MiniGameSceneSoundController() = default;
    MiniGameSceneSoundController(const MiniGameSceneSoundController& other) : ComponentT(other) {}

    // Pooled instances of every clip of a type's row.
    static int InstancesOf(MiniGameSceneSoundType sound);

    // The base set-up, then every clip of each type's row cached in the audio manager's pool.
    void Setup(FennmoorAudioManager* setAudioManager, DataManager* setDataManager) override;
    // One of the row's clips, picked with the controller's random stream.
    std::shared_ptr<AudioClipProperties> GetAudioClipProperties(MiniGameSceneSoundType sound) override;
    float GetMinDelayBetweenCreatingInstancesForSound(MiniGameSceneSoundType sound) override;
    void ListenForSoundNotifications() override;
    void StopListeningForSoundNotifications() override;

    // The stream the clips are picked from (seeded, so a run replays).
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }

private:
    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
};

}  // namespace Fennmoor::MiniGame
