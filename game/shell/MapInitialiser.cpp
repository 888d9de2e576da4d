/*
 * Acquires the map scene's managers on top of the common ones and, just before the scene's assets
 * load, hands the player's vehicles to the pool. The listener uses the map manager and the vehicle
 * pool without a null check, so initialisation must have acquired both before that notification
 * arrives.
 */
#include "game/shell/MapInitialiser.hpp"

#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/junction/vfx/MapVfxManager.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/EventManager.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/RoadManagerMap.hpp"
#include "game/map/VehicleMap.hpp"

namespace Fennmoor {

// The field is inherited, so the address of the member has the base class's type; the cast turns
// it into a member pointer of this class.
void MapInitialiser::Describe(sys::TypeBuilder<MapInitialiser>& t) {
    t.Named("Fennmoor.MapInitialiser", "game_shell");
    // The scene file names the scene that holds the town.
    t.Field("assetSceneName", static_cast<std::string MapInitialiser::*>(&MapInitialiser::assetSceneName));
}

void MapInitialiser::OnInitialise() {
    CommonInitialiser::OnInitialise();
    touchManager_ = AcquireManager<Quorvale::TouchManager>();
    mapManager_ = AcquireManager<Fennmoor::MapManager>();
    musicManager_ = AcquireManager<FennmoorMusicManager>();
    vfxManager_ = AcquireManager<MapVfxManager>();
    decorationManager_ = AcquireManager<Fennmoor::DecorationManager>();
    eventManager_ = AcquireManager<Fennmoor::EventManager>();
    vehiclePoolManager_ = AcquireManager<VehiclePoolManagerMap>();
    roadManager_ = AcquireManager<RoadManagerMap>();
    // The mixer key is set only if there is an audio manager.
    if (auto* audio = AudioManager()) audio->SetActiveMixerKey(MapAudioMixer);
}

void MapInitialiser::OnActivate() {
    CommonInitialiser::OnActivate();
    NotificationManager()->Listen<Quorvale::NotificationBeforeLoadSceneAssets>(this, [this](const Quorvale::NotificationBeforeLoadSceneAssets&) {
        // Without a profile the pool is left as it is.
        if (auto profile = mapManager_->PlayerProfile()) mapManager_->SetAvailableVehicles(*profile, *vehiclePoolManager_);
    });
}

}  // namespace Fennmoor
