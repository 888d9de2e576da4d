/*
 * Switches a junction's traffic-light object between its working look, its damaged look and no
 * look at all, and joins its flowing light to the road the ambient cars use. SetState records a
 * state and shows the matching look unless a lock holds the object dark. The junction unlock
 * sequence takes that lock while it plays and lifts it at the end.
 */
#include "game/map/MapJunctionTrafficLights.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/RoadManagerMap.hpp"

namespace Fennmoor {

namespace {
// A look that is not assigned is skipped.
void Show(const engine::Ref<engine::SceneObject>& look, bool shown) {
    if (look) look->SetActive(shown);
}
}  // namespace

void MapJunctionTrafficLights::EnableWorkingLights() {
    Show(workingLights, true);
    Show(damagedLights, false);
}

void MapJunctionTrafficLights::EnableDamagedLights() {
    Show(workingLights, false);
    Show(damagedLights, true);
}

void MapJunctionTrafficLights::DisableAllLights() {
    Show(workingLights, false);
    Show(damagedLights, false);
}

void MapJunctionTrafficLights::SetState(State state) {
    if (disableLock) return;
    currentState = state;
    switch (state) {
        case State::Disabled: DisableAllLights(); break;
        case State::Working: EnableWorkingLights(); break;
        case State::Damaged: EnableDamagedLights(); break;
    }
}

// Only the first lock clears the state; repeating it changes nothing. Unlocking does not bring the
// old look back: a Working light that is locked and unlocked stays Disabled until the next
// SetState.
void MapJunctionTrafficLights::LockToDisabled(bool lock) {
    if (lock && !disableLock) {
        currentState = State::Disabled;
        DisableAllLights();
    }
    disableLock = lock;
}

TrafficLight* MapJunctionTrafficLights::GetTrafficLight(LightRoute route) const {
    return route == LightRoute::TrafficJamRoute ? trafficJamRouteLight.get() : flowingTrafficRouteLight.get();
}

// The light is set to go even when no road controller is found.
void MapJunctionTrafficLights::AttachToRoad(RoadManagerMap& roads, const JunctionLocator& junction) {
    if (!flowingTrafficRouteLight) return;
    if (RoadControllerMap* road = roads.GetRoadController(junction.GetIntersectingRoadId(RoadManagerMap::RoadIdType::Horizontal)))
        road->AddTrafficLightToRoad(flowingTrafficRouteLight.get());
    flowingTrafficRouteLight->SetToGo(true);
}

void MapJunctionTrafficLights::Describe(sys::TypeBuilder<MapJunctionTrafficLights>& t) {
    t.Named("Fennmoor.MapJunctionTrafficLights", "game_map");
    t.Field("workingLights", &MapJunctionTrafficLights::workingLights);
    t.Field("damagedLights", &MapJunctionTrafficLights::damagedLights);
    t.Field("flowingTrafficRouteLight", &MapJunctionTrafficLights::flowingTrafficRouteLight);
    t.Field("trafficJamRouteLight", &MapJunctionTrafficLights::trafficJamRouteLight);
}

}  // namespace Fennmoor
