/*
 * Sets up the managers of the junction game on top of the common ones and connects them to each
 * other. OnInitialise acquires them and gives the game manager its roads and statistics;
 * OnActivate then listens for the moment before the scene's assets load, and its handler uses the
 * game manager and vehicle pool acquired earlier.
 */
#include "game/shell/GameInitialiser.hpp"

#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/junction/game/ExplosionManager.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/game/GameRoadsAndPool.hpp"
#include "game/junction/game/MiniGameSessionStatisticsManager.hpp"
#include "game/junction/vfx/MiniGameVfxManager.hpp"

namespace Fennmoor {

void GameInitialiser::Describe(sys::TypeBuilder<GameInitialiser>& t) {
    t.Named("Fennmoor.GameInitialiser", "game_shell");
    // The scene file names the scene that holds the junction and its roads.
    t.Field("assetSceneName", static_cast<std::string GameInitialiser::*>(&GameInitialiser::assetSceneName));
}

void GameInitialiser::OnInitialise() {
    CommonInitialiser::OnInitialise();
    vehiclePoolManager_ = AcquireManager<VehiclePoolManagerGame>();
    miniGameVfxManager_ = AcquireManager<MiniGame::MiniGameVfxManager>();
    roadManager_ = AcquireManager<RoadManagerGame>();
    AcquireManager<ExplosionManager>();
    gameManager_ = AcquireManager<Fennmoor::GameManager>();
    touchManager_ = AcquireManager<Quorvale::TouchManager>();
    statisticsManager_ = AcquireManager<MiniGameSessionStatisticsManager>();
    AudioManager()->SetActiveMixerKey(GameAudioMixer);
    musicManager_ = AcquireManager<FennmoorMusicManager>();
    // These links come last because both managers must have been acquired before the game manager
    // is given them.
    gameManager_->SetRoadManager(roadManager_);
    gameManager_->SetStatistics(statisticsManager_);
}

void GameInitialiser::OnActivate() {
    CommonInitialiser::OnActivate();
    NotificationManager()->Listen<Quorvale::NotificationBeforeLoadSceneAssets>(this, [this](const Quorvale::NotificationBeforeLoadSceneAssets&) {
        // Without a player profile the pool is left as it is.
        if (auto profile = gameManager_->PlayerProfile()) gameManager_->SetAvailableVehicles(*profile, *vehiclePoolManager_);
    });
}

}  // namespace Fennmoor
