#include "game/junction/JunctionRegistration.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/junction/roads/VehicleRoute.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/junction/vehicles/VehicleModel.hpp"

namespace Fennmoor {

void RegisterJunctionTypes() {
    engine::SceneComponents::Register<VehicleRouteStraightLine>();
    engine::SceneComponents::Register<TrafficLight>();
    engine::SceneComponents::Register<VehicleModel>();
    engine::SceneComponents::Register<MiniGameVehicleStraightLine>();
}

}  // namespace Fennmoor
