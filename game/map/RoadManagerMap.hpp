#pragma once
// The map's ambient traffic on its through roads: the road manager, which opens the roads that
// cross an unlocked junction and starts their lanes once the scene's cars exist; the roads; and the
// lanes, which fill themselves from their end backwards at the start and then spawn at random
// intervals. Map cars keep their spacing through the drive model alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/types.hpp"
#include "game/junction/roads/LaneController.hpp"
#include "game/junction/roads/RoadController.hpp"
#include "game/map/VehicleRouteMap.hpp"

namespace Fennmoor {

class JunctionLocator;
class LaneControllerMap;
class RoadControllerMap;
class TrafficLight;

class RoadManagerMap : public engine::ComponentT<RoadManagerMap, RoadManager> {
public:
    enum class RoadId { HorizontalCenter = 0, HorizontalTop = 1, HorizontalBottom = 2, VerticalCenter = 3, VerticalLeft = 4, VerticalRight = 5 };
    enum class RoadIdType { Undefined = 0, Horizontal = 1, Vertical = 2 };

    RoadManagerMap() = default;
    RoadManagerMap(const RoadManagerMap& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // The first type, in value order, whose name begins the id's name; Undefined when none does.
    static RoadIdType GetRoadType(RoadId id);

    Fennmoor::DataManager* DataManager() const override;
    Fennmoor::VehiclePoolManager* VehiclePoolManager() const override;
    void SetCommonRoadControllers() override;
    void EstablishReferences(const std::vector<engine::SceneObject*>& rootObjects,
                             const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;
    // Every map road below the root, inactive ones included.
    void EstablishChildReferences(engine::SceneObject* rootObject) override;
    // The base's, then every map road's routes at the base speed.
    void InitialiseRoadControllers() override;

    // Null unless the id is a horizontal one; else the first map road with that id.
    RoadControllerMap* GetRoadController(RoadId id) const;
    // Opens exactly the roads that cross an unlocked junction (each listed once) and closes the rest.
    void RefreshOpenRoads();

    // What the roads depend on (tests give their own): the map's junction markers in id order,
    // whether the session reports a junction unlocked, and the cars' base speed (world units per
    // second).
    virtual std::vector<JunctionLocator*> JunctionLocators() const;
    virtual bool JunctionUnlocked(int junctionId) const;
    virtual float BaseVehicleSpeed() const;

    std::vector<RoadId> openRoads;
    std::vector<engine::Ref<RoadControllerMap>> flowingTrafficRoadControllers;

protected:
    void OnInitialise() override;

private:
    // The cars are made on the same notification, so the traffic starts a frame later.
    engine::Routine StartTrafficAfterFrame();
};

// Every interval, the first one included, is a fresh draw.
class VehicleSpawnTimerMap : public VehicleSpawnTimer {
public:
    static constexpr float MinSpawnTime = 0.5f;
    static constexpr float MaxSpawnTime = 4.0f;

    explicit VehicleSpawnTimerMap(std::function<float()> drawInterval) : draw(std::move(drawInterval)) {}
    void SetTimerForNextSpawn(bool settingForFirstTime) override;

private:
    std::function<float()> draw;
};

class LaneControllerMap : public engine::ComponentT<LaneControllerMap, LaneControllerOnRails> {
public:
    LaneControllerMap() = default;
    LaneControllerMap(const LaneControllerMap& other);

    sys::Vector3 SpawnPosition() const override;
    void InitialiseSpawnTimer() override;
    // The car must be a map car (anything else is a null-reference error): it takes the lane's
    // route and speed increment and starts at the route's start behind the lane's last car.
    void SpawnVehicle(Vehicle* spawnVehicle) override;
    using LaneControllerOnRails::SpawnVehicle;
    // The base's start, then the pre-population unless it is blocked.
    void StartTraffic() override;

    // Fills the lane from its end backwards: each car one random interval's drive behind the one
    // before, until the intervals cover the route; nothing on a route of no length.
    void PrePopulateLane();
    void InitialiseRoute(float speed);
    void BlockPrepopulate() { blockPrePopulate = true; }
    // A uniform draw in [MinSpawnTime, MaxSpawnTime] from the pool's generator.
    virtual float DrawSpawnInterval();

    VehicleRouteMap* VehicleRoute() const noexcept { return vehicleRoute.get(); }
    RoadManagerMap::RoadId RoadId() const noexcept { return roadId; }

    static void Describe(sys::TypeBuilder<LaneControllerMap>& t);

    float vehicleSpeedFractionIncrement = 0.0f;
    float vehicleSpeed = 0.0f;
    bool blockPrePopulate = false;
    engine::Ref<VehicleRouteMap> vehicleRoute;
    RoadManagerMap::RoadId roadId = RoadManagerMap::RoadId::HorizontalCenter;
};

class RoadControllerMap : public engine::ComponentT<RoadControllerMap, RoadController> {
public:
    RoadControllerMap() = default;
    RoadControllerMap(const RoadControllerMap& other);

    void SetCommonLaneControllers() override;
    // A closed road blocks its lanes' pre-population, starts them and switches spawning off again.
    void StartTraffic() override;
    // Enabling a closed road does nothing.
    void EnableSpawnVehicles(bool enable) override;

    void InitialiseRoute(float speed);
    // The light joins every lane's route, in lane order, with its stop record.
    void AddTrafficLightToRoad(TrafficLight* light);
    void OpenRoad(bool open);

    RoadManagerMap::RoadId RoadId() const noexcept { return roadId; }
    bool RoadIsOpen() const noexcept { return roadIsOpen; }

    static void Describe(sys::TypeBuilder<RoadControllerMap>& t);

    std::vector<engine::Ref<LaneControllerMap>> laneControllers;
    bool roadIsOpen = false;
    RoadManagerMap::RoadId roadId = RoadManagerMap::RoadId::HorizontalCenter;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::RoadManagerMap::RoadId, "RoadManagerMap+RoadId", HorizontalCenter, HorizontalTop, HorizontalBottom,
         VerticalCenter, VerticalLeft, VerticalRight)
SYS_ENUM(Fennmoor::RoadManagerMap::RoadIdType, "RoadManagerMap+RoadIdType", Undefined, Horizontal, Vertical)

namespace Fennmoor {

inline RoadManagerMap::RoadIdType RoadManagerMap::GetRoadType(RoadId id) {
    const std::string name = sys::EnumToString(id);
    for (const auto& entry : sys::EnumEntries<RoadIdType>()) {
        if (entry.value != RoadIdType::Undefined && name.rfind(std::string(entry.name), 0) == 0) return entry.value;
    }
    return RoadIdType::Undefined;
}

}  // namespace Fennmoor
