/*
 * Makes the junction game's component types known to the engine's type registry, one explicit call
 * per type. The calls run from roads and vehicles through damage and cameras to the game's
 * controllers and visual effects. Nothing here creates a component or keeps state; a new junction
 * component needs its own line in this list and its header among the includes.
 */
#include "game/junction/JunctionRegistration.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "game/junction/camera/CameraFieldOfView.hpp"
#include "game/junction/camera/CameraPerlinNoise.hpp"
#include "game/junction/camera/CrashCamera.hpp"
#include "game/junction/camera/GameCameraControl.hpp"
#include "game/junction/damage/MiniGameObjectDamage.hpp"
#include "game/junction/MiniGameAutoController.hpp"
#include "game/junction/game/FennModeController.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/game/GameRoads.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "game/junction/game/RackUpScreenControl.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/junction/roads/VehicleRoute.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/junction/vehicles/VehicleMiniGame.hpp"
#include "game/junction/vehicles/VehicleModel.hpp"
#include "game/junction/vfx/ShakeCalculator.hpp"
#include "game/junction/vfx/SmallBehaviours.hpp"

namespace Fennmoor {

void RegisterJunctionTypes() {
    using engine::SceneComponents;
    SceneComponents::Register<VehicleRouteStraightLine>();
    SceneComponents::Register<TrafficLight>();
    SceneComponents::Register<VehicleModel>();
    SceneComponents::Register<MiniGameVehicleStraightLine>();
    SceneComponents::Register<VehicleRouteMiniGame>();
    SceneComponents::Register<GameLaneController>();
    SceneComponents::Register<RoadControllerGame>();
    SceneComponents::Register<GameTrafficLightControl>();
    SceneComponents::Register<LaneFullTimer>();
    SceneComponents::Register<LaneFullHornController>();
    SceneComponents::Register<VehicleMiniGame>();
    SceneComponents::Register<VehicleModelMiniGame>();
    SceneComponents::Register<VehicleModelMiniGameCashVan>();
    SceneComponents::Register<VehicleDynamicObjectsActivateRigidbodies>();
    SceneComponents::Register<MiniGameVehicleProximityDetection>();
    SceneComponents::Register<MiniGame::MiniGameVehicleDamage>();
    SceneComponents::Register<MiniGame::MiniGameParkedVehicleDamage>();
    SceneComponents::Register<MiniGame::MiniGamePropDamage>();
    SceneComponents::Register<MiniGame::GameCameraControl>();
    SceneComponents::Register<GameCameraScreenRatioFieldOfView>();
    SceneComponents::Register<HorizontalFov>();
    SceneComponents::Register<CrashCamera>();
    // Goes to the type registry directly instead of through SceneComponents, because two types are
    // registered together: the nested CoordinateAttributes and, after it, the CameraPerlinNoise
    // that encloses it.
    sys::RegisterTypes<CameraPerlinNoise::CoordinateAttributes, CameraPerlinNoise>();
    SceneComponents::Register<RackUpScreenControl>();
    SceneComponents::Register<FennModeController>();
    // The Describe of this type also registers, by name, the operations that the onboarding
    // script's animation events call.
    SceneComponents::Register<MiniGameAutoController>();
    // The leading colons pick types declared in the global namespace, outside Fennmoor. The list
    // mixes both kinds from here on, so check where a type is declared before adding or dropping
    // the colons.
    SceneComponents::Register<::ShakeCalculator>();
    SceneComponents::Register<::TransformShake>();
    SceneComponents::Register<::StarSlamEventListener>();
    SceneComponents::Register<::RackupTransformShake>();
    SceneComponents::Register<DestroyOneShotParticles>();
    SceneComponents::Register<MeshScroll>();
    SceneComponents::Register<RotateObject>();
    SceneComponents::Register<::KillScript_Particles>();
    SceneComponents::Register<::SmokeVfxFacingCorrection>();
    SceneComponents::Register<::DisableRendererOnAwake>();
    SceneComponents::Register<::IncrementRenderQueue>();
}

}  // namespace Fennmoor
