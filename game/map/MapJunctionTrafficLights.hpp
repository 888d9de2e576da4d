#pragma once
// The traffic-light object of each junction of the map: the working or damaged look (or none while
// the junction is being unlocked), the light that stops the ambient cars on the junction's
// horizontal road, and the light of the traffic-jam route.
#include "engine/core/scene/ref.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

class RoadManagerMap;

class MapJunctionTrafficLights : public engine::ComponentT<MapJunctionTrafficLights, Quorvale::ManagedBehaviour<MapManager>> {
public:
    enum class State { Disabled = 0, Working = 1, Damaged = 2 };
    enum class LightRoute { Flowing = 0, TrafficJamRoute = 1 };

    MapJunctionTrafficLights() = default;
    MapJunctionTrafficLights(const MapJunctionTrafficLights&) = default;

    State CurrentState() const noexcept { return currentState; }
    bool DisableLock() const noexcept { return disableLock; }

    void EnableWorkingLights();
    void EnableDamagedLights();
    void DisableAllLights();
    // Ignored while locked; else stores the state and shows its look.
    void SetState(State state);
    // Locking a light that was not locked disables it and hides both looks.
    void LockToDisabled(bool lock);
    TrafficLight* GetTrafficLight(LightRoute route) const;

    // Joins the flowing light to every lane of the junction's horizontal road and sets it to go.
    void AttachToRoad(RoadManagerMap& roads, const JunctionLocator& junction);

    static void Describe(sys::TypeBuilder<MapJunctionTrafficLights>& t);

    engine::Ref<engine::SceneObject> workingLights;
    engine::Ref<engine::SceneObject> damagedLights;
    engine::Ref<TrafficLight> flowingTrafficRouteLight;
    engine::Ref<TrafficLight> trafficJamRouteLight;
    State currentState = State::Disabled;
    bool disableLock = false;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::MapJunctionTrafficLights::State, "MapJunctionTrafficLights+State", Disabled, Working, Damaged)
SYS_ENUM(Fennmoor::MapJunctionTrafficLights::LightRoute, "MapJunctionTrafficLights+LightRoute", Flowing, TrafficJamRoute)
