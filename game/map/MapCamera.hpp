#pragma once
// The map's touch camera: a rig of nested transforms (rotation: ground point and yaw; tilt: pitch;
// zoom: local z, negative; sway). One finger pans with inertia and soft limits; two fingers tilt,
// zoom or rotate, one operation at a time, each with its limits and a decaying after-touch. It
// glides to targets while UI input is blocked, is disabled through counted handles, sways with the
// camera noise and keeps its transform in the stored preferences.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/animation/animation_curve.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/helpers/ReleaseToken.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/MapTypes.hpp"
#include "game/junction/camera/CameraPerlinNoise.hpp"
#include "game/session/MetaNotifications.hpp"

namespace Quorvale {
class TouchData;
namespace Json {
class IJsonHelperObject;
}
namespace Ui {
class UiManager;
}
}  // namespace Quorvale

namespace Fennmoor {

// NotificationDragCamera (a one-finger pan starts and stops) and NotificationCameraLoaded are the
// meta-game's messages (game/session/MetaNotifications.hpp).

// Settings and state of one two-finger operation; the linear ranges (zoom).
class MapCameraMovementOperation {
public:
    enum class HardMovementLimit { None = 0, Inner = 1, Outer = 2 };

    virtual ~MapCameraMovementOperation() = default;
    virtual bool IsOutsideOfInnerLimits(float value) const;
    virtual bool IsOutsideOfOuterLimits(float value) const;
    virtual float GetNearestValueFromLimits(const sys::Vector2& limits, float value) const;
    float GetNearestInnerLimit(float value) const { return GetNearestValueFromLimits(innerLimits, value); }
    float GetNearestOuterLimit(float value) const { return GetNearestValueFromLimits(OuterPair(), value); }
    // 1 inside the inner range, falling to minMovementMultiplier at the outer margin.
    float MovementMultiplier(float value) const;
    sys::Vector2 OuterPair() const;

    static void Describe(sys::TypeBuilder<MapCameraMovementOperation>& t);

    float movementSpeed = 1.0f;
    float minMovementMultiplier = 0.0f;
    float decelerationStrength = 0.0f;
    float pushBackIntoBoundsStrength = 0.0f;
    float initialAftertouchMultiplier = 0.0f;
    HardMovementLimit hardLimit = HardMovementLimit::None;
    sys::Vector2 innerLimits{0.0f, 0.0f};
    float outerLimit = 0.0f;
    float TimeAftertouchValueLastSet = -1000.0f;
    bool IsPerformingGesture = false;
    float CurrentAftertouchValue = 0.0f;
};

// Rotate and tilt: the same with angle arithmetic.
class MapCameraMovementAngleOperation : public MapCameraMovementOperation {
public:
    bool IsOutsideOfInnerLimits(float value) const override;
    bool IsOutsideOfOuterLimits(float value) const override;
    float GetNearestValueFromLimits(const sys::Vector2& limits, float value) const override;
    static bool WithinAngles(float a, float b, float value);
    static void Describe(sys::TypeBuilder<MapCameraMovementAngleOperation>& t);
};

class MapCamera : public engine::ComponentT<MapCamera, Quorvale::ManagedBehaviour<CommonManager>> {
public:
    using Target = MapCameraTarget;
    enum class Operation { None = 0, Tilt = 1, Zoom = 2, Rotate = 3 };
    enum class InertiaMode { Deceleration = 0, Damping = 1 };

    static inline const Quorvale::DebugLogging::Category LogCategory{"MapCamera"};
    static inline const char* const StoredTransformKey = "StoredMapCameraTransformInfoKey";

    // The stored transform.
    struct CameraTransformInfo {
        sys::Vector3 rotateLocalPosition{};
        sys::Vector3 zoomLocalPosition{};
        sys::Quaternion localRotation = sys::Quaternion::identity;
        CameraTransformInfo() = default;
        CameraTransformInfo(float px, float py, float pz, float zx, float zy, float zz, float qx, float qy, float qz, float qw)
            : rotateLocalPosition{px, py, pz}, zoomLocalPosition{zx, zy, zz}, localRotation{qx, qy, qz, qw} {}
        static void Describe(sys::TypeBuilder<CameraTransformInfo>& t);
    };

    // A counted hold that keeps the engine camera off; disposing it twice is an error.
    class DisableHandle {
    public:
        explicit DisableHandle(MapCamera& camera);
        void Dispose();
        bool Disposed() const noexcept { return disposed; }

    private:
        engine::Ref<MapCamera> mapCamera;
        bool disposed = false;
        Quorvale::ReleaseToken token;
    };

    MapCamera() = default;
    MapCamera(const MapCamera& other);
    ~MapCamera() override;

    engine::Camera* Camera() const noexcept { return mapCamera.get(); }
    float CurrentZoom() const;
    bool CameraLocked() const noexcept { return locked || decorationLocked; }
    sys::Vector3 TransformPosition(const sys::Vector3& worldPosition) const;

    // Glides to the target; a glide already running is settled first (its block released, its
    // completion run once).
    void InterpolateTo(const Target& target, std::function<void()> completion);
    bool Gliding() const noexcept { return interpolationTarget.has_value(); }
    std::shared_ptr<DisableHandle> DisableCamera();
    int DisableReferenceCount() const noexcept { return disableReferenceCount; }
    void SetPosition(const sys::Vector3& worldPosition);
    void SetDefaultRotation();
    void SetDefaultTilt();
    void SetBuildingFocusZoom(float height);
    void ScrollAllowed(bool allowed) { canScroll = allowed; }
    void ChangeCameraTransform(const engine::Transform& target);

