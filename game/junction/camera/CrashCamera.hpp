#pragma once
// A camera of the junction's scenery that watches one part of the junction: switched on by the
// crash-camera controller, it drifts and zooms slowly around its rest pose.
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/notifications/BaseNotificationBehaviour.hpp"

namespace Fennmoor {

class CrashCamera : public engine::ComponentT<CrashCamera, Quorvale::BaseNotificationBehaviour<>> {
public:
    static constexpr float maxPanSpeed = 0.75f;
    static constexpr float maxZoomSpeed = 0.75f;
    static constexpr float maxPanDelta = 2.0f;
    static constexpr float maxZoomDelta = 3.0f;

    CrashCamera() = default;
    CrashCamera(const CrashCamera& other);

    // The base step, then the rest pose.
    void OnCreate() override;
    // The base setup, then switched off at rest.
    void Setup(Quorvale::IInitialiser* initialiser) override;
    // A camera already set up by its controller keeps that set-up when its object first starts.
    void OnStart() override;
    void Update() override;

    // Whether the point lies in the focus box; squaredDistance is always the squared world
    // distance to the box centre.
    bool TestWorldPoint(const sys::Vector3& point, float& squaredDistance) const;
    void Activate();
    void Deactivate();

    static void Describe(sys::TypeBuilder<CrashCamera>& t);

    engine::Ref<engine::Camera> kilnCamera;
    engine::Ref<engine::BoxCollider> focusCollider;
    sys::Vector3 localPositionOnActivation{};
    float fovOnActivation = 0.0f;
    sys::Vector3 currentPanVector{};
    float currentZoomMagnitude = 0.0f;

private:
    void RecordRestPose();

    bool restPoseRecorded = false;
};

}  // namespace Fennmoor
