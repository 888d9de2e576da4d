#pragma once
// The junction game's camera rig: held at its start, swayed by noise, zoomed towards the junction
// near the score target and eased into a final framing when play ends.
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/junction/camera/CameraPerlinNoise.hpp"

namespace Fennmoor {
class GameManager;
}

namespace Fennmoor::MiniGame {

class GameCameraControl : public engine::ComponentT<GameCameraControl, Quorvale::ManagedBehaviour<GameManager>> {
public:
    GameCameraControl() = default;
    GameCameraControl(const GameCameraControl& other);

    // targetZoom = 0..maxZoom by the fraction (clamped to 0..1).
    void AlmostCompleteZoom(float completeFraction);
    void EnableAlmostCompleteMode(bool enable);
    void EnterVictoryMode();
    // A crash ends the occlusion switching and leaves the view to the crash cameras.
    void OnMiniGameFailedDueToCrash();
    // The sway's input: the camera's vertical field of view over maxZoom, clamped (0 for maxZoom 0).
    float SwayZoomValue() const;

    // Records the start position and listens for the occlusion and crash notifications.
    void OnInitialise(GameManager* ownerManager) override;
    // Once registered: the rig's per-frame step.
    void Update() override;

    static void Describe(sys::TypeBuilder<GameCameraControl>& t);

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Transform> cameraSwayTransform;
    engine::Ref<engine::Transform> zoomTransform;
    engine::Ref<engine::Transform> victoryTransform;
    float maxZoom = 1.0f;
    float currentZoomSpeed = 0.0f;
    float zoomSpeedInAlmostCompleteMode = 1.0f;
    float zoomSpeedWhenReturningToNormalMode = 1.0f;
    sys::Vector3 victoryTransformLocalPositionTarget{};
    sys::Quaternion victoryTransformLocalRotationTarget = sys::Quaternion::identity;
    sys::Vector3 currentVictoryTransformLocalPositionTarget{};
    sys::Quaternion currentVictoryTransformLocalRotationTarget = sys::Quaternion::identity;
    sys::Vector3 startPosition{};
    float targetZoom = 0.0f;
    CameraPerlinNoise cameraSwayPerlinNoiseVector3;

private:
    void SetCameraActive(bool active);
};

}  // namespace Fennmoor::MiniGame
