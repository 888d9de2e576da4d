#pragma once
// The map's cars: a low-detail pool of "MapVehicle" copies whose drive places each car on its
// lane's spline (position and heading from the curve), and which go back to the pool at the end of
// their route.
#include <memory>
#include <string>

#include "engine/lang/types.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/junction/vehicles/VehicleDrive.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"

namespace Fennmoor {

class VehicleRouteMap;

class VehicleDriveMap : public VehicleDriveOnRails {
public:
    using VehicleDriveOnRails::VehicleDriveOnRails;

    // Also keeps the map route, whose spline places the car.
    void SetRoute(VehicleRoute* route, float length, float minDistance) override;
    void UpdateVehicleTransform() override;

    sys::Vector3 stopPosition{};  // not used

private:
    const VehicleRouteMap* mapRoute = nullptr;
    // The heading last set: along a straight run it does not change, so neither does the rotation.
    sys::Vector3 headingSet{0.0f, 0.0f, 0.0f};
};

class VehiclePoolManagerMap : public engine::ComponentT<VehiclePoolManagerMap, VehiclePoolManager> {
public:
    VehiclePoolManagerMap() = default;
    VehiclePoolManagerMap(const VehiclePoolManagerMap& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    std::string VehicleAssetName() const override { return "MapVehicle"; }
    int MaxVehiclesInCache() const override { return 300; }
    int LodLevel() const override { return static_cast<int>(VehicleLodLevel::low); }
    // The cars' top speed, world units per second: the global settings' base speed (tests give
    // their own); 0 without settings.
    virtual float BaseVehicleSpeed() const;
};

class VehicleMap : public engine::ComponentT<VehicleMap, VehicleOnRails> {
public:
    VehicleMap() = default;
    VehicleMap(const VehicleMap& other) : ComponentT(other) {}

    void OnInitialise(VehiclePoolManager* owner) override;
    void SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive) override;
    void VehicleReachedEndOfRoute() override;
    void SetTopSpeedIncrement(float increment);
    VehicleDriveMap* MapDrive() const noexcept { return mapDrive; }

    static void Describe(sys::TypeBuilder<VehicleMap>& t);

private:
    VehicleDriveMap* mapDrive = nullptr;
};

}  // namespace Fennmoor
