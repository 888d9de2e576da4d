/*
 * Builds each map car's drive and places the car on its lane. The car makes the drive when it is
 * initialised, from the pool's speed and the mini-game data. SetRoute gives the drive its lane,
 * and UpdateVehicleTransform then reads position and heading from that lane's spline at the
 * fraction the base class holds.
 */
#include "game/map/VehicleMap.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/map/VehicleRouteMap.hpp"

namespace Fennmoor {

// ---- drive ----

void VehicleDriveMap::SetRoute(VehicleRoute* route, float length, float minDistance) {
    VehicleDriveOnRails::SetRoute(route, length, minDistance);
    // A null route or one of another kind leaves this null, and updates then do not move the car.
    mapRoute = dynamic_cast<const VehicleRouteMap*>(route);
    headingSet = sys::Vector3::zero;  // the base has just turned the car to the route's start
}

void VehicleDriveMap::UpdateVehicleTransform() {
    const Quorvale::Maths::HermiteSpline3* spline = mapRoute ? mapRoute->LaneSpline() : nullptr;
    if (spline == nullptr) return;
    sys::Vector3 position;
    sys::Vector3 gradient;
    spline->CalculateValueAndGradient(fractionAlongRoute, position, gradient);
    transform->SetPosition(position);
    // A gradient of length 1e-5 or less gives no direction to face, so the car keeps its last
    // rotation.
    if (gradient == headingSet || gradient.sqrMagnitude() <= 1e-10f) return;
    transform->SetRotation(sys::Quaternion::LookRotation(gradient));
    headingSet = gradient;
}

// ---- pool ----

float VehiclePoolManagerMap::BaseVehicleSpeed() const {
    Fennmoor::DataManager* data = DataManager();
    const auto& globals = data ? data->Globals() : nullptr;
    return globals ? globals->baseVehicleSpeed : 0.0f;
}

// ---- car ----

void VehicleMap::OnInitialise(VehiclePoolManager* owner) {
    VehicleOnRails::OnInitialise(owner);
    const auto* pool = dynamic_cast<const VehiclePoolManagerMap*>(owner);
    const DataStorageMiniGameNode* data = MiniGameData();
    // Missing settings do not stop the car being set up: speed and gap fall back to 0, both times
    // to 1.
    const float speed = pool ? pool->BaseVehicleSpeed() : 0.0f;
    const float acceleration = data ? data->vehicleAccelerationTimeToReachTopSpeed : 1.0f;
    const float brake = data ? data->vehicleBrakeTimeToComeToHaltFromTopSpeed : 1.0f;
    const float gap = data ? data->vehicleMinDistanceFromVehicleInFront : 0.0f;
    SetVehicleDrive(std::make_unique<VehicleDriveMap>(&transform(), speed, acceleration, brake, gap));
}

void VehicleMap::SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive) {
    // The pointer is taken before the move, which empties vehicleDrive. It does not own the drive,
    // and is null for a drive of another kind.
    mapDrive = dynamic_cast<VehicleDriveMap*>(vehicleDrive.get());
    VehicleOnRails::SetVehicleDrive(std::move(vehicleDrive));
}

void VehicleMap::VehicleReachedEndOfRoute() {
    EndDrive();
    ActivateVehicle(false);
}

void VehicleMap::SetTopSpeedIncrement(float increment) {
    // Without a drive the increment is dropped, not kept for a later one.
    if (drive) drive->SetTopSpeedFractionIncrement(increment);
}

void VehicleMap::Describe(sys::TypeBuilder<VehicleMap>& t) { t.Named("Fennmoor.VehicleMap", "game_map"); }

}  // namespace Fennmoor
