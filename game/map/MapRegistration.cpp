/*
 * Makes the map scene's types known to the engine in one straight run of calls. Components go
 * through SceneComponents::Register and supporting types through sys::RegisterTypes. In several
 * places the supporting types come just before the component they belong with, as
 * MapCamera::CameraTransformInfo does before MapCamera. The run has no conditions and returns
 * nothing, and the one call that is not a registration names a scene layer.
 */
#include "game/map/MapRegistration.hpp"

#include "engine/core/scene/layers.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "game/map/BuildingHighlightAccessor.hpp"
#include "game/map/JunctionAnimation.hpp"
#include "game/map/JunctionCoinDropAnimationListener.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapJunctionTrafficLights.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapSceneRoot.hpp"
#include "game/map/MapWaitingTraffic.hpp"
#include "game/map/RoadManagerMap.hpp"
#include "game/map/VehicleMap.hpp"
#include "game/map/VehicleRouteMap.hpp"

namespace Fennmoor {

void RegisterMapTypes() {
    using engine::SceneComponents;
    SceneComponents::Register<JunctionLocator>();
    SceneComponents::Register<EventJunctionLocator>();
    SceneComponents::Register<BuildingLocator>();
    SceneComponents::Register<EventBuildingLocator>();
    SceneComponents::Register<MapBuildingQuadrant>();
    SceneComponents::Register<MapBuilding>();
    SceneComponents::Register<MapEventBuilding>();
    SceneComponents::Register<MapDecoration>();
    SceneComponents::Register<BuildingHighlightAccessor>();
    // EventMaterialPointer is a plain struct and not a component, so it takes the other call. It
    // stands ahead of MapSceneRoot, whose described field materialPointer is a vector of it.
    sys::RegisterTypes<EventMaterialPointer>();
    SceneComponents::Register<MapSceneRoot>();
    // Number and name both come from MapDecoration, so the layer is defined in one place.
    engine::Layers::SetName(MapDecoration::TouchableSceneryLayer, MapDecoration::TouchableSceneryLayerName);
    sys::RegisterTypes<MapCameraMovementOperation, MapCameraMovementAngleOperation, MapCamera::CameraTransformInfo>();
    SceneComponents::Register<MapCamera>();
    SceneComponents::Register<MapCameraInterpolator>();
    sys::RegisterTypes<VehicleRouteMap::SplineNode>();
    SceneComponents::Register<VehicleRouteMap>();
    SceneComponents::Register<LaneControllerMap>();
    SceneComponents::Register<RoadControllerMap>();
    SceneComponents::Register<VehicleMap>();
    SceneComponents::Register<MapJunctionTrafficLights>();
    SceneComponents::Register<MapWaitingTraffic>();
    SceneComponents::Register<JunctionAnimation>();
    SceneComponents::Register<JunctionCoinDropAnimationListener>();
}

}  // namespace Fennmoor
