#pragma once
// The "Map" scene's initialiser: the common managers, then the map's own in a fixed order, with
// the map's audio mixer. The map's vehicle pool gets the profile's vehicle weights before the
// scene's assets load.
#include "game/shell/CommonInitialiser.hpp"

namespace Quorvale {
class TouchManager;
}

namespace Fennmoor {

class DecorationManager;
class EventManager;
class FennmoorMusicManager;
class MapManager;
class MapVfxManager;
class RoadManagerMap;
class VehiclePoolManagerMap;

class MapInitialiser : public engine::ComponentT<MapInitialiser, CommonInitialiser> {
public:
    static inline const char* const MapAudioMixer = "MapAudioMixer";

    MapInitialiser() = default;
    MapInitialiser(const MapInitialiser& other) = default;

    static void Describe(sys::TypeBuilder<MapInitialiser>& t);

    Quorvale::TouchManager* TouchManager() const noexcept { return touchManager_; }
    Fennmoor::MapManager* MapManager() const noexcept { return mapManager_; }
    FennmoorMusicManager* MusicManager() const noexcept { return musicManager_; }
    MapVfxManager* VfxManager() const noexcept { return vfxManager_; }
    Fennmoor::DecorationManager* DecorationManager() const noexcept { return decorationManager_; }
    Fennmoor::EventManager* EventManager() const noexcept { return eventManager_; }

protected:
    void OnInitialise() override;
    void OnActivate() override;

private:
    Quorvale::TouchManager* touchManager_ = nullptr;
    Fennmoor::MapManager* mapManager_ = nullptr;
    FennmoorMusicManager* musicManager_ = nullptr;
    MapVfxManager* vfxManager_ = nullptr;
    Fennmoor::DecorationManager* decorationManager_ = nullptr;
    Fennmoor::EventManager* eventManager_ = nullptr;
    VehiclePoolManagerMap* vehiclePoolManager_ = nullptr;
    RoadManagerMap* roadManager_ = nullptr;
};

}  // namespace Fennmoor
