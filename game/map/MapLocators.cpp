#include "game/map/MapLocators.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "game/map/MapBuilding.hpp"

namespace Fennmoor {

RoadManagerMap::RoadId JunctionLocator::GetIntersectingRoadId(RoadManagerMap::RoadIdType type) const {
    for (RoadManagerMap::RoadId road : intersectingRoads) {
        if (RoadManagerMap::GetRoadType(road) == type) return road;
    }
    return RoadManagerMap::RoadId::HorizontalCenter;
}

void BuildingLocator::OnTouched() {
    if (!enabled()) return;
    if (MapManager* map = Manager()) map->OnBuildingLocatorTouched(this);
}

namespace {

template <class T>
void DescribeJunction(sys::TypeBuilder<T>& t) {
    t.Field("id", static_cast<int T::*>(&T::id));
    engine::DescribeRefList<T, BuildingLocator>(
        t, "buildingLocators", static_cast<std::vector<engine::Ref<BuildingLocator>> T::*>(&T::buildingLocators));
    engine::DescribeRefList<T, engine::SceneObject>(
        t, "crashCameras", static_cast<std::vector<engine::Ref<engine::SceneObject>> T::*>(&T::crashCameras));
}

}  // namespace

void JunctionLocator::Describe(sys::TypeBuilder<JunctionLocator>& t) {
    t.Named("Fennmoor.JunctionLocator", "game_map");
    DescribeJunction(t);
    t.Field("intersectingRoads", &JunctionLocator::intersectingRoads);
    t.Field("placeholderMarker", &JunctionLocator::placeholderMarker);
    t.Field("placeholderMaterial", &JunctionLocator::placeholderMaterial);
    t.Field("placeholderBlockedMaterial", &JunctionLocator::placeholderBlockedMaterial);
}

void EventJunctionLocator::Describe(sys::TypeBuilder<EventJunctionLocator>& t) {
    t.Named("Fennmoor.EventJunctionLocator", "game_map");
    DescribeJunction(t);
}

void BuildingLocator::Describe(sys::TypeBuilder<BuildingLocator>& t) {
    t.Named("Fennmoor.BuildingLocator", "game_map");
    t.Field("buildingId", &BuildingLocator::buildingId);
    t.Field("junctionLocator", &BuildingLocator::junctionLocator);
    t.Field("mapBuilding", &BuildingLocator::mapBuilding);
    t.Field("uiLocationTransform", &BuildingLocator::uiLocationTransform);
}

void EventBuildingLocator::Describe(sys::TypeBuilder<EventBuildingLocator>& t) {
    t.Named("Fennmoor.EventBuildingLocator", "game_map");
    t.Field("uiLocationTransform", &EventBuildingLocator::uiLocationTransform);
    t.Field("buildingCenterTransform", &EventBuildingLocator::buildingCenterTransform);
}

}  // namespace Fennmoor
