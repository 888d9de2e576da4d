#pragma once
// The map scene's markers: one locator per junction (the event junction has its own kind) and one
// per building plot. They hold what the scene sets and what the map fills in at load.
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/types.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/RoadManagerMap.hpp"

namespace Fennmoor {

class BuildingLocator;
class MapBuilding;

class BaseJunctionLocator : public Quorvale::ManagedBehaviour<MapManager> {
public:
    int JunctionId() const noexcept { return id; }
    // The crash cameras come with the junction game's crash views; the scene's list is kept as objects.
    const std::vector<engine::Ref<engine::SceneObject>>& CrashCameraList() const noexcept { return crashCameras; }

    int id = 0;
    std::vector<engine::Ref<BuildingLocator>> buildingLocators;
    std::vector<engine::Ref<engine::SceneObject>> crashCameras;

protected:
    BaseJunctionLocator() = default;
    BaseJunctionLocator(const BaseJunctionLocator&) = default;
};

// A normal junction. Its taps reach the map through the HUD's rings, so its own do nothing.
class JunctionLocator : public engine::ComponentT<JunctionLocator, BaseJunctionLocator>,
                        public Quorvale::ITouchableBehaviour {
public:
    JunctionLocator() = default;
    JunctionLocator(const JunctionLocator&) = default;

    const std::vector<RoadManagerMap::RoadId>& IntersectingRoads() const noexcept { return intersectingRoads; }
    // The first crossing road of the type, else HorizontalCenter.
    RoadManagerMap::RoadId GetIntersectingRoadId(RoadManagerMap::RoadIdType type) const;
    void OnTouched() override {}

    static void Describe(sys::TypeBuilder<JunctionLocator>& t);

    std::vector<RoadManagerMap::RoadId> intersectingRoads;
    engine::Ref<engine::ui::MeshRenderer> placeholderMarker;
    std::shared_ptr<engine::ui::Material> placeholderMaterial;
    std::shared_ptr<engine::ui::Material> placeholderBlockedMaterial;
};

class EventJunctionLocator : public engine::ComponentT<EventJunctionLocator, BaseJunctionLocator>,
                             public Quorvale::ITouchableBehaviour {
public:
    EventJunctionLocator() = default;
    EventJunctionLocator(const EventJunctionLocator&) = default;
    void OnTouched() override {}
    static void Describe(sys::TypeBuilder<EventJunctionLocator>& t);
};

class BaseBuildingLocator : public Quorvale::ManagedBehaviour<MapManager> {
protected:
    BaseBuildingLocator() = default;
    BaseBuildingLocator(const BaseBuildingLocator&) = default;
};

// One building plot. A disabled plot ignores taps.
class BuildingLocator : public engine::ComponentT<BuildingLocator, BaseBuildingLocator>, public Quorvale::ITouchableBehaviour {
public:
    BuildingLocator() = default;
    BuildingLocator(const BuildingLocator&) = default;

    int BuildingId() const noexcept { return buildingId; }
    void OnTouched() override;

    static void Describe(sys::TypeBuilder<BuildingLocator>& t);

    int buildingId = 0;
    engine::Ref<JunctionLocator> junctionLocator;
    engine::Ref<MapBuilding> mapBuilding;
    engine::Ref<engine::Transform> uiLocationTransform;
};

class EventBuildingLocator : public engine::ComponentT<EventBuildingLocator, BaseBuildingLocator> {
public:
    EventBuildingLocator() = default;
    EventBuildingLocator(const EventBuildingLocator&) = default;
    static void Describe(sys::TypeBuilder<EventBuildingLocator>& t);

    engine::Ref<engine::Transform> uiLocationTransform;
    engine::Ref<engine::Transform> buildingCenterTransform;
};

}  // namespace Fennmoor
