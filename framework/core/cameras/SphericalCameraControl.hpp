/*
 * Splits the use of a camera into four narrow interfaces, for reading and converting, for setting
 * a pose, for placing on a sphere and for animation, and implements them all in one component. A
 * caller can thus be handed just the part it needs, while the owner of the component does the
 * setup. That setup has an order: OnCreate makes the camera, and MarkAsAnimatable must follow
 * before the animation interface is used. Both references are shared by all the interfaces, so a
 * change made through one shows in the others.
 */
#pragma once
// A camera rig: the component's object is the rig, its child "main_camera" carries the camera. The
// rig sits on a sphere around a pivot looking at it, or at a given pose; points and directions
// convert between world, camera-local, viewport and screen space.
#include "engine/core/animation/animator.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "framework/collections/maths/Angle.hpp"
#include "framework/collections/maths/Normal.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

#include <string>

namespace Quorvale::CameraManagement {

using Maths::Angle;
using Maths::Normal;

// The reading side, with CopyFromCamera as the one member that changes the camera.
class ICameraProxy {
public:
    virtual ~ICameraProxy() = default;
    virtual sys::Vector3 cameraPosition() const = 0;
    virtual sys::Quaternion cameraRotation() const = 0;
    virtual Angle cameraFieldOfView() const = 0;
    virtual void CopyFromCamera(const engine::Camera& otherCamera) = 0;
    virtual sys::Vector3 WorldToViewportPoint(const sys::Vector3& worldPosition) const = 0;
    virtual sys::Vector3 ViewportToWorldPoint(const sys::Vector3& viewportPosition) const = 0;
    // The argument type picks the meaning of the overloads: a Vector3 is a point and is moved by
    // the camera's position, a Normal is a direction and is only turned. Passing a direction as a
    // Vector3 would shift it.
    virtual sys::Vector3 WorldSpaceToLocalSpace(const sys::Vector3& worldSpacePosition) const = 0;
    virtual sys::Vector3 LocalSpaceToWorldSpace(const sys::Vector3& localSpacePosition) const = 0;
    virtual sys::Vector3 WorldSpaceToScreenSpace(const sys::Vector3& worldSpace) const = 0;
    virtual sys::Vector3 ScreenSpaceToWorldSpace(const sys::Vector3& screenSpace) const = 0;
    virtual Normal WorldSpaceToLocalSpace(const Normal& worldSpaceDirection) const = 0;
    virtual Normal LocalSpaceToWorldSpace(const Normal& localSpaceDirection) const = 0;
    virtual sys::Ray ScreenPointToRay(const sys::Vector2& screenSpace) const = 0;
};

// Sets the pose outright, with no pivot; the caller works out position and rotation itself.
class ICameraControlProxy {
public:
    virtual ~ICameraControlProxy() = default;
    virtual void UpdateCamera(const sys::Vector3& position, const sys::Quaternion& rotation) = 0;
    virtual void UpdateCamera(const sys::Vector3& position, const sys::Quaternion& rotation, Angle fieldOfView) = 0;
};

// Kept apart from ICameraControlProxy though the method name is the same, so a holder of this
// interface sees only the pivot form.
class ISphericalCameraControlProxy {
public:
    virtual ~ISphericalCameraControlProxy() = default;
    virtual void UpdateCamera(const sys::Vector3& pivotPosition, const Normal& lookAtDirection, float sphereRadius) = 0;
};

class IAnimatableCameraProxy {
public:
    virtual ~IAnimatableCameraProxy() = default;
    virtual void SetRuntimeAnimatorController(const std::string& controller) = 0;
    virtual void SetTrigger(int id) = 0;
    virtual void SetBool(int id, bool value) = 0;
};

// The interfaces are virtual bases, so a class that inherits one of them by several paths still
// has a single copy. The price is that a cast from an interface back to this class needs
// dynamic_cast, as static_cast can't go down from a virtual base.
class SphericalCameraControl : public engine::ComponentT<SphericalCameraControl, KilnBehaviour>,
                               public virtual ICameraProxy,
                               public virtual ICameraControlProxy,
                               public virtual ISphericalCameraControlProxy,
                               public virtual IAnimatableCameraProxy {
public:
    static constexpr const char* CameraObjectName = "main_camera";

    // Leaves both references empty; the camera comes with OnCreate, not with construction.
    SphericalCameraControl() = default;
    // A copy makes its own camera in its creation step.
    SphericalCameraControl(const SphericalCameraControl& other) : ComponentT(other) {}

    // The framework's creation step, then the child "main_camera" with its camera.
    void OnCreate() override;

    // Needs the camera, so call it after OnCreate. The tag goes on the child object, not on the
    // rig.
    void MarkAsMain();
    void MarkAsAnimatable();

    // Null until OnCreate has run. The depth-texture methods below go through the same reference
    // without checking it.
    engine::Camera* camera() const { return mainCamera.get(); }
    // Null until MarkAsAnimatable, so it also tells whether the animation methods can be used yet.
    engine::Animator* animator() const { return animator_.get(); }
    // The camera's depth-texture mode (engine::Camera::DepthTextureMode flags).
    int depthTextureMode() const { return mainCamera->depthTextureMode(); }
    void SetDepthTextureMode(int flags) { mainCamera->SetDepthTextureMode(flags); }

    // All three overloads are declared here because a name found in several bases is ambiguous in
    // C++; declaring them in the class makes each callable on it directly.
    virtual void UpdateCamera(const sys::Vector3& pivotPosition, const Normal& lookAtDirection,
                              float sphereRadius) override;
    virtual void UpdateCamera(const sys::Vector3& position, const sys::Quaternion& rotation) override;
    virtual void UpdateCamera(const sys::Vector3& position, const sys::Quaternion& rotation, Angle fieldOfView) override;
    // pivot - direction * radius: on the sphere, looking at the pivot.
    static sys::Vector3 CalculatePositionOnSphere(const sys::Vector3& pivotPosition, const Normal& lookAtDirection,
                                                  float sphereRadius);

    virtual sys::Vector3 cameraPosition() const override;
    virtual sys::Quaternion cameraRotation() const override;
    virtual Angle cameraFieldOfView() const override;
    virtual void CopyFromCamera(const engine::Camera& otherCamera) override;
    virtual sys::Vector3 WorldToViewportPoint(const sys::Vector3& worldPosition) const override;
    virtual sys::Vector3 ViewportToWorldPoint(const sys::Vector3& viewportPosition) const override;
    virtual sys::Vector3 WorldSpaceToLocalSpace(const sys::Vector3& worldSpacePosition) const override;
    virtual sys::Vector3 LocalSpaceToWorldSpace(const sys::Vector3& localSpacePosition) const override;
    virtual sys::Vector3 WorldSpaceToScreenSpace(const sys::Vector3& worldSpace) const override;
    virtual sys::Vector3 ScreenSpaceToWorldSpace(const sys::Vector3& screenSpace) const override;
    // The results are checked for unit length (Normal::FromNormalisedVector).
    virtual Normal WorldSpaceToLocalSpace(const Normal& worldSpaceDirection) const override;
    virtual Normal LocalSpaceToWorldSpace(const Normal& localSpaceDirection) const override;
    virtual sys::Ray ScreenPointToRay(const sys::Vector2& screenSpace) const override;
    // Before MarkAsAnimatable there is no animator: these raise the null-reference error.
    virtual void SetRuntimeAnimatorController(const std::string& controller) override;
    virtual void SetTrigger(int id) override;
    virtual void SetBool(int id, bool value) override;

private:
    // Set in OnCreate to the camera on the child object; nothing here clears it afterwards.
    engine::Ref<engine::Camera> mainCamera;
    // Set in MarkAsAnimatable, on the same object as the camera.
    engine::Ref<engine::Animator> animator_;
};

}  // namespace Quorvale::CameraManagement