    void StoreCurrentCameraTransform();
    // Restores position, yaw and zoom from the stored value; a missing, malformed or non-finite
    // value leaves the template's transform (logged once).
    void RestoreCameraTransform(const Quorvale::Json::IJsonHelperObject& helper);

    // The touch steps (the notification handlers call them).
    void FirstTouchBegun();
    void PanStep(const sys::Vector2& screenPosition);
    void StopDragging();
    void NoTouches();
    // The operation the available two-finger data chooses.
    Operation ChooseOperation(const float* tilt, const float* zoom, const float* rotate, float panRotationScale) const;
    void GestureStep(Operation own, const float* tilt, const float* zoom, const float* rotate, float panRotationScale);
    void EdgeScroll(const sys::Vector2& touchPosition);
    void Step(float frameTime);

    void Update() override;
    void OnPause(bool paused) override;

    static void Describe(sys::TypeBuilder<MapCamera>& t);

    engine::Ref<engine::Transform> rotationTransform;
    engine::Ref<engine::Transform> tiltTransform;
    engine::Ref<engine::Transform> zoomTransform;
    engine::Ref<engine::Camera> mapCamera;
    int planeLayerMask = 1 << 8;
    InertiaMode inertiaMode = InertiaMode::Deceleration;
    float deceleration = 100.0f;
    float inertiaSmoothing = 0.1f;
    sys::Vector2 movementLimit{150.0f, 150.0f};
    bool enableOuterMovementHardLimit = false;
    sys::Vector2 outerMovementLimit{150.0f, 150.0f};
    float limitSmoothing = 0.01f;
    bool smoothInputVelocity = true;
    float velocitySmoothing = 0.001f;
    float velocitySmoothingTimeout = 0.1f;
    float velocitySmoothingMinimum = 100.0f;
    bool disableTilt = false;
    float tiltWeight = 1.0f;
    float zoomWeight = 1.0f;
    float rotateWeight = 1.0f;
    float interpolationSmoothing = 0.001f;
    engine::Ref<engine::Transform> cameraSwayTransform;
    CameraPerlinNoise cameraSwayPerlinNoiseVector3;
    bool dragging = false;
    sys::Vector3 firstTouchHit{};
    sys::Vector3 velocity{};
    float minimumVelocityTimer = 0.0f;
    std::optional<Target> interpolationTarget;
    std::function<void()> interpolationTargetReached;
    bool locked = false;
    bool decorationLocked = false;
    bool canScroll = false;
    sys::Vector3 AdjustForPerlinNoise{};
    bool noRegisteredUserTouches = false;
    MapCameraMovementAngleOperation rotationOperation;
    MapCameraMovementAngleOperation tiltOperation;
    MapCameraMovementOperation zoomOperation;
    float endGestureLockPeriod = 0.1f;
    sys::Vector3 defaultEulerRotation{};
    sys::Vector3 defaultEulerTilt{};
    engine::AnimationCurve buildingFocusZoomCurve;
    bool sentZoomTileRotate = false;

    sys::Event<float> onZoom;
    sys::Event<float> onTilt;
    sys::Event<float> onRotate;
    sys::Event<> onZoomTiltRotateEnded;

    void OnInitialise(CommonManager* ownerManager) override;

protected:
    // Where the ray from the screen point meets the plane layers, or none.
    virtual std::optional<sys::Vector3> PlaneHit(const sys::Vector2& screenPosition) const;
    // Game time in seconds (the engine's clock).
    virtual float GameTime() const;
    // The engine's frame time in seconds.
    virtual float FrameTime() const;
    virtual std::unique_ptr<Quorvale::ReleaseToken> BlockUiInput();

private:
    MapCameraMovementOperation& OperationOf(Operation op);
    float ReadValue(Operation op) const;
    void SetValue(Operation op, MapCameraMovementOperation& settings, float value);
    float Increment(Operation op, float change);
    void PullIntoLimits(Operation op);
    void GlideStep(float frameTime);
    void FinishGlide();
    void ReleaseHandle(DisableHandle& handle);

    static constexpr std::array<Operation, 3> kOperationOrder{Operation::Rotate, Operation::Tilt, Operation::Zoom};

    int disableReferenceCount = 0;
    std::set<DisableHandle*> disableHandleMap;
    std::unique_ptr<Quorvale::ReleaseToken> inputBlocker;
};

// The camera's glide targets, one per junction id.
class MapCameraInterpolator : public engine::ComponentT<MapCameraInterpolator, Quorvale::ManagedBehaviour<CommonManager>> {
public:
    MapCameraInterpolator() = default;
    MapCameraInterpolator(const MapCameraInterpolator&) = default;

    void OnStart() override;
    // Glides to the junction's target and answers true; false (nothing happens) past the list.
    bool SetTarget(int index, std::function<void()> completion);
    void SetCurrentTarget(int index) { SetTarget(index, nullptr); }

    static void Describe(sys::TypeBuilder<MapCameraInterpolator>& t);

    engine::Ref<MapCamera> mapCamera;
    std::vector<MapCamera::Target> targetList;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::MapCamera::Operation, "MapCamera+Operation", None, Tilt, Zoom, Rotate)
SYS_ENUM(Fennmoor::MapCamera::InertiaMode, "MapCamera+InertiaMode", Deceleration, Damping)
SYS_ENUM(Fennmoor::MapCameraMovementOperation::HardMovementLimit, "MapCameraMovementOperation+HardMovementLimit", None, Inner, Outer)
