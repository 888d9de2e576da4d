/*
 * Moves the map camera from touches, glides to a target and a per-frame settling step.
 * OnInitialise subscribes to the touch notifications, which lead to PanStep for dragging,
 * GestureStep for tilt, zoom and rotation, and EdgeScroll for a dragged decoration. These write
 * the transforms at once and leave a velocity or an aftertouch value behind. Step then lets those
 * run out and draws the camera back inside its limits, unless a glide is under way or the camera
 * is locked. Position and rotation live on one transform, tilt and zoom on two others.
 */
#include "game/map/MapCamera.hpp"

#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/physics/physics.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/touch/NotificationDragDecoration.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/ui/UiManager.hpp"

namespace Fennmoor {

namespace {

using sys::Mathf;

// False if any component is NaN or infinite.
bool Finite(const sys::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const sys::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

// ---- operations ----

bool MapCameraMovementOperation::IsOutsideOfInnerLimits(float value) const {
    // The smaller and larger limit are worked out here, so the pair may be given in either order.
    // A value exactly on a limit is inside.
    return value < std::min(innerLimits.x, innerLimits.y) || value > std::max(innerLimits.x, innerLimits.y);
}

bool MapCameraMovementOperation::IsOutsideOfOuterLimits(float value) const {
    // The outer limit is a distance beyond the inner pair, not a position: inner limits 10 and 20
    // with an outer limit of 5 allow 5 to 25.
    return value < std::min(innerLimits.x, innerLimits.y) - outerLimit || value > std::max(innerLimits.x, innerLimits.y) + outerLimit;
}

float MapCameraMovementOperation::GetNearestValueFromLimits(const sys::Vector2& limits, float value) const {
    // At equal distance the second limit wins.
    return std::fabs(value - limits.x) < std::fabs(value - limits.y) ? limits.x : limits.y;
}

sys::Vector2 MapCameraMovementOperation::OuterPair() const {
    // The sign follows the order of the pair, so the result keeps that order while growing
    // outwards: (10, 20) with 5 gives (5, 25), and (20, 10) gives (25, 5).
    const float o = innerLimits.x > innerLimits.y ? -outerLimit : outerLimit;
    return {innerLimits.x - o, innerLimits.y + o};
}

// Makes movement stiffer the further the value is past an inner limit. With limits 10 to 20 and an
// outer distance of 5, a value of 22 is 0.4 of the way from 20 to 25, so the multiplier is 0.6. It
// does not drop below minMovementMultiplier, so a gesture can still bring the value back if that
// minimum is above zero.
float MapCameraMovementOperation::MovementMultiplier(float value) const {
    if (!IsOutsideOfInnerLimits(value)) return 1.0f;
    const float nearest = GetNearestInnerLimit(value);
    const float far = value < nearest ? nearest - outerLimit : nearest + outerLimit;
    return Mathf::Clamp(1.0f - Mathf::InverseLerp(nearest, far, value), minMovementMultiplier, 1.0f);
}

// Measures both angles as signed shortest turns from a, so a range across zero works. From 350 to
// 20 the turn is 30: 10 lies at 20 and is inside, 40 lies at 50 and is outside, and 340 lies at
// -10, on the wrong side. The range is the shorter arc between the two limits, so it cannot span
// more than 180 degrees.
bool MapCameraMovementAngleOperation::WithinAngles(float a, float b, float value) {
    const float d = Mathf::DeltaAngle(a, b);
    const float e = Mathf::DeltaAngle(a, value);
    if (Sign(d) != Sign(e)) return false;
    return std::fabs(e) <= std::fabs(d);
}

bool MapCameraMovementAngleOperation::IsOutsideOfInnerLimits(float value) const {
    return !WithinAngles(innerLimits.x, innerLimits.y, value);
}

bool MapCameraMovementAngleOperation::IsOutsideOfOuterLimits(float value) const {
    const sys::Vector2 outer = OuterPair();
    return !WithinAngles(outer.x, outer.y, value);
}

float MapCameraMovementAngleOperation::GetNearestValueFromLimits(const sys::Vector2& limits, float value) const {
    // Distance is taken around the circle: for limits 350 and 20, an angle of 5 is 15 from both
    // and gives 20, while 340 gives 350.
    return std::fabs(Mathf::DeltaAngle(value, limits.x)) < std::fabs(Mathf::DeltaAngle(value, limits.y)) ? limits.x : limits.y;
}

// ---- disable handles ----

MapCamera::DisableHandle::DisableHandle(MapCamera& camera) : mapCamera(&camera) {
    // The action captures the handle's own address, so the handle must stay where it was built;
    // DisableCamera creates it in shared storage.
    token = Quorvale::ReleaseToken([this] {
        if (mapCamera) mapCamera->ReleaseHandle(*this);
    });
}

void MapCamera::DisableHandle::Dispose() {
    token.Dispose();  // a second disposal raises "DisableHandle has already been disposed"
    disposed = true;
}

// Counts the handles so that several callers can disable the camera independently. The first one
// switches it off, and it comes back on when the last one is released: with two handles the count
// goes 1, 2, 1, 0 and the camera changes only at the first and last step.
std::shared_ptr<MapCamera::DisableHandle> MapCamera::DisableCamera() {
    auto handle = std::make_shared<DisableHandle>(*this);
    if (disableReferenceCount++ == 0 && mapCamera) mapCamera->SetEnabled(false);
    // A raw pointer is kept, so this record does not keep the handle alive; the caller's shared
    // pointer does.
    disableHandleMap.insert(handle.get());
    return handle;
}

void MapCamera::ReleaseHandle(DisableHandle& handle) {
    // A handle that is not on record, or no longer is, must not lower the count, or the camera
    // would come back on while another handle still holds it off.
    if (disableHandleMap.erase(&handle) == 0) return;
    if (disableReferenceCount-- == 1 && mapCamera) mapCamera->SetEnabled(true);
}

// ---- life cycle ----

MapCamera::MapCamera(const MapCamera& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ComponentT(other),
      rotationTransform(other.rotationTransform),
      tiltTransform(other.tiltTransform),
      zoomTransform(other.zoomTransform),
      mapCamera(other.mapCamera),
      planeLayerMask(other.planeLayerMask),
      inertiaMode(other.inertiaMode),
      deceleration(other.deceleration),
      inertiaSmoothing(other.inertiaSmoothing),
      movementLimit(other.movementLimit),
      enableOuterMovementHardLimit(other.enableOuterMovementHardLimit),
      outerMovementLimit(other.outerMovementLimit),
      limitSmoothing(other.limitSmoothing),
      smoothInputVelocity(other.smoothInputVelocity),
      velocitySmoothing(other.velocitySmoothing),
      velocitySmoothingTimeout(other.velocitySmoothingTimeout),
      velocitySmoothingMinimum(other.velocitySmoothingMinimum),
      disableTilt(other.disableTilt),
      tiltWeight(other.tiltWeight),
      zoomWeight(other.zoomWeight),
      rotateWeight(other.rotateWeight),
      interpolationSmoothing(other.interpolationSmoothing),
      cameraSwayTransform(other.cameraSwayTransform),
      cameraSwayPerlinNoiseVector3(other.cameraSwayPerlinNoiseVector3),
      rotationOperation(other.rotationOperation),
      tiltOperation(other.tiltOperation),
      zoomOperation(other.zoomOperation),
      endGestureLockPeriod(other.endGestureLockPeriod),
      defaultEulerRotation(other.defaultEulerRotation),
      defaultEulerTilt(other.defaultEulerTilt),
      buildingFocusZoomCurve(other.buildingFocusZoomCurve) {}

MapCamera::~MapCamera() = default;

void MapCamera::OnInitialise(CommonManager* ownerManager) {
    ManagedBehaviour::OnInitialise(ownerManager);
    using namespace Quorvale;
    Listen<NotificationFirstTouchBegun>(this, [this](const NotificationFirstTouchBegun&) { FirstTouchBegun(); });
    Listen<NotificationSingleTouchContinues>(this, [this](const NotificationSingleTouchContinues& n) {
        if (n.ContinuedTouch) PanStep(n.ContinuedTouch->Position);
    });
    Listen<NotificationTouchedLifted>(this, [this](const NotificationTouchedLifted&) { StopDragging(); });
    Listen<NotificationNoTouches>(this, [this](const NotificationNoTouches&) { NoTouches(); });
    // A notification may carry data of the other two kinds, and these are passed along so that
    // ChooseOperation can weigh them. Missing data is passed as a null pointer rather than as
    // zero, because an absent movement takes no part in the choice. The zoom and rotation handlers
    // work the same way, and each acts only if its own kind wins.
    Listen<NotificationInputTilt>(this, [this](const NotificationInputTilt& n) {
        if (!n.TiltData) return;
        const float tilt = n.TiltData->DeltaTilt();
        auto zoomData = n.TiltData->ZoomData();
        auto rotateData = n.TiltData->RotateData();
        const float zoom = zoomData ? zoomData->DeltaZoom() : 0.0f;
        const float rotate = rotateData ? rotateData->DeltaRotate() : 0.0f;
        GestureStep(Operation::Tilt, &tilt, zoomData ? &zoom : nullptr, rotateData ? &rotate : nullptr, InputRotateData::PanRotationScale());
    });
    Listen<NotificationInputZoom>(this, [this](const NotificationInputZoom& n) {
        if (!n.ZoomData) return;
        const float zoom = n.ZoomData->DeltaZoom();
        auto tiltData = n.ZoomData->TiltData();
        auto rotateData = n.ZoomData->RotateData();
        const float tilt = tiltData ? tiltData->DeltaTilt() : 0.0f;
        const float rotate = rotateData ? rotateData->DeltaRotate() : 0.0f;
        GestureStep(Operation::Zoom, tiltData ? &tilt : nullptr, &zoom, rotateData ? &rotate : nullptr, InputRotateData::PanRotationScale());
    });
    Listen<NotificationInputRotate>(this, [this](const NotificationInputRotate& n) {
        if (!n.RotateData) return;
        const float rotate = n.RotateData->DeltaRotate();
        auto tiltData = n.RotateData->TiltData();
        auto zoomData = n.RotateData->ZoomData();
        const float tilt = tiltData ? tiltData->DeltaTilt() : 0.0f;
        const float zoom = zoomData ? zoomData->DeltaZoom() : 0.0f;
        GestureStep(Operation::Rotate, tiltData ? &tilt : nullptr, zoomData ? &zoom : nullptr, &rotate, InputRotateData::PanRotationScale());
    });
    Listen<NotificationDragDecoration>(this, [this](const NotificationDragDecoration& n) {
        if (n.touch) EdgeScroll(n.touch->Position);
    });
    // Undoes the flag that EdgeScroll sets with each drag notification.
    Listen<NotificationDragDecorationOver>(this, [this](const NotificationDragDecorationOver&) { decorationLocked = false; });
}

// ---- queries and commands ----

float MapCamera::CurrentZoom() const { return zoomTransform ? -zoomTransform->localPosition().z : 0.0f; }

sys::Vector3 MapCamera::TransformPosition(const sys::Vector3& worldPosition) const {
    // With no camera set the result is the zero vector, which a caller cannot tell from a real
    // screen point at zero.
    return mapCamera ? mapCamera->WorldToScreenPoint(worldPosition) : sys::Vector3{};
}

// Only stores the target; the movement itself is made by GlideStep, frame by frame. A glide
// already running is ended first, and its completion runs before the new target is stored.
void MapCamera::InterpolateTo(const Target& target, std::function<void()> completion) {
    if (interpolationTarget) FinishGlide();  // one block and one completion at a time
    interpolationTarget = target;
    interpolationTargetReached = std::move(completion);
    inputBlocker = BlockUiInput();
}

// Blocks the interface for as long as the returned token holds the blocker. Null means there was
// no owner or no UI manager, and the glide then runs without a block.
std::unique_ptr<Quorvale::ReleaseToken> MapCamera::BlockUiInput() {
    CommonManager* owner = Manager();
    auto* ui = owner ? owner->AcquiredManager<Quorvale::Ui::UiManager>() : nullptr;
    if (ui == nullptr) return nullptr;
    std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker> blocker = ui->BlockInput();
    // The lambda keeps its own reference to the blocker; it is mutable because releasing the token
    // resets that captured copy.
    return std::make_unique<Quorvale::ReleaseToken>([blocker]() mutable { blocker.reset(); });
}

// Clears the target, the input block and the stored callback before running the completion. A
// completion that starts another glide therefore finds no glide in progress, and nothing here
// wipes out the new target afterwards.
void MapCamera::FinishGlide() {
    interpolationTarget.reset();
    if (inputBlocker) {
        inputBlocker->Release();
        inputBlocker.reset();
    }
    auto completion = std::move(interpolationTargetReached);
    interpolationTargetReached = nullptr;
    if (completion) completion();
}

void MapCamera::SetPosition(const sys::Vector3& worldPosition) {
    if (rotationTransform) rotationTransform->SetPosition(worldPosition);
}

void MapCamera::SetDefaultRotation() {
    if (rotationTransform) rotationTransform->SetLocalRotation(sys::Quaternion::Euler(defaultEulerRotation.x, defaultEulerRotation.y, defaultEulerRotation.z));
}

void MapCamera::SetDefaultTilt() {
    if (tiltTransform) tiltTransform->SetLocalRotation(sys::Quaternion::Euler(defaultEulerTilt.x, defaultEulerTilt.y, defaultEulerTilt.z));
}

void MapCamera::SetBuildingFocusZoom(float height) {
    if (!zoomTransform) return;
    const sys::Vector3 p = zoomTransform->localPosition();
    // The curve's value is used directly as local z, so a value of -40 reads back from CurrentZoom
    // as 40.
    zoomTransform->SetLocalPosition({p.x, p.y, buildingFocusZoomCurve.Evaluate(height)});
}

void MapCamera::ChangeCameraTransform(const engine::Transform& target) {
    if (rotationTransform) rotationTransform->SetPosition(target.position());
    // Set second, so that if the zoom transform hangs below the rotation transform, the first move
    // cannot carry it away from the target.
    if (zoomTransform) zoomTransform->SetPosition(target.position());
}

// ---- stored transform ----

void MapCamera::CameraTransformInfo::Describe(sys::TypeBuilder<CameraTransformInfo>& t) {
    t.Named("MapCamera+CameraTransformInfo", "Fennmoor");
    t.Field("rotateLocalPosition", &CameraTransformInfo::rotateLocalPosition);
    t.Field("zoomLocalPosition", &CameraTransformInfo::zoomLocalPosition);
    t.Field("localRotation", &CameraTransformInfo::localRotation);
}

// Tilt is not part of what is stored, so a later restore leaves the tilt as it finds it. Nothing
// is written unless both transforms are set.
void MapCamera::StoreCurrentCameraTransform() {
    if (!rotationTransform || !zoomTransform) return;
    auto info = std::make_shared<CameraTransformInfo>();
    info->rotateLocalPosition = rotationTransform->localPosition();
    info->zoomLocalPosition = zoomTransform->localPosition();
    info->localRotation = rotationTransform->localRotation();
    engine::Preferences::SetString(StoredTransformKey,
                                   Quorvale::Json::JsonDrossikHelper::SerialiseObject(info, false, false, false));
}

// Applies a stored transform only after it has been parsed and checked in full, so an unreadable
// one leaves the camera where it is and costs just a warning.
void MapCamera::RestoreCameraTransform(const Quorvale::Json::IJsonHelperObject& helper) {
    const std::string stored = engine::Preferences::GetString(StoredTransformKey);
    if (stored.empty()) return;
    std::shared_ptr<CameraTransformInfo> info;
    try {
        info = helper.DeserialiseObject<CameraTransformInfo>(stored, false, false);
    } catch (const std::exception& error) {
        Quorvale::DebugLogging::LogWarning(LogCategory, std::string("The stored camera transform is unreadable: ") + error.what());
        return;
    }
    // A NaN let through here would spread into the position and velocity sums of later frames, and
    // interpolation would not bring the camera back from it.
    if (!info || !Finite(info->rotateLocalPosition) || !Finite(info->zoomLocalPosition) || !Finite(info->localRotation)) {
        Quorvale::DebugLogging::LogWarning(LogCategory, "The stored camera transform is not a usable transform");
        return;
    }
    if (rotationTransform) {
        rotationTransform->SetLocalRotation(info->localRotation);
        rotationTransform->SetLocalPosition(info->rotateLocalPosition);
    }
    if (zoomTransform) zoomTransform->SetLocalPosition(info->zoomLocalPosition);
}

void MapCamera::OnPause(bool paused) {
    // Storing happens on going into pause; resuming does not restore anything.
    if (paused) StoreCurrentCameraTransform();
}

// ---- touches ----

void MapCamera::FirstTouchBegun() {
    // A new touch stops the map from coasting on from the last drag.
    dragging = false;
    velocity = {};
    minimumVelocityTimer = 0.0f;
}

void MapCamera::StopDragging() {
    // Both a lifted touch and the absence of touches lead here; the check keeps the Stop
    // notification to one per drag. The velocity is left alone so that Step can let the map coast.
    if (!dragging) return;
    if (Manager()) Trigger(NotificationDragCamera(NotificationDragCamera::Mode::Stop));
    dragging = false;
}

void MapCamera::NoTouches() {
    // Lasts until the next Step that reaches the end of its free-movement branch, so the
    // aftertouch there goes on only while this notification keeps coming.
    noRegisteredUserTouches = true;
    StopDragging();
    // The ended callback fires once after a run of gestures, however many steps the run had.
    if (sentZoomTileRotate) {
        onZoomTiltRotateEnded();
        sentZoomTileRotate = false;
    }
}

std::optional<sys::Vector3> MapCamera::PlaneHit(const sys::Vector2& screenPosition) const {
    if (!mapCamera) return std::nullopt;
    engine::RaycastHit hit;
    // The layer mask limits the ray to the ground plane's layers, and a miss gives no value.
    if (!engine::Physics::Raycast(mapCamera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f}), hit,
                                  Mathf::Infinity, planeLayerMask))
        return std::nullopt;
    return hit.point;
}

float MapCamera::GameTime() const { return static_cast<float>(engine::Time::time()); }

float MapCamera::FrameTime() const { return static_cast<float>(engine::Time::deltaTime()); }

// Drags the map so that the ground point first touched stays under the finger, and derives the
// velocity with which it coasts after release.
void MapCamera::PanStep(const sys::Vector2& screenPosition) {
    const float now = GameTime();
    for (Operation op : kOperationOrder) {
        MapCameraMovementOperation& settings = OperationOf(op);
        // Fingers leaving a gesture would otherwise jerk the map as a pan. With a lock period of
        // 0.2 and a gesture at time 5.0, a pan at 5.1 is dropped and one at 5.3 goes ahead and
        // cancels the remaining aftertouch.
        if (now - settings.TimeAftertouchValueLastSet <= endGestureLockPeriod) return;
        settings.CurrentAftertouchValue = 0.0f;
    }
    if (!dragging) {
        // A first ray that misses the ground starts no pan: the next touch that hits starts it.
        auto first = PlaneHit(screenPosition);
        if (!first) return;
        firstTouchHit = *first;
        dragging = true;
        if (Manager()) Trigger(NotificationDragCamera(NotificationDragCamera::Mode::Start));
    }
    auto hit = PlaneHit(screenPosition);
    if (!hit || !rotationTransform) return;
    // The grabbed point stays fixed for the whole drag. If it was at x 10 and the finger now hits
    // x 7, the camera moves by 3, and the same screen position then hits 10 again, so movement
    // does not add up twice.
    sys::Vector3 delta = firstTouchHit - *hit;
    const sys::Vector3 p = rotationTransform->localPosition();
    // Stops outward movement past the outer limit, one axis at a time, so the map can still slide
    // along its edge. With limits 50 and 60 and x at 62, a delta of 2 is dropped and -2 is kept.
    // Between 50 and 60 the drag is still allowed, and Step pulls the map back after release. The
    // y of the limits applies to world z.
    if (std::fabs(p.x) > movementLimit.x && Mathf::InverseLerp(p.x, 0.0f, delta.x) < 1.0f && delta.x * p.x > 0.0f &&
        std::fabs(p.x) > outerMovementLimit.x)
        delta.x = 0.0f;
    if (std::fabs(p.z) > movementLimit.y && Mathf::InverseLerp(p.z, 0.0f, delta.z) < 1.0f && delta.z * p.z > 0.0f &&
        std::fabs(p.z) > outerMovementLimit.y)
        delta.z = 0.0f;
    const bool frozen = CameraLocked();
    if (!frozen) rotationTransform->SetLocalPosition(p + delta);
    const float frameTime = FrameTime();
    // A frame time of zero would make the division meaningless, and a locked camera must not
    // gather speed to coast with later.
    const sys::Vector3 candidate = frozen || frameTime <= 0.0f ? sys::Vector3{} : delta / frameTime;
    if (smoothInputVelocity) {
        // A finger held nearly still for the whole timeout sets the velocity to zero, so letting
        // go after a rest does not fling the map. Squares are compared to avoid a root.
        if (candidate.sqrMagnitude() < velocitySmoothingMinimum * velocitySmoothingMinimum) minimumVelocityTimer += frameTime;
        else minimumVelocityTimer = 0.0f;
        if (minimumVelocityTimer >= velocitySmoothingTimeout) velocity = {};
        else velocity = sys::Vector3::Lerp(velocity, candidate, 1.0f - std::pow(velocitySmoothing, frameTime));
    } else {
        velocity = candidate;
    }
}

// Picks the strongest of the movements present after weighting. On a tie rotation beats the other
// two, and tilt beats zoom: weighted values of 3, 3 and 1 for tilt, zoom and rotation give tilt.
MapCamera::Operation MapCamera::ChooseOperation(const float* tilt, const float* zoom, const float* rotate, float panRotationScale) const {
    const float t = tilt ? std::fabs(*tilt * tiltWeight) : 0.0f;
    const float z = zoom ? std::fabs(*zoom * zoomWeight) : 0.0f;
    const float r = rotate ? std::fabs(*rotate * rotateWeight * panRotationScale) : 0.0f;
    if (tilt && zoom && rotate) {
        if (z > t) return z > r ? Operation::Zoom : Operation::Rotate;
        return t > r ? Operation::Tilt : Operation::Rotate;
    }
    if (zoom && tilt) return z > t ? Operation::Zoom : Operation::Tilt;
    if (zoom && rotate) return z > r ? Operation::Zoom : Operation::Rotate;
    if (tilt && rotate) return t > r ? Operation::Tilt : Operation::Rotate;
    // A movement that comes alone wins whatever its size, even at zero.
    if (tilt) return Operation::Tilt;
    if (zoom) return Operation::Zoom;
    if (rotate) return Operation::Rotate;
    return Operation::None;
}

void MapCamera::GestureStep(Operation own, const float* tilt, const float* zoom, const float* rotate, float panRotationScale) {
    if (ChooseOperation(tilt, zoom, rotate, panRotationScale) != own) return;
    if (CameraLocked() || (own == Operation::Tilt && disableTilt)) return;
    // ChooseOperation returns only an operation whose pointer was given, and it has just returned
    // this one, so the pointer is not null.
    const float input = own == Operation::Tilt ? *tilt : own == Operation::Zoom ? *zoom : *rotate;
    MapCameraMovementOperation& settings = OperationOf(own);
    // Keeps Step from pulling this value back into its limits during the same frame, which would
    // work against the fingers.
    settings.IsPerformingGesture = true;
    // Taken from the value before the change, so the resistance depends on where the gesture step
    // starts.
    const float multiplier = settings.MovementMultiplier(ReadValue(own));
    const float value = Increment(own, multiplier * input);
    settings.CurrentAftertouchValue = multiplier * input * settings.initialAftertouchMultiplier;
    // Starts the period in which PanStep ignores the touch.
    settings.TimeAftertouchValueLastSet = GameTime();
    if (own == Operation::Tilt) onTilt(value);
    else if (own == Operation::Zoom) onZoom(value);
    else onRotate(value);
    sentZoomTileRotate = true;
}

// Scrolls the map while a decoration is held near the edge of the screen. The outer fifth on each
// side counts: at a width of 1000, x below 200 scrolls left and x from 800 scrolls right. In a
// corner both directions add up, so the diagonal is faster by the root of 2.
void MapCamera::EdgeScroll(const sys::Vector2& touchPosition) {
    // Set before the canScroll check, so the flag holds even where no scrolling takes place.
    decorationLocked = true;
    const int w = engine::Camera::ScreenWidth();
    const int h = engine::Camera::ScreenHeight();
    sys::Vector3 direction{};
    if (touchPosition.x < static_cast<float>(w / 5)) direction.x -= 1.0f;
    if (touchPosition.x >= static_cast<float>(w - w / 5)) direction.x += 1.0f;
    if (touchPosition.y < static_cast<float>(h / 5)) direction.z -= 1.0f;
    if (touchPosition.y >= static_cast<float>(h - h / 5)) direction.z += 1.0f;
    if (!canScroll || !rotationTransform) return;
    const float step = 20.0f * FrameTime();
    const sys::Vector3 local = direction * step;
    // The direction is turned by the camera's rotation, so the right edge scrolls to the right as
    // seen on screen however the map is turned.
    rotationTransform->SetPosition(rotationTransform->position() + rotationTransform->rotation() * local);
}

// ---- operation values ----

MapCameraMovementOperation& MapCamera::OperationOf(Operation op) {
    if (op == Operation::Tilt) return tiltOperation;
    if (op == Operation::Zoom) return zoomOperation;
    // Whatever is neither tilt nor zoom ends here, Operation::None included.
    return rotationOperation;
}

// Angles are read back from a quaternion, so one that was set as -10 may return as 350; code that
// uses them has to compare around the circle. Zoom is the raw local z, the negative of
// CurrentZoom.
float MapCamera::ReadValue(Operation op) const {
    if (op == Operation::Tilt) return tiltTransform ? tiltTransform->localRotation().eulerAngles().x : 0.0f;
    if (op == Operation::Zoom) return zoomTransform ? zoomTransform->localPosition().z : 0.0f;
    return rotationTransform ? rotationTransform->localRotation().eulerAngles().y : 0.0f;
}

// Writes a value after applying the hard limit, if one is set. Hitting the limit also clears the
// aftertouch, which would otherwise keep pushing against the stop, and renews the time that holds
// off panning. With no hard limit the value may pass the limits and is left to PullIntoLimits.
void MapCamera::SetValue(Operation op, MapCameraMovementOperation& settings, float value) {
    using Limit = MapCameraMovementOperation::HardMovementLimit;
    if (settings.hardLimit == Limit::Outer && settings.IsOutsideOfOuterLimits(value)) {
        value = settings.GetNearestOuterLimit(value);
        settings.CurrentAftertouchValue = 0.0f;
        settings.TimeAftertouchValueLastSet = GameTime();
    } else if (settings.hardLimit == Limit::Inner && settings.IsOutsideOfInnerLimits(value)) {
        value = settings.GetNearestInnerLimit(value);
        settings.CurrentAftertouchValue = 0.0f;
        settings.TimeAftertouchValueLastSet = GameTime();
    }
    if (op == Operation::Tilt) {
        // The rotation is built anew from one angle, so turns about the other two axes are reset
        // to zero.
        if (tiltTransform) tiltTransform->SetLocalRotation(sys::Quaternion::Euler(value, 0.0f, 0.0f));
    } else if (op == Operation::Zoom) {
        if (zoomTransform) zoomTransform->SetLocalPosition({0.0f, 0.0f, value});
    } else if (rotationTransform) {
        rotationTransform->SetLocalRotation(sys::Quaternion::Euler(0.0f, value, 0.0f));
    }
}

float MapCamera::Increment(Operation op, float change) {
    MapCameraMovementOperation& settings = OperationOf(op);
    const float value = ReadValue(op) + settings.movementSpeed * change;
    SetValue(op, settings, value);
    // Returns the value that was asked for, before any hard limit; SetValue works on its own copy.
    return value;
}

void MapCamera::PullIntoLimits(Operation op) {
    MapCameraMovementOperation& settings = OperationOf(op);
    const float v = ReadValue(op);
    if (!settings.IsOutsideOfInnerLimits(v)) return;
    const float frameTime = FrameTime();
    const float target = settings.GetNearestInnerLimit(v);
    const bool angular = op != Operation::Zoom;
    // Covers part of the remaining distance each frame: from 25 to a limit of 20 with strength 5
    // and a frame of 0.02 s, a tenth is covered, giving 24.5. Angles need LerpAngle so that 350
    // reaches 10 through zero and not the long way round.
    SetValue(op, settings, angular ? Mathf::LerpAngle(v, target, frameTime * settings.pushBackIntoBoundsStrength)
                                   : Mathf::Lerp(v, target, frameTime * settings.pushBackIntoBoundsStrength));
}

// ---- per frame ----

void MapCamera::Update() {
    if (!Manager()) return;
    Step(FrameTime());
}

void MapCamera::Step(float frameTime) {
    // A glide takes the place of coasting, aftertouch and limits, so these cannot pull against its
    // target. The sway below runs in either case.
    if (interpolationTarget) {
        GlideStep(frameTime);
    } else if (!CameraLocked()) {
        // During a drag PanStep sets the position, so coasting has to wait for the release.
        if (!dragging && rotationTransform) {
            sys::Vector3 p = rotationTransform->localPosition();
            if (inertiaMode == InertiaMode::Damping) {
                velocity = sys::Vector3::Lerp(velocity, {}, 1.0f - std::pow(inertiaSmoothing, frameTime));
                // The threshold is on the square, so the map comes to rest at a speed of about
                // 0.03.
                if (velocity.sqrMagnitude() > 0.001f) p = p + velocity * frameTime;
                else velocity = {};
            } else if (velocity.magnitude() > deceleration * frameTime) {
                // Takes off a fixed amount per second: at speed 10, deceleration 20 and a frame of
                // 0.1 s, the speed falls to 8 and the map moves 0.8. The condition above keeps the
                // subtraction from reversing the direction.
                velocity = velocity - velocity.normalized() * (deceleration * frameTime);
                p = p + velocity * frameTime;
            } else {
                velocity = {};
            }
            if (std::fabs(p.x) > movementLimit.x || std::fabs(p.z) > movementLimit.y) {
                const float k = 1.0f - std::pow(limitSmoothing, frameTime);
                // Works on the distance from the centre and then restores the sign, so both edges
                // behave alike: with a limit of 50 and k at 0.5, -60 becomes -55.
                if (std::fabs(p.x) > movementLimit.x) p.x = Sign(p.x) * Mathf::Lerp(std::fabs(p.x), movementLimit.x, k);
                if (std::fabs(p.z) > movementLimit.y) p.z = Sign(p.z) * Mathf::Lerp(std::fabs(p.z), movementLimit.y, k);
                p.y = 0.0f;
                // Fades the coast along with the pull, since the remaining velocity could still be
                // pushing outwards.
                if (inertiaMode == InertiaMode::Deceleration) velocity = sys::Vector3::Lerp(velocity, {}, k);
            }
            rotationTransform->SetLocalPosition(p);
        }
        for (Operation op : kOperationOrder) {
            MapCameraMovementOperation& settings = OperationOf(op);
            settings.CurrentAftertouchValue = Mathf::Lerp(settings.CurrentAftertouchValue, 0.0f, frameTime * settings.decelerationStrength);
        }
        if (noRegisteredUserTouches) {
            for (Operation op : {Operation::Rotate, Operation::Zoom, Operation::Tilt}) Increment(op, OperationOf(op).CurrentAftertouchValue);
        }
        // A value that a gesture moved since the last such step is left alone. The flags are
        // cleared only after this check, so holding the pull off again takes a new gesture step.
        for (Operation op : kOperationOrder)
            if (!OperationOf(op).IsPerformingGesture) PullIntoLimits(op);
        for (Operation op : kOperationOrder) OperationOf(op).IsPerformingGesture = false;
        noRegisteredUserTouches = false;
    }
    if (cameraSwayTransform && zoomTransform) {
        // The zoom's place between its inner limits, 0 at the first and 1 at the second, selects
        // the sway.
        const float t = Mathf::InverseLerp(zoomOperation.innerLimits.x, zoomOperation.innerLimits.y, zoomTransform->localPosition().z);
        AdjustForPerlinNoise = cameraSwayPerlinNoiseVector3.GetCurrentValue(t);
        // Replaces the local position instead of adding to it, so the sway cannot drift away over
        // time.
        cameraSwayTransform->SetLocalPosition(AdjustForPerlinNoise);
    }
}

void MapCamera::GlideStep(float frameTime) {
    if (!rotationTransform || !tiltTransform || !zoomTransform) {
        // Without its transforms the glide could not arrive; ending it here releases the input
        // block and runs the completion.
        FinishGlide();
        return;
    }
    const Target target = *interpolationTarget;
    // The same frame-rate-independent form as in PanStep: a smaller smoothing value closes the gap
    // faster.
    const float k = 1.0f - std::pow(interpolationSmoothing, frameTime);
    rotationTransform->SetPosition(sys::Vector3::Lerp(rotationTransform->position(), target.position, k));
    const float yaw = Mathf::LerpAngle(rotationTransform->localRotation().eulerAngles().y, target.rotation, k);
    rotationTransform->SetLocalRotation(sys::Quaternion::Euler(0.0f, yaw, 0.0f));
    const float pitch = Mathf::LerpAngle(tiltTransform->localRotation().eulerAngles().x, target.tilt, k);
    tiltTransform->SetLocalRotation(sys::Quaternion::Euler(pitch, 0.0f, 0.0f));
    const float zoom = Mathf::Lerp(CurrentZoom(), target.zoom, k);
    // The target's zoom is a distance in front of the camera rig, while the transform holds it as
    // negative z.
    zoomTransform->SetLocalPosition({0.0f, 0.0f, -zoom});
    // Arrival means a position within 0.1 units and both angles within 0.1 degrees. Zoom is not
    // part of the test, and the transforms are not snapped to the target, so the last small
    // difference remains.
    if ((rotationTransform->position() - target.position).sqrMagnitude() < 0.01f && std::fabs(pitch - target.tilt) < 0.1f &&
        std::fabs(Mathf::DeltaAngle(yaw, target.rotation)) < 0.1f)
        FinishGlide();
}

// ---- interpolator ----

void MapCameraInterpolator::OnStart() {
    if (!mapCamera) mapCamera = GetComponent<MapCamera>();
}

bool MapCameraInterpolator::SetTarget(int index, std::function<void()> completion) {
    // Looked up here as well, so a target can be set before OnStart has run.
    if (!mapCamera) mapCamera = GetComponent<MapCamera>();
    // On false the completion is dropped without being called, so a caller waiting for it has to
    // check the result.
    if (index < 0 || index >= static_cast<int>(targetList.size()) || !mapCamera) return false;
    mapCamera->InterpolateTo(targetList[static_cast<std::size_t>(index)], std::move(completion));
    return true;
}

void MapCameraInterpolator::Describe(sys::TypeBuilder<MapCameraInterpolator>& t) {
    t.Named("Fennmoor.MapCameraInterpolator", "game_map");
    t.Field("targetList", &MapCameraInterpolator::targetList);
}

// ---- description ----

void MapCameraMovementOperation::Describe(sys::TypeBuilder<MapCameraMovementOperation>& t) {
    t.Named("MapCameraMovementOperation", "Fennmoor");
    t.Field("movementSpeed", &MapCameraMovementOperation::movementSpeed);
    t.Field("minMovementMultiplier", &MapCameraMovementOperation::minMovementMultiplier);
    t.Field("decelerationStrength", &MapCameraMovementOperation::decelerationStrength);
    t.Field("pushBackIntoBoundsStrength", &MapCameraMovementOperation::pushBackIntoBoundsStrength);
    t.Field("initialAftertouchMultiplier", &MapCameraMovementOperation::initialAftertouchMultiplier);
    t.Field("hardLimit", &MapCameraMovementOperation::hardLimit);
    t.Field("innerLimits", &MapCameraMovementOperation::innerLimits);
    t.Field("outerLimit", &MapCameraMovementOperation::outerLimit);
}

void MapCameraMovementAngleOperation::Describe(sys::TypeBuilder<MapCameraMovementAngleOperation>& t) {
    t.Named("MapCameraMovementAngleOperation", "Fennmoor");
    // Takes over the described fields of the plain operation; the angular one differs in how it
    // compares values.
    t.Base<MapCameraMovementOperation>();
}

// Lists the settings read from the scene. Running state such as the velocity, the drag flag and
// the current glide is left out, so it is not part of the described data.
void MapCamera::Describe(sys::TypeBuilder<MapCamera>& t) {
    t.Named("Fennmoor.MapCamera", "game_map");
    t.Field("rotationTransform", &MapCamera::rotationTransform);
    t.Field("tiltTransform", &MapCamera::tiltTransform);
    t.Field("zoomTransform", &MapCamera::zoomTransform);
    t.Field("mapCamera", &MapCamera::mapCamera);
    t.Field("planeLayerMask", &MapCamera::planeLayerMask);
    t.Field("inertiaMode", &MapCamera::inertiaMode);
    t.Field("deceleration", &MapCamera::deceleration);
    t.Field("inertiaSmoothing", &MapCamera::inertiaSmoothing);
    t.Field("movementLimit", &MapCamera::movementLimit);
    t.Field("outerMovementLimit", &MapCamera::outerMovementLimit);
    t.Field("limitSmoothing", &MapCamera::limitSmoothing);
    t.Field("smoothInputVelocity", &MapCamera::smoothInputVelocity);
    t.Field("velocitySmoothing", &MapCamera::velocitySmoothing);
    t.Field("velocitySmoothingTimeout", &MapCamera::velocitySmoothingTimeout);
    t.Field("velocitySmoothingMinimum", &MapCamera::velocitySmoothingMinimum);
    t.Field("disableTilt", &MapCamera::disableTilt);
    t.Field("tiltWeight", &MapCamera::tiltWeight);
    t.Field("zoomWeight", &MapCamera::zoomWeight);
    t.Field("rotateWeight", &MapCamera::rotateWeight);
    t.Field("interpolationSmoothing", &MapCamera::interpolationSmoothing);
    t.Field("cameraSwayTransform", &MapCamera::cameraSwayTransform);
    t.Field("cameraSwayPerlinNoiseVector3", &MapCamera::cameraSwayPerlinNoiseVector3);
    t.Field("rotationOperation", &MapCamera::rotationOperation);
    t.Field("tiltOperation", &MapCamera::tiltOperation);
    t.Field("zoomOperation", &MapCamera::zoomOperation);
    t.Field("endGestureLockPeriod", &MapCamera::endGestureLockPeriod);
    t.Field("defaultEulerRotation", &MapCamera::defaultEulerRotation);
    t.Field("defaultEulerTilt", &MapCamera::defaultEulerTilt);
    t.Field("buildingFocusZoomCurve", &MapCamera::buildingFocusZoomCurve);
}

}  // namespace Fennmoor
