/*
 * Declares the initialiser that acquires the junction game's managers and hands them out to the
 * scene through plain getters. OnInitialise fills the pointers, so the getters return null before
 * it has run, and OnActivate relies on them being set.
 */
#pragma once
// The "Game" scene's initialiser: the common managers, then the junction game's own, in a fixed
// order; before the scene's assets load, the vehicle pool gets its weights from the profile.
#include "game/shell/CommonInitialiser.hpp"

namespace Quorvale {
class TouchManager;
}

namespace Fennmoor {

class FennmoorMusicManager;
class GameManager;
class MiniGameSessionStatisticsManager;
class RoadManagerGame;
class VehiclePoolManagerGame;
namespace MiniGame {
class MiniGameVfxManager;
}

class GameInitialiser : public engine::ComponentT<GameInitialiser, CommonInitialiser> {
public:
    static inline const char* const GameAudioMixer = "GameAudioMixer";

    GameInitialiser() = default;
    // The default copy takes over the manager pointers as they are; OnInitialise of the copy
    // acquires its own values for them.
    GameInitialiser(const GameInitialiser& other) = default;

    static void Describe(sys::TypeBuilder<GameInitialiser>& t);

    VehiclePoolManagerGame* VehiclePoolManager() const noexcept { return vehiclePoolManager_; }
    MiniGame::MiniGameVfxManager* MiniGameVfxManager() const noexcept { return miniGameVfxManager_; }
    RoadManagerGame* RoadManager() const noexcept { return roadManager_; }
    // The type is written with its namespace because inside this class the plain name means the
    // getter.
    Fennmoor::GameManager* GameManager() const noexcept { return gameManager_; }
    Quorvale::TouchManager* TouchManager() const noexcept { return touchManager_; }
    MiniGameSessionStatisticsManager* GameSessionStatisticsManager() const noexcept { return statisticsManager_; }
    FennmoorMusicManager* MusicManager() const noexcept { return musicManager_; }

protected:
    void OnInitialise() override;
    void OnActivate() override;

private:
    // These pointers are borrowed: they come from AcquireManager and are not deleted here. Forward
    // declarations are enough for them.
    VehiclePoolManagerGame* vehiclePoolManager_ = nullptr;
    MiniGame::MiniGameVfxManager* miniGameVfxManager_ = nullptr;
    RoadManagerGame* roadManager_ = nullptr;
    Fennmoor::GameManager* gameManager_ = nullptr;
    Quorvale::TouchManager* touchManager_ = nullptr;
    MiniGameSessionStatisticsManager* statisticsManager_ = nullptr;
    FennmoorMusicManager* musicManager_ = nullptr;
};

}  // namespace Fennmoor
