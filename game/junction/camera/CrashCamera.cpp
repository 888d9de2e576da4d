/*
 * Runs one scenery camera that drifts and zooms around a recorded rest pose while its object is
 * active. Activate records the pose and draws random speeds, Update moves the camera and slows it
 * beyond set limits, and Deactivate puts the pose back and switches the object off. TestWorldPoint
 * lets a controller ask whether a point lies in the camera's focus box. Between Activate and
 * Deactivate, notifications about the UI covering the screen also switch the object off and on.
 */
#include "game/junction/camera/CrashCamera.hpp"

#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/random.hpp"
#include "framework/ui/UiManager.hpp"

namespace Fennmoor {

namespace {
engine::Transform* CameraTransform(const engine::Ref<engine::Camera>& camera) {
    return camera ? &camera->sceneObject().transform() : nullptr;
}

// The box's pose applied level by level (each level's scale, rotation and position; their inverses
// from the root down): the points the level matrices give, without building and inverting 4 x 4
// matrices for every camera a request tests.
sys::Vector3 ToWorld(const engine::Transform& box, sys::Vector3 point) {
    // Scale, then rotation, then position, from the box up to the root. For an unrotated root box
    // at (5, 0, 0) with scale 2, the point (1, 0, 0) becomes (7, 0, 0).
    for (const engine::Transform* level = &box; level; level = level->parent())
        point = level->localRotation() * sys::Vector3::Scale(level->localScale(), point) + level->localPosition();
    return point;
}

// False for a box flattened to nothing somewhere on its way to the root: it covers no point.
bool ToLocal(const engine::Transform& box, const sys::Vector3& world, sys::Vector3& local) {
    sys::Vector3 point = world;
    // The recursion undoes the outermost level first, so that here the point is already in the
    // parent's space. The steps then run in the reverse order of ToWorld: (7, 0, 0) minus (5, 0,
    // 0), divided by 2, gives (1, 0, 0) again.
    if (const engine::Transform* parent = box.parent(); parent && !ToLocal(*parent, world, point)) return false;
    const sys::Vector3& scale = box.localScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return false;
    const sys::Vector3 turned = sys::Quaternion::Inverse(box.localRotation()) * (point - box.localPosition());
    local = {turned.x / scale.x, turned.y / scale.y, turned.z / scale.z};
    return true;
}
}  // namespace

// Copies the running state as well as the references, so a copy has the same rest pose, speeds and
// recorded flag as its source.
CrashCamera::CrashCamera(const CrashCamera& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ComponentT(other),
      kilnCamera(other.kilnCamera),
      focusCollider(other.focusCollider),
      localPositionOnActivation(other.localPositionOnActivation),
      fovOnActivation(other.fovOnActivation),
      currentPanVector(other.currentPanVector),
      currentZoomMagnitude(other.currentZoomMagnitude),
      restPoseRecorded(other.restPoseRecorded) {}

void CrashCamera::OnCreate() {
    ComponentT::OnCreate();
    RecordRestPose();
}

void CrashCamera::Setup(Quorvale::IInitialiser* initialiser) {
    BaseNotificationBehaviour::Setup(initialiser);
    // Needs the base setup before it, and leaves the camera off until something calls Activate.
    Deactivate();
}

void CrashCamera::OnStart() {
    // Without this a camera first switched on by its controller would set itself up again here
    // and switch straight off.
    if (!HasBus()) BaseNotificationBehaviour::OnStart();
}

// Overwrites any earlier rest pose, so it must only run while the camera really is at rest.
// Without a camera it leaves the flag unset, which lets Deactivate try again later.
void CrashCamera::RecordRestPose() {
    if (!kilnCamera) return;
    localPositionOnActivation = CameraTransform(kilnCamera)->localPosition();
    fovOnActivation = kilnCamera->fieldOfView();
    restPoseRecorded = true;
}

bool CrashCamera::TestWorldPoint(const sys::Vector3& point, float& squaredDistance) const {
    // Infinity makes a camera without a focus box lose any comparison of distances.
    squaredDistance = std::numeric_limits<float>::infinity();
    if (!focusCollider) return false;
    const engine::Transform& box = focusCollider->sceneObject().transform();
    const sys::Vector3 centre = focusCollider->center();
    // Measured before the box test, so that the caller gets the distance for a point outside the
    // box too.
    squaredDistance = (point - ToWorld(box, centre)).sqrMagnitude();
    sys::Vector3 local;
    if (!ToLocal(box, point, local)) return false;
    local = local - centre;
    // The test is made in the box's own space, so its rotation and scale need no further handling.
    // A size of (4, 2, 6) gives halves of (2, 1, 3); an offset of (1.5, -1, 0) counts as inside,
    // because the faces belong to the box.
    const sys::Vector3 half = focusCollider->size() * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

void CrashCamera::Activate() {
    // A camera that is already on keeps its rest pose and speeds. Recording again in mid-drift
    // would make the drifted pose the new rest.
    if (!sceneObject().activeSelf()) {
        RecordRestPose();
        engine::Transform* view = CameraTransform(kilnCamera);
        const sys::Quaternion rotation = view ? view->rotation() : sys::Quaternion::identity;
        const float across = sys::Random::Range(-maxPanSpeed, maxPanSpeed);
        const float upwards = sys::Random::Range(-maxPanSpeed, maxPanSpeed);
        // Builds the drift from the camera's own right and up directions, so it slides across its
        // view and never along the viewing direction.
        currentPanVector = rotation * sys::Vector3::right * across + rotation * sys::Vector3::up * upwards;
        currentZoomMagnitude = sys::Random::Range(-maxZoomSpeed, maxZoomSpeed);
    }
    sceneObject().SetActive(true);
    // The pair stays registered when the UI switches the object off, because the second
    // notification is what switches it back on.
    Listen<Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification>(
        this, [this](const Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification&) { sceneObject().SetActive(false); });
    Listen<Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification>(
        this, [this](const Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification&) { sceneObject().SetActive(true); });
}

void CrashCamera::Deactivate() {
    // A camera given after the creation step has no rest pose yet: its own pose is the rest.
    if (!restPoseRecorded) RecordRestPose();
    // Restoring the pose matters for the next Activate, which records whatever pose it finds as
    // the rest.
    if (kilnCamera) {
        CameraTransform(kilnCamera)->SetLocalPosition(localPositionOnActivation);
        kilnCamera->SetFieldOfView(fovOnActivation);
    }
    sceneObject().SetActive(false);
    // Without this, the UI clearing the screen could switch on a camera that had already been
    // deactivated.
    StopListener<Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification>(this);
    StopListener<Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification>(this);
}

void CrashCamera::Update() {
    if (!kilnCamera) return;
    const float frame = static_cast<float>(engine::Time::deltaTime());
    // Clamped so that a frame longer than a second brings the speed to zero at most and does not
    // reverse it.
    const float factor = sys::Mathf::Clamp01(frame);
    const float fov = kilnCamera->fieldOfView() + frame * currentZoomMagnitude;
    kilnCamera->SetFieldOfView(fov);
    // A soft limit: past 3 degrees from rest the zoom speed fades rather than stopping dead. With
    // a frame of 0.02 seconds a speed of 0.5 becomes 0.49, then about 0.48, so the camera still
    // goes a little beyond the limit.
    if (std::abs(fov - fovOnActivation) > maxZoomDelta) currentZoomMagnitude = sys::Mathf::Lerp(currentZoomMagnitude, 0.0f, factor);
    engine::Transform* view = CameraTransform(kilnCamera);
    const sys::Vector3 position = view->localPosition() + currentPanVector * frame;
    view->SetLocalPosition(position);
    // The same fading for the pan, measured as the straight distance from the rest position, so
    // sideways and upward drift count together.
    if ((position - localPositionOnActivation).magnitude() > maxPanDelta) {
        currentPanVector = sys::Vector3::Lerp(currentPanVector, sys::Vector3::zero, factor);
    }
}

void CrashCamera::Describe(sys::TypeBuilder<CrashCamera>& t) {
    // Only the two references are described; the rest pose and speeds are worked out while
    // running.
    t.Named("Fennmoor.CrashCamera", "game_junction");
    t.Field("kilnCamera", &CrashCamera::kilnCamera);
    t.Field("focusCollider", &CrashCamera::focusCollider);
}

}  // namespace Fennmoor
