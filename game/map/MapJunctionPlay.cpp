// The hand-over from the map to a junction game: the ring taps, the event junction's repair offer,
// and, once the loading screen covers the screen, the transfer scene and the hand-over record.
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/loading/LoadingScreen.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"

namespace Fennmoor {

// The stored locator may be an ordinary or an event junction, so it is cast to their common base.
// The result is null when nothing has been chosen, which ShutdownMapAndMoveToGame takes as nothing
// to hand over.
BaseJunctionLocator* MapManager::JunctionLocatorToPlay() const noexcept {
    return dynamic_cast<BaseJunctionLocator*>(junctionLocatorToPlay.get());
}

// The interaction pause is raised and the selections are closed before the junction is checked, so
// a refused tap still deselects. On success the pause is not withdrawn here, because the hand-over
// follows.
void MapManager::OnJunctionSelected(int junctionId) {
    Trigger(NotificationPlayerInteracting(true));
    DeselectBuilding(false, false);
    DeselectDecoration(false, true);
    const auto& accessor = GameSession();
    // The session decides when there is one; without it the map's own unlock state is used.
    const bool allowed = accessor ? accessor->CanPlayJunction(junctionId) : JunctionUnlocked(junctionId);
    // The range is tested before the list is indexed, and an empty slot counts as not playable.
    const bool playable = allowed && junctionId >= 0 && junctionId < static_cast<int>(junctionLocatorList.size()) &&
                          junctionLocatorList[junctionId];
    if (!playable) {
        // Nothing starts: the pause of missions and the rate prompt raised above is withdrawn.
        Trigger(NotificationPlayerInteracting(false));
        return;
    }
    PlayJunction(junctionLocatorList[junctionId].get());
    StopAllMusic(MusicFadeSeconds);
}

void MapManager::OnEventJunctionSelected() {
    Trigger(NotificationPlayerInteracting(true));
    DeselectBuilding(false, false);
    DeselectDecoration(false, true);
    const auto profile = TownProfile();
    // A missing profile or event record gives an end time of 0, which means no cooldown. The end
    // itself is already playable: with an end of 1000, a tap at 999 leads to the repair offer and
    // one at 1000 starts the game.
    const int cooldownEnd = profile && profile->EventsJunction ? profile->EventsJunction->cooldownEndTime : 0;
    const std::int64_t now = SessionTime();
    // Music stops on both paths, which is why the repair path has to start it again.
    StopAllMusic(MusicFadeSeconds);
    if (now < cooldownEnd)
        OnRepairEventJunctionSelected(cooldownEnd);
    else
        PlayEventJunction();
}

void MapManager::OnRepairEventJunctionSelected(int endTime) {
    engine::Ref<MapManager> self(this);
    auto declined = [self]() {
        if (!self) return;
        // No game follows: the map's music comes back and the interaction pause ends.
        self->PlayMapMusic();
        self->Trigger(NotificationPlayerInteracting(false));
    };
    // Without a HUD the offer cannot be shown, so it counts as declined at once and the pause does
    // not linger.
    if (mapHud == nullptr) {
        declined();
        return;
    }
    // The restoring step runs after either answer: a repair does not start a game from here, so
    // the music and the missions must come back in both cases.
    mapHud->OfferEventJunctionRepair(endTime, [self, declined](bool success) {
        if (!self) return;
        if (success) self->RepairEventJunction();
        declined();
    });
}

void MapManager::PlayJunction(JunctionLocator* junctionLocator) {
    if (junctionLocator == nullptr) throw sys::ArgumentNullException("junctionLocator");
    // The locator must be stored before the hand-over begins, because ShutdownMapAndMoveToGame
    // reads it when the loading screen reports that it is fully visible.
    junctionLocatorToPlay = junctionLocator;
    Trigger(NotificationPlayJunction(junctionLocator->JunctionId()));
    BeginHandOver(false);
}

void MapManager::PlayEventJunction() {
    EventJunctionLocator* locator = EventJunction();
    if (locator == nullptr) throw sys::InvalidOperationException("The map has no event junction to play");
    junctionLocatorToPlay = locator;
    Trigger(NotificationPlayEventJunction());
    BeginHandOver(true);
}

// The listener goes in before the loading screen is displayed, so its notification cannot be
// missed. The flag keeps a second tap during the wait from adding another listener, which would
// run the shutdown twice.
void MapManager::BeginHandOver(bool eventGame) {
    if (!handOverListening) {
        handOverListening = true;
        Listen<Quorvale::Ui::NotificationOnLoadingScreenFullyVisible>(
            this, [this](const Quorvale::Ui::NotificationOnLoadingScreenFullyVisible&) { ShutdownMapAndMoveToGame(); });
    }
    DisplayGameLoadingScreen();
    if (MapCamera* camera = Camera()) camera->StoreCurrentCameraTransform();
    if (auto* mode = AcquiredManager<GameModeManager>()) mode->eventGame = eventGame;
}

void MapManager::ShutdownMapAndMoveToGame() {
    BaseJunctionLocator* played = JunctionLocatorToPlay();
    // Junction 0 is the origin for the shift worked out below, so nothing can be handed over
    // without it. This early return leaves the listener registered.
    if (played == nullptr || junctionLocatorList.empty() || !junctionLocatorList[0]) return;
    StopListenerType(this, typeid(Quorvale::Ui::NotificationOnLoadingScreenFullyVisible));
    handOverListening = false;
    std::vector<engine::SceneObject*> transfer;
    // Only root objects with the scenery tag are gathered; their children travel with them.
    for (engine::SceneObject* root : played->sceneObject().scene().GetRootObjects())
        if (root != nullptr && root->CompareTag(SceneryTag)) transfer.push_back(root);
    // The shift is how far the played junction lies from junction 0: at (30, 0, 10) against (10,
    // 0, 10) it is (20, 0, 0).
    const sys::Vector3 shift = played->transform().position() - junctionLocatorList[0]->transform().position();
    transfer.push_back(&played->sceneObject());
    if (engine::SceneObject* ground = background.get()) transfer.push_back(ground);
    std::shared_ptr<Quorvale::IScene> transferScene = CreateTransferScene(transfer);
    // Only buildings on the played junction are flagged, and this happens before the game scene is
    // requested.
    for (const auto& plot : played->buildingLocators)
        if (plot && plot->mapBuilding) plot->mapBuilding->keepObject = true;
    std::vector<sys::Vector3> positions;
    // A missing junction still adds a zero vector, so that an index in this list remains the
    // junction's id.
    for (const auto& junction : junctionLocatorList)
        positions.push_back(junction ? junction->transform().position() : sys::Vector3::zero);
    std::vector<engine::Ref<engine::Component>> crashCameras;
    // Every component of each listed object is collected, not the cameras alone, and empty entries
    // are skipped.
    for (const auto& object : played->CrashCameraList())
        if (object)
            for (engine::Component* component : object->GetComponents<engine::Component>())
                crashCameras.emplace_back(component);
    // The record is filled before the game scene is requested, so it is ready when that scene
    // starts. The transfer scene in it may be null.
    if (auto* mode = AcquiredManager<GameModeManager>())
        mode->Reset(played->JunctionId(), std::move(crashCameras), transferScene, shift, std::move(positions));
    if (mapHud) mapHud->OnClose();
    LoadGameScene();
}

void MapManager::StopAllMusic(float fadeSeconds) {
    if (auto* music = AcquiredManager<FennmoorMusicManager>()) music->StopAllMusic(fadeSeconds, nullptr);
}

void MapManager::PlayMapMusic() {
    if (auto* music = AcquiredManager<FennmoorMusicManager>())
        music->PlayMusic(FennmoorMusicManager::MusicTrack::music_map, 0.0f, true, true);
}

void MapManager::DisplayGameLoadingScreen() {
    if (auto* loading = AcquiredManager<GameLoadingScreenManager>())
        loading->Display(GameLoadingScreenManager::LoadedToState::MiniGame,
                         GameLoadingScreenManager::DisplayFlags::None, {});
}

// Returns null without a scene manager; the caller passes that on unchanged.
std::shared_ptr<Quorvale::IScene> MapManager::CreateTransferScene(const std::vector<engine::SceneObject*>& objects) {
    auto* scenes = SceneManager();
    return scenes ? scenes->CreateScene(TransferSceneName, true, objects) : nullptr;
}

void MapManager::LoadGameScene() {
    if (auto* scenes = SceneManager()) scenes->LoadScene(GameSceneName);
}

}  // namespace Fennmoor
