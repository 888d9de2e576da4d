/*
 * Moves a rig of three transforms: one for position and turn, one for tilt and one for distance
 * along its own z axis. Touch notifications start, continue and end a drag, which moves the rig at
 * once and leaves behind a velocity; Step, called from Update, spends that velocity once dragging
 * is false. Gesture notifications go through ChooseOperation, so that competing gestures do not
 * all act. The turn limit is applied in Step, whereas tilt and zoom are clamped as they are set.
 */
#include "game/devtools/DemoMapCamera.hpp"

#include <cmath>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"
#include "engine/physics/physics.hpp"
#include "framework/collections/gestures/InputGestureData.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/devtools/DevToolsSetup.hpp"

namespace Fennmoor {

// Casts a ray through the pixel against the layers in planeLayerMask. On a miss, or with no
// camera, point is left untouched.
bool DemoMapCamera::GroundHit(const sys::Vector2& screenPosition, sys::Vector3& point) const {
    if (!mapCamera) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(mapCamera->ScreenPointToRay(sys::Vector3(screenPosition.x, screenPosition.y, 0.0f)), hit,
                                  sys::Mathf::Infinity, planeLayerMask))
        return false;
    point = hit.point;
    return true;
}

// Velocity is cleared even when the touch misses the ground, so any touch stops a coasting rig. A
// miss leaves dragging false, and later moves of that touch are ignored.
void DemoMapCamera::BeginDrag(const sys::Vector2& screenPosition) {
    dragging = GroundHit(screenPosition, firstTouchHit);
    velocity = sys::Vector3::zero;
    minimumVelocityTimer = 0.0f;
}

void DemoMapCamera::ContinueDrag(const sys::Vector2& screenPosition, float deltaTime) {
    if (!dragging || !rotationTransform) return;
    sys::Vector3 current;
    // A miss in mid-drag skips this frame only; the drag goes on once the finger is over ground
    // again.
    if (!GroundHit(screenPosition, current)) return;
    // firstTouchHit stays fixed for the whole drag. If it lies at x 10 and the finger is now over
    // x 7, the rig moves by 3 and the same pixel shows x 10 again. The world offset is added to a
    // local position, which relies on a parent without rotation or scale.
    const sys::Vector3 delta = firstTouchHit - current;
    rotationTransform->SetLocalPosition(rotationTransform->localPosition() + delta);
    // The rig has already moved; this only avoids dividing by zero when no time has passed.
    if (deltaTime <= 0.0f) return;
    const sys::Vector3 sample = delta / deltaTime;
    if (!smoothInputVelocity) {
        velocity = sample;
        return;
    }
    // Notices a finger that has come to rest, so that lifting it does not throw the rig. With the
    // defaults and frames of 0.03 s, the fourth slow sample in a row brings the timer to 0.12,
    // past 0.1, and velocity becomes zero. One sample of 100 units per second or more restarts the
    // count.
    if (sample.sqrMagnitude() < velocitySmoothingMinimum * velocitySmoothingMinimum) minimumVelocityTimer += deltaTime;
    else minimumVelocityTimer = 0.0f;
    if (minimumVelocityTimer >= velocitySmoothingTimeout) velocity = sys::Vector3::zero;
    else velocity = sys::Vector3::LerpUnclamped(velocity, sample, DevTools::Approach(velocitySmoothing, deltaTime));
}

void DemoMapCamera::OnInitialise(DemoManager* ownerManager) {
    ManagedBehaviour::OnInitialise(ownerManager);
    using namespace Quorvale;
    Listen<NotificationFirstTouchBegun>(this, [this](const NotificationFirstTouchBegun& n) {
        if (n.NewTouch) BeginDrag(n.NewTouch->Position);
    });
    Listen<NotificationSingleTouchContinues>(this, [this](const NotificationSingleTouchContinues& n) {
        if (n.ContinuedTouch) ContinueDrag(n.ContinuedTouch->Position, static_cast<float>(engine::Time::deltaTime()));
    });
    // Either notification ends the drag. EndDrag only clears the flag, so receiving both does no
    // harm, and velocity survives for Step to use.
    Listen<NotificationTouchedLifted>(this, [this](const NotificationTouchedLifted&) { EndDrag(); });
    Listen<NotificationNoTouches>(this, [this](const NotificationNoTouches&) { EndDrag(); });
    Listen<NotificationInputTilt>(this, [this](const NotificationInputTilt& n) { OnTilt(n.TiltData); });
    Listen<NotificationInputZoom>(this, [this](const NotificationInputZoom& n) { OnZoom(n.ZoomData); });
    Listen<NotificationInputRotate>(this, [this](const NotificationInputRotate& n) { OnRotate(n.RotateData); });
}

