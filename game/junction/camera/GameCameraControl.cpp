/*
 * Eases a camera rig towards targets that other calls set. AlmostCompleteZoom,
 * EnableAlmostCompleteMode and EnterVictoryMode move nothing themselves: they store a target or a
 * speed, and Update covers part of the remaining distance each frame. Zoom and victory framing
 * share currentZoomSpeed. OnInitialise has to run first, since it records the start position that
 * Update restores and subscribes to the notifications that switch the camera object on and off.
 */
#include "game/junction/camera/GameCameraControl.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/maths_json.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/game/GameManager.hpp"

namespace Fennmoor::MiniGame {

// The listener base is default-constructed instead of copied, so the new object does not take over
// the source's listener state.
GameCameraControl::GameCameraControl(const GameCameraControl& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ComponentT(other),
      cam(other.cam),
      cameraTransform(other.cameraTransform),
      cameraSwayTransform(other.cameraSwayTransform),
      zoomTransform(other.zoomTransform),
      victoryTransform(other.victoryTransform),
      maxZoom(other.maxZoom),
      currentZoomSpeed(other.currentZoomSpeed),
      zoomSpeedInAlmostCompleteMode(other.zoomSpeedInAlmostCompleteMode),
      zoomSpeedWhenReturningToNormalMode(other.zoomSpeedWhenReturningToNormalMode),
      victoryTransformLocalPositionTarget(other.victoryTransformLocalPositionTarget),
      victoryTransformLocalRotationTarget(other.victoryTransformLocalRotationTarget),
      currentVictoryTransformLocalPositionTarget(other.currentVictoryTransformLocalPositionTarget),
      currentVictoryTransformLocalRotationTarget(other.currentVictoryTransformLocalRotationTarget),
      startPosition(other.startPosition),
      targetZoom(other.targetZoom),
      cameraSwayPerlinNoiseVector3(other.cameraSwayPerlinNoiseVector3) {}

void GameCameraControl::AlmostCompleteZoom(float completeFraction) {
    // Only the target changes here. With maxZoom 8 and a fraction of 0.25 the target is 2, and
    // Update then eases towards it.
    targetZoom = sys::Mathf::Lerp(0.0f, maxZoom, completeFraction);
}

// Enabling changes the speed alone and leaves the target to AlmostCompleteZoom. Disabling also
// sends the target back to 0, so the zoom eases out at its own speed. Until the first call
// currentZoomSpeed keeps its initial 0, and neither zoom nor victory framing moves.
void GameCameraControl::EnableAlmostCompleteMode(bool enable) {
    if (enable) {
        currentZoomSpeed = zoomSpeedInAlmostCompleteMode;
        return;
    }
    targetZoom = 0.0f;
    currentZoomSpeed = zoomSpeedWhenReturningToNormalMode;
}

// Until this copy is made, the current targets keep their initial zero position and identity
// rotation, and Update eases the victory transform towards those.
void GameCameraControl::EnterVictoryMode() {
    currentVictoryTransformLocalPositionTarget = victoryTransformLocalPositionTarget;
    currentVictoryTransformLocalRotationTarget = victoryTransformLocalRotationTarget;
}

void GameCameraControl::OnMiniGameFailedDueToCrash() {
    if (Manager()) {
        // Both occlusion listeners go, because a later notice that the screen is free again would
        // switch this camera back on.
        StopListener<Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification>(this);
        StopListener<Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification>(this);
    }
    SetCameraActive(false);
}

float GameCameraControl::SwayZoomValue() const {
    // A maxZoom of 0 would otherwise be a divisor. With maxZoom 100 and a field of view of 60 the
    // result is 0.6.
    if (maxZoom == 0.0f || !cam) return 0.0f;
    return sys::Mathf::Clamp01(cam->fieldOfView() / maxZoom);
}

void GameCameraControl::OnInitialise(GameManager* ownerManager) {
    ManagedBehaviour::OnInitialise(ownerManager);
    // Read once, before the first effective Update, which writes this value back every frame.
    if (cameraTransform) startPosition = cameraTransform->localPosition();
    targetZoom = 0.0f;
    Listen<Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification>(
        this, [this](const Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification&) { SetCameraActive(false); });
    Listen<Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification>(
        this, [this](const Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification&) { SetCameraActive(true); });
    Listen<NotificationMiniGameFailedDueToCrash>(
        this, [this](const NotificationMiniGameFailedDueToCrash&) { OnMiniGameFailedDueToCrash(); });
}

void GameCameraControl::Update() {
    if (!Manager()) return;  // the start position is recorded at registration
    // Restoring the position each frame undoes any other move of this transform, so lasting
    // movement belongs on the sway, zoom or victory transform.
    if (cameraTransform) cameraTransform->SetLocalPosition(startPosition);
    if (cameraSwayTransform) cameraSwayTransform->SetLocalPosition(cameraSwayPerlinNoiseVector3.GetCurrentValue(SwayZoomValue()));
    // The factor is a share of the distance left, so motion slows near the target. At speed 1 a
    // frame of 0.02 s covers 2 percent; a frame of 2 s is clamped to 1 and lands on the target.
    const float factor = sys::Mathf::Clamp01(static_cast<float>(engine::Time::deltaTime()) * currentZoomSpeed);
    if (zoomTransform) {
        // Just z is eased; x and y are forced to 0. From z 0 towards 2 with factor 0.02 the next z
        // is 0.04.
        zoomTransform->SetLocalPosition({0.0f, 0.0f, sys::Mathf::Lerp(zoomTransform->localPosition().z, targetZoom, factor)});
    }
    if (victoryTransform) {
        victoryTransform->SetLocalPosition(
            sys::Vector3::Lerp(victoryTransform->localPosition(), currentVictoryTransformLocalPositionTarget, factor));
        victoryTransform->SetLocalRotation(
            sys::Quaternion::Slerp(victoryTransform->localRotation(), currentVictoryTransformLocalRotationTarget, factor));
    }
}

void GameCameraControl::SetCameraActive(bool active) {
    if (cam) cam->sceneObject().SetActive(active);
}

// currentZoomSpeed, targetZoom, startPosition and the current victory targets are not described
// here; the methods above set them at run time.
void GameCameraControl::Describe(sys::TypeBuilder<GameCameraControl>& t) {
    t.Named("Fennmoor.MiniGame.GameCameraControl", "game_junction");
    t.Field("cam", &GameCameraControl::cam);
    t.Field("cameraTransform", &GameCameraControl::cameraTransform);
    t.Field("cameraSwayTransform", &GameCameraControl::cameraSwayTransform);
    t.Field("zoomTransform", &GameCameraControl::zoomTransform);
    t.Field("victoryTransform", &GameCameraControl::victoryTransform);
    t.Field("maxZoom", &GameCameraControl::maxZoom);
    t.Field("zoomSpeedInAlmostCompleteMode", &GameCameraControl::zoomSpeedInAlmostCompleteMode);
    t.Field("zoomSpeedWhenReturningToNormalMode", &GameCameraControl::zoomSpeedWhenReturningToNormalMode);
    t.Field("victoryTransformLocalPositionTarget", &GameCameraControl::victoryTransformLocalPositionTarget);
    t.Field("victoryTransformLocalRotationTarget", &GameCameraControl::victoryTransformLocalRotationTarget);
    t.Field("cameraSwayPerlinNoiseVector3", &GameCameraControl::cameraSwayPerlinNoiseVector3);
}

}  // namespace Fennmoor::MiniGame
