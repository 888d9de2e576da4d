/*
 * Moves a rig object and answers space conversions through a camera on a child of it. OnCreate has
 * to run first: it makes that child and fills mainCamera, which the tagging, field of view and
 * conversion methods dereference without a check. Pose updates end up on the rig's own transform
 * and the child follows its parent, while the field of view goes straight to the child's camera.
 */
#include "framework/core/cameras/SphericalCameraControl.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"

namespace Quorvale::CameraManagement {

void SphericalCameraControl::OnCreate() {
    KilnBehaviour::OnCreate();
    engine::SceneObject* cameraObject = engine::SceneObject::Create(CameraObjectName);
    cameraObject->transform().SetParent(&transform(), false);
    mainCamera = cameraObject->AddComponent<engine::Camera>();
}

void SphericalCameraControl::MarkAsMain() { mainCamera->sceneObject().SetTag(engine::Camera::MainCameraTag); }

// The animator sits on the child, so what it animates there is relative to the rig and adds to the
// pose UpdateCamera gives the rig. Each call runs AddComponent again and repoints animator_, so
// call it once, after OnCreate.
void SphericalCameraControl::MarkAsAnimatable() {
    animator_ = mainCamera->sceneObject().AddComponent<engine::Animator>();
}

sys::Vector3 SphericalCameraControl::CalculatePositionOnSphere(const sys::Vector3& pivotPosition,
                                                               const Normal& lookAtDirection, float sphereRadius) {
    // Steps back from the pivot against the view direction: pivot (0, 1, 0), direction (0, 0, 1)
    // and radius 5 give (0, 1, -5). A radius of 0 gives the pivot itself.
    return pivotPosition - lookAtDirection.ToVector3() * sphereRadius;
}

void SphericalCameraControl::UpdateCamera(const sys::Vector3& pivotPosition, const Normal& lookAtDirection,
                                          float sphereRadius) {
    transform().SetRotation(sys::Quaternion::LookRotation(lookAtDirection.ToVector3(), sys::Vector3::up));
    transform().SetPosition(CalculatePositionOnSphere(pivotPosition, lookAtDirection, sphereRadius));
}

// The field of view stays as it was; the overload with an Angle sets it too.
void SphericalCameraControl::UpdateCamera(const sys::Vector3& position, const sys::Quaternion& rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

void SphericalCameraControl::UpdateCamera(const sys::Vector3& position, const sys::Quaternion& rotation,
                                          Angle fieldOfView) {
    UpdateCamera(position, rotation);
    mainCamera->SetFieldOfView(fieldOfView.ToDegrees());
}

// Reads the rig, not the child, so a local offset of the camera object doesn't show here, though
// the camera-local conversions below do include it.
sys::Vector3 SphericalCameraControl::cameraPosition() const { return transform().position(); }
sys::Quaternion SphericalCameraControl::cameraRotation() const { return transform().rotation(); }
Angle SphericalCameraControl::cameraFieldOfView() const { return Angle::FromDegrees(mainCamera->fieldOfView()); }

// Takes over pose and field of view only; the other camera's remaining settings are not copied.
void SphericalCameraControl::CopyFromCamera(const engine::Camera& otherCamera) {
    UpdateCamera(otherCamera.transform().position(), otherCamera.transform().rotation(),
                 Angle::FromDegrees(otherCamera.fieldOfView()));
}

sys::Vector3 SphericalCameraControl::WorldToViewportPoint(const sys::Vector3& worldPosition) const {
    return mainCamera->WorldToViewportPoint(worldPosition);
}
sys::Vector3 SphericalCameraControl::ViewportToWorldPoint(const sys::Vector3& viewportPosition) const {
    return mainCamera->ViewportToWorldPoint(viewportPosition);
}
sys::Vector3 SphericalCameraControl::WorldSpaceToLocalSpace(const sys::Vector3& worldSpacePosition) const {
    return mainCamera->transform().worldToLocalMatrix().MultiplyPoint3x4(worldSpacePosition);
}
sys::Vector3 SphericalCameraControl::LocalSpaceToWorldSpace(const sys::Vector3& localSpacePosition) const {
    return mainCamera->transform().localToWorldMatrix().MultiplyPoint3x4(localSpacePosition);
}
sys::Vector3 SphericalCameraControl::WorldSpaceToScreenSpace(const sys::Vector3& worldSpace) const {
    return mainCamera->WorldToScreenPoint(worldSpace);
}
sys::Vector3 SphericalCameraControl::ScreenSpaceToWorldSpace(const sys::Vector3& screenSpace) const {
    return mainCamera->ScreenToWorldPoint(screenSpace);
}
// MultiplyVector leaves out the translation, as a direction has no position. Scale still counts:
// with the rig scaled by 2, a unit direction comes out with length 0.5, not the unit length
// expected here.
Normal SphericalCameraControl::WorldSpaceToLocalSpace(const Normal& worldSpaceDirection) const {
    return Normal::FromNormalisedVector(
        mainCamera->transform().worldToLocalMatrix().MultiplyVector(worldSpaceDirection.ToVector3()));
}
Normal SphericalCameraControl::LocalSpaceToWorldSpace(const Normal& localSpaceDirection) const {
    return Normal::FromNormalisedVector(
        mainCamera->transform().localToWorldMatrix().MultiplyVector(localSpaceDirection.ToVector3()));
}
sys::Ray SphericalCameraControl::ScreenPointToRay(const sys::Vector2& screenSpace) const {
    return mainCamera->ScreenPointToRay({screenSpace.x, screenSpace.y, 0.0f});
}

void SphericalCameraControl::SetRuntimeAnimatorController(const std::string& controller) {
    animator_->SetRuntimeAnimatorController(controller);
}
void SphericalCameraControl::SetTrigger(int id) { animator_->SetTrigger(id); }
void SphericalCameraControl::SetBool(int id, bool value) { animator_->SetBool(id, value); }

}  // namespace Quorvale::CameraManagement