// Step takes its time as an argument and reads no clock itself.
void DemoMapCamera::Update() { Step(static_cast<float>(engine::Time::deltaTime())); }

void DemoMapCamera::Step(float deltaTime) {
    if (!rotationTransform) return;
    engine::Transform& rig = *rotationTransform;
    // Coasting and the pull towards the limits wait for the drag to end, so a finger can hold the
    // rig outside movementLimit.
    if (!dragging) {
        if (inertiaMode == InertiaMode::Damping) {
            velocity = sys::Vector3::LerpUnclamped(velocity, sys::Vector3::zero, DevTools::Approach(inertiaSmoothing, deltaTime));
            // Below a squared speed of 0.001 the velocity is set to zero, since blending alone
            // would leave an ever smaller remainder.
            if (velocity.sqrMagnitude() > 0.001f) rig.SetLocalPosition(rig.localPosition() + velocity * deltaTime);
            else velocity = sys::Vector3::zero;
        } else {
            const float speed = velocity.magnitude();
            // At speed 50 with deceleration 100 and a step of 0.1 s, the speed drops by 10 to 40
            // and the rig moves 4. At 10 or less it stops instead of reversing, and a speed of
            // zero never reaches the division.
            if (speed > deceleration * deltaTime) {
                velocity = velocity * ((speed - deceleration * deltaTime) / speed);
                rig.SetLocalPosition(rig.localPosition() + velocity * deltaTime);
            } else {
                velocity = sys::Vector3::zero;
            }
        }
        sys::Vector3 p = rig.localPosition();
        // movementLimit.y bounds z, as the rig moves on the ground plane.
        if (std::abs(p.x) > movementLimit.x || std::abs(p.z) > movementLimit.y) {
            const float f = DevTools::Approach(limitSmoothing, deltaTime);
            // Eases a coordinate back by its size and then restores its sign: -170 with limit 150
            // and f 0.5 becomes -160. A coordinate within its limit is returned unchanged.
            auto pull = [f](float value, float limit) {
                if (std::abs(value) <= limit) return value;
                return std::copysign(sys::Mathf::Lerp(std::abs(value), limit, f), value);
            };
            rig.SetLocalPosition({pull(p.x, movementLimit.x), 0.0f, pull(p.z, movementLimit.y)});
            // Without this, leftover speed would keep pushing against the pull. Damping mode has
            // already blended its velocity above.
            if (inertiaMode == InertiaMode::Deceleration)
                velocity = sys::Vector3::LerpUnclamped(velocity, sys::Vector3::zero, f);
        }
    }
    // Brings the angle into 0 to 360, then keeps it within rotateLimit on either side of zero.
    // With a limit of 45, 100 becomes 45, 300 becomes 315 and 350 stays. This runs during a drag
    // too.
    float yaw = std::fmod(rig.localRotation().eulerAngles().y, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    if (yaw > 180.0f && yaw < 360.0f - rotateLimit) yaw = 360.0f - rotateLimit;
    else if (yaw <= 180.0f && yaw > rotateLimit) yaw = rotateLimit;
    rig.SetLocalRotation(sys::Quaternion::Euler(0.0f, yaw, 0.0f));
}

// Compares the weighted sizes of the changes, ignoring direction. A tie between zoom and tilt goes
// to tilt, and rotate wins a tie with either: zoom 8, tilt 5 and rotate 8 give Rotate. A gesture
// on its own wins even with no change.
DemoMapCamera::Operation DemoMapCamera::ChooseOperation(const Quorvale::InputTiltData* tilt,
                                                        const Quorvale::InputZoomData* zoom,
                                                        const Quorvale::InputRotateData* rotate,
                                                        float panRotationScale) const {
    Operation winner = Operation::None;
    float winnerTerm = 0.0f;
    if (zoom && tilt) {
        const float z = std::abs(zoom->DeltaZoom() * zoomWeight);
        const float t = std::abs(tilt->DeltaTilt() * tiltWeight);
        winner = z > t ? Operation::Zoom : Operation::Tilt;
        winnerTerm = z > t ? z : t;
    } else if (zoom) {
        winner = Operation::Zoom;
        winnerTerm = std::abs(zoom->DeltaZoom() * zoomWeight);
    } else if (tilt) {
        winner = Operation::Tilt;
        winnerTerm = std::abs(tilt->DeltaTilt() * tiltWeight);
    }
    if (rotate) {
        const float r = std::abs(rotate->DeltaRotate() * rotateWeight * panRotationScale);
        if (winner == Operation::None || !(winnerTerm > r)) winner = Operation::Rotate;
    }
    return winner;
}

// The tilt record brings the zoom and rotate records it competes with; either may be null.
void DemoMapCamera::OnTilt(const std::shared_ptr<Quorvale::InputTiltData>& tilt) {
    if (!tilt) return;
    if (ChooseOperation(tilt.get(), tilt->ZoomData().get(), tilt->RotateData().get(),
                        Quorvale::InputRotateData::PanRotationScale()) == Operation::Tilt)
        Tilt(tilt->DeltaTilt());
}

// Zoom must be strictly larger than tilt to act here.
void DemoMapCamera::OnZoom(const std::shared_ptr<Quorvale::InputZoomData>& zoom) {
    if (!zoom) return;
    if (ChooseOperation(zoom->TiltData().get(), zoom.get(), zoom->RotateData().get(),
                        Quorvale::InputRotateData::PanRotationScale()) == Operation::Zoom)
        Zoom(zoom->DeltaZoom());
}

// Rotate acts here even when it only equals the larger of the other two.
void DemoMapCamera::OnRotate(const std::shared_ptr<Quorvale::InputRotateData>& rotate) {
    if (!rotate) return;
    if (ChooseOperation(rotate->TiltData().get(), rotate->ZoomData().get(), rotate.get(),
                        Quorvale::InputRotateData::PanRotationScale()) == Operation::Rotate)
        Rotate(rotate->DeltaRotate());
}

// A positive change lowers the pitch: from 60, a change of 50 at speed 0.2 gives 50, kept within
// tiltLimit.
void DemoMapCamera::Tilt(float change) {
    if (!tiltTransform) return;
    const float pitch = sys::Mathf::Clamp(DevTools::PitchOf(*tiltTransform) - tiltSpeed * change, tiltLimit.x, tiltLimit.y);
    tiltTransform->SetLocalRotation(sys::Quaternion::Euler(pitch, 0.0f, 0.0f));
}

void DemoMapCamera::Zoom(float change) {
    if (!zoomTransform) return;
    const float distance =
        sys::Mathf::Clamp(-zoomTransform->localPosition().z - zoomSpeed * change, zoomLimit.x, zoomLimit.y);
    zoomTransform->SetLocalPosition({0.0f, 0.0f, -distance});
}

// Does not clamp; a turn from 40 to 50 stands until the next Step brings it back to 45.
void DemoMapCamera::Rotate(float change) {
    if (!rotationTransform) return;
    const float yaw = rotationTransform->localRotation().eulerAngles().y + rotateSpeed * change;
    rotationTransform->SetLocalRotation(sys::Quaternion::Euler(0.0f, yaw, 0.0f));
}

// The movement, zoom and tilt limits, the gesture weights and the velocitySmoothing values are not
// registered, so they keep their header defaults unless code sets them.
void DemoMapCamera::Describe(sys::TypeBuilder<DemoMapCamera>& t) {
    t.Named("DemoMapCamera", "game_devtools");
    t.Field("rotationTransform", &DemoMapCamera::rotationTransform);
    t.Field("tiltTransform", &DemoMapCamera::tiltTransform);
    t.Field("zoomTransform", &DemoMapCamera::zoomTransform);
    t.Field("mapCamera", &DemoMapCamera::mapCamera);
    t.Field("planeLayerMask", &DemoMapCamera::planeLayerMask);
    t.Field("inertiaMode", &DemoMapCamera::inertiaMode);
    t.Field("deceleration", &DemoMapCamera::deceleration);
    t.Field("inertiaSmoothing", &DemoMapCamera::inertiaSmoothing);
    t.Field("limitSmoothing", &DemoMapCamera::limitSmoothing);
    t.Field("smoothInputVelocity", &DemoMapCamera::smoothInputVelocity);
    t.Field("zoomSpeed", &DemoMapCamera::zoomSpeed);
    t.Field("tiltSpeed", &DemoMapCamera::tiltSpeed);
    t.Field("rotateLimit", &DemoMapCamera::rotateLimit);
    t.Field("rotateSpeed", &DemoMapCamera::rotateSpeed);
}

}  // namespace Fennmoor
