#pragma once
// The junction game's vehicle pool ("MiniGameVehicle", high detail, 100 in advance) and its road
// manager, which lists every road of the junction scene.
#include <string>

#include "game/junction/roads/RoadController.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"

namespace Fennmoor {

class VehiclePoolManagerGame : public engine::ComponentT<VehiclePoolManagerGame, VehiclePoolManager> {
public:
    VehiclePoolManagerGame() = default;
    VehiclePoolManagerGame(const VehiclePoolManagerGame& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    std::string VehicleAssetName() const override { return "MiniGameVehicle"; }
    int MaxVehiclesInCache() const override { return 100; }
    int LodLevel() const override { return static_cast<int>(VehicleLodLevel::high); }
};

class RoadManagerGame : public engine::ComponentT<RoadManagerGame, RoadManager> {
public:
    RoadManagerGame() = default;
    RoadManagerGame(const RoadManagerGame& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    Fennmoor::DataManager* DataManager() const override;
    Fennmoor::VehiclePoolManager* VehiclePoolManager() const override;
    void SetCommonRoadControllers() override {}
    void EstablishChildReferences(engine::SceneObject* rootObject) override;
};

}  // namespace Fennmoor
