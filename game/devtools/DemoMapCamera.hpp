#pragma once
// The demo scene's free camera rig: a drag keeps the ground point under the finger, the rig
// coasts after it and is pulled back inside its limits; two-finger gestures tilt, zoom or turn it,
// whichever changed most. Registered with the demo's manager, it follows the touch manager's
// notifications.
#include <memory>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/devtools/DemoManager.hpp"

namespace Quorvale {
class InputTiltData;
class InputZoomData;
class InputRotateData;
}  // namespace Quorvale

namespace Fennmoor {

class DemoMapCamera final : public engine::ComponentT<DemoMapCamera, Quorvale::ManagedBehaviour<DemoManager>> {
public:
    enum class InertiaMode { Deceleration = 0, Damping = 1 };
    enum class Operation { None = 0, Tilt = 1, Zoom = 2, Rotate = 3 };

    engine::Ref<engine::Transform> rotationTransform;
    engine::Ref<engine::Transform> tiltTransform;
    engine::Ref<engine::Transform> zoomTransform;
    engine::Ref<engine::Camera> mapCamera;
    int planeLayerMask = -1;

    InertiaMode inertiaMode = InertiaMode::Deceleration;
    float deceleration = 100.0f;
    float inertiaSmoothing = 0.1f;
    sys::Vector2 movementLimit{150.0f, 150.0f};
    float limitSmoothing = 0.01f;
    bool smoothInputVelocity = true;
    float velocitySmoothing = 0.001f;
    float velocitySmoothingTimeout = 0.1f;
    float velocitySmoothingMinimum = 100.0f;
    sys::Vector2 zoomLimit{100.0f, 300.0f};
    float zoomSpeed = 0.5f;
    sys::Vector2 tiltLimit{30.0f, 90.0f};
    float tiltSpeed = 0.2f;
    float rotateLimit = 45.0f;
    float rotateSpeed = 1.0f;
    float tiltWeight = 1.0f;
    float zoomWeight = 1.0f;
    float rotateWeight = 1.0f;

    bool dragging = false;
    sys::Vector3 firstTouchHit;
    sys::Vector3 velocity;
    float minimumVelocityTimer = 0.0f;

    DemoMapCamera() = default;
    DemoMapCamera(const DemoMapCamera&) = default;

    // Drag, from the touch notifications; positions are screen pixels.
    void BeginDrag(const sys::Vector2& screenPosition);
    void ContinueDrag(const sys::Vector2& screenPosition, float deltaTime);
    void EndDrag() { dragging = false; }

    // Coast, pull back and limit the turn for one frame.
    void Step(float deltaTime);
    void Update() override;
    // Registration: subscribes to the touch and gesture notifications.
    void OnInitialise(DemoManager* ownerManager) override;

    // The gesture that wins among those present (a null one is absent).
    Operation ChooseOperation(const Quorvale::InputTiltData* tilt, const Quorvale::InputZoomData* zoom,
                              const Quorvale::InputRotateData* rotate, float panRotationScale) const;
    // Each acts only when its own gesture wins; a null record is ignored.
    void OnTilt(const std::shared_ptr<Quorvale::InputTiltData>& tilt);
    void OnZoom(const std::shared_ptr<Quorvale::InputZoomData>& zoom);
    void OnRotate(const std::shared_ptr<Quorvale::InputRotateData>& rotate);
    void Tilt(float change);
    void Zoom(float change);
    void Rotate(float change);

    static void Describe(sys::TypeBuilder<DemoMapCamera>& t);

private:
    bool GroundHit(const sys::Vector2& screenPosition, sys::Vector3& point) const;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::DemoMapCamera::InertiaMode, "DemoMapCamera+InertiaMode", Deceleration, Damping)
SYS_ENUM(Fennmoor::DemoMapCamera::Operation, "DemoMapCamera+Operation", None, Tilt, Zoom, Rotate)
