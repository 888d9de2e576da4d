/*
 * Gives each debug component its behaviour, with its state held in its own public fields. The fly
 * camera and the touch camera turn input into angles or motion on each Update and write the result
 * to their transforms, so nothing moves between frames. The touch camera also carries smoothed
 * motion and the last two-finger reading from one frame to the next. The screenshot and particle
 * components act on single key events, and the Describe methods register type names and chosen
 * fields.
 */
#include "game/devtools/DebugCameras.hpp"

#include <cmath>

#include "engine/core/animation/particles.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/services/screen_capture.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"
#include "engine/render/screenshot.hpp"
#include "game/devtools/DevToolsSetup.hpp"

namespace Fennmoor {

// ---- FlyCamera ----

void FlyCamera::Update() {
    // R switches mouse look off and on. While it is off the angles keep their last values, and the
    // movement axes still work.
    if (engine::Input::GetKeyUp(engine::KeyCode::R)) mouselook = !mouselook;
    if (mouselook) {
        rotationX += engine::Input::GetAxis("Mouse X") * lookSpeed;
        // Clamping to 90 degrees either way stops the view from tipping over backwards; the turn
        // in rotationX has no such limit.
        rotationY = sys::Mathf::Clamp(rotationY + engine::Input::GetAxis("Mouse Y") * lookSpeed, -90.0f, 90.0f);
    }
    engine::Transform& t = transform();
    // Turning about up on the left of the product and pitching on the right keeps the horizon
    // level. Both angles start at zero, so the first Update replaces whatever rotation the object
    // was placed with.
    t.SetLocalRotation(sys::Quaternion::AngleAxis(rotationX, sys::Vector3::up) *
                       sys::Quaternion::AngleAxis(rotationY, sys::Vector3::left));
    // Rotation is set before this, so movement follows the new view direction. The next line reads
    // the position again, which lets forward and sideways movement add up in one frame.
    t.SetPosition(t.position() + t.rotation() * sys::Vector3::forward * (moveSpeed * engine::Input::GetAxis("Vertical")));
    t.SetPosition(t.position() + t.rotation() * sys::Vector3::right * (moveSpeed * engine::Input::GetAxis("Horizontal")));
    if (addToMainCam) {
        // There may be no main camera, in which case only this object moves.
        if (engine::Camera* main = engine::Camera::main()) {
            main->transform().SetPosition(t.position());
            main->transform().SetLocalRotation(t.localRotation());
        }
    }
}

// Registers the settings only. The accumulated angles are left out and begin at their zero
// defaults.
void FlyCamera::Describe(sys::TypeBuilder<FlyCamera>& t) {
    t.Named("FlyCamera", "game_devtools");
    t.Field("moveSpeed", &FlyCamera::moveSpeed);
    t.Field("lookSpeed", &FlyCamera::lookSpeed);
    t.Field("mouselook", &FlyCamera::mouselook);
    t.Field("addToMainCam", &FlyCamera::addToMainCam);
}

// ---- TouchCamera ----

void TouchCamera::OnCreate() { DevTools::AskForFantasticQuality(true); }

// Without a zoom transform this gives 0.
float TouchCamera::Distance() const { return zoomTransform ? -zoomTransform->localPosition().z : 0.0f; }

// Chooses between tilt and zoom from the change since the last two-finger frame. Tilt needs the
// midpoint to move more vertically than sideways, and by more than the fingers spread: a midpoint
// change of (2, 10) with 4 of spread tilts, while 12 of spread zooms.
void TouchCamera::TwoTouches(const sys::Vector2& first, const sys::Vector2& second) {
    // Clearing both vectors keeps an earlier one-finger pan from sliding on during the gesture.
    inputMotion = sys::Vector3::zero;
    motion = sys::Vector3::zero;
    const sys::Vector2 between = second - first;
    const sys::Vector2 centre = first + between * 0.5f;
    const float distance = between.magnitude();
    // The first frame of a pair only records its midpoint and distance, as there is nothing to
    // compare with yet; otherwise the camera would jump.
    if (hasPreviousDoubleTouch) {
        const sys::Vector2 d = centre - previousTouchCentre;
        const float g = distance - previousTouchDistance;
        if (std::abs(d.y) > std::abs(d.x) && std::abs(d.y) > g) {
            if (tiltTransform) {
                // With tiltScale 1, a pitch of 60 and an upward move of 10 give 50, held between
                // minTilt and maxTilt.
                float pitch = sys::Mathf::Clamp(DevTools::PitchOf(*tiltTransform) - d.y * tiltScale, minTilt, maxTilt);
                tiltTransform->SetLocalRotation(sys::Quaternion::Euler(pitch, 0.0f, 0.0f));
            }
        } else if (zoomTransform) {
            const float z = zoomTransform->localPosition().z;
            // z is negative, so the sum is negated to get a distance. From z -50, 5 of spread at
            // zoomScale 1 gives 45, stored as -45: spreading moves the camera closer.
            const float next = sys::Mathf::Clamp(-(z + g * zoomScale), minZoom, maxZoom);
            zoomTransform->SetLocalPosition({0.0f, 0.0f, -next});
        }
    }
    previousTouchCentre = centre;
    previousTouchDistance = distance;
    hasPreviousDoubleTouch = true;
}

void TouchCamera::Update() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    const int touches = engine::Input::TouchCount();
    if (touches == 1) {
        const sys::Vector2 delta = engine::Input::GetTouch(0).deltaPosition;
        // The signs are reversed so the view moves against the finger, as if the ground were being
        // dragged.
        const sys::Vector3 target{-delta.x, 0.0f, -delta.y};
        inputMotion = sys::Vector3::LerpUnclamped(inputMotion, target, DevTools::Approach(inputSmoothing, dt));
        // Pans faster from further out. At distance 42.5, halfway between 10 and 75, the scale is
        // 0.15, halfway between 0.1 and 0.2.
        const float along = sys::Mathf::InverseLerp(minZoom, maxZoom, Distance());
        motion = inputMotion * sys::Mathf::Lerp(minimumMovementScale, maximumMovementScale, along);
        hasPreviousDoubleTouch = false;
    } else if (touches == 2) {
        TwoTouches(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
    } else {
        // Only inputMotion is cleared here; motion is kept, so the camera glides on after the
        // finger lifts and fades through the blend below.
        hasPreviousDoubleTouch = false;
        inputMotion = sys::Vector3::zero;
    }
    motion = sys::Vector3::LerpUnclamped(motion, sys::Vector3::zero, DevTools::Approach(motionSmoothing, dt));
    // The limit is on the squared length, so steps shorter than about 0.03 units are dropped.
    if (motion.sqrMagnitude() > 0.001f) {
        engine::Transform& t = transform();
        t.SetLocalPosition(t.localPosition() + t.localRotation() * motion);
    }
}

void TouchCamera::Describe(sys::TypeBuilder<TouchCamera>& t) {
    t.Named("TouchCamera", "game_devtools");
    t.Field("minimumMovementScale", &TouchCamera::minimumMovementScale);
    t.Field("maximumMovementScale", &TouchCamera::maximumMovementScale);
    t.Field("tiltScale", &TouchCamera::tiltScale);
    t.Field("zoomScale", &TouchCamera::zoomScale);
    t.Field("inputSmoothing", &TouchCamera::inputSmoothing);
    t.Field("motionSmoothing", &TouchCamera::motionSmoothing);
    t.Field("minTilt", &TouchCamera::minTilt);
    t.Field("maxTilt", &TouchCamera::maxTilt);
    t.Field("minZoom", &TouchCamera::minZoom);
    t.Field("maxZoom", &TouchCamera::maxZoom);
    t.Field("tiltTransform", &TouchCamera::tiltTransform);
    t.Field("zoomTransform", &TouchCamera::zoomTransform);
}

// ---- SuperSizeScreenShot ----

void SuperSizeScreenShot::OnEnable() { engine::ScreenCapture::AddRequest(); }

// Gives back the request made in OnEnable; the two calls must stay paired.
void SuperSizeScreenShot::OnDisable() { engine::ScreenCapture::RemoveRequest(); }

// Acts once, on the frame Space goes down. A standard exception from the capture is logged and
// goes no further.
void SuperSizeScreenShot::LateUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    const auto file = engine::Application::PersistentDataPath() / kFileName;
    try {
        engine::render::CaptureScreenshot(file, screenshotSuperSizer);
    } catch (const std::exception& e) {
        engine::Logger::Log(engine::LogType::Error, "SuperSizeScreenShot", e.what());
    }
}

void SuperSizeScreenShot::Describe(sys::TypeBuilder<SuperSizeScreenShot>& t) {
    t.Named("SuperSizeScreenShot", "game_devtools");
    t.Field("screenshotSuperSizer", &SuperSizeScreenShot::screenshotSuperSizer);
}

// ---- ParticleTestTobrin ----

void ParticleTestTobrin::OnStart() { rate = 100.0f; }

void ParticleTestTobrin::Update() {
    using engine::Input;
    using engine::KeyCode;
    // One chain, so at most one key acts in a frame, with A ahead of P, S and W.
    if (Input::GetKeyUp(KeyCode::A)) {
        DisableEmissioOnAllParticleSystems(false);
    } else if (Input::GetKeyUp(KeyCode::P)) {
        DisableEmissioOnAllParticleSystems(true);
    } else if (Input::GetKeyUp(KeyCode::S)) {
        // The rate falls in steps of one and S does nothing at zero. The starting 100 reaches the
        // systems only through S or W, so a first press of S gives them all 99.
        if (rate > 0.0f) {
            rate -= 1.0f;
            SetEmissioOnAllParticleSystems();
        }
    } else if (Input::GetKeyUp(KeyCode::W)) {
        rate += 1.0f;
        SetEmissioOnAllParticleSystems();
    }
}

// The argument is the new emission state: false turns emission off, true turns it on.
void ParticleTestTobrin::DisableEmissioOnAllParticleSystems(bool enabled) {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(true)) system->SetEmissionEnabled(enabled);
}

void ParticleTestTobrin::SetEmissioOnAllParticleSystems() {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(true)) system->SetEmissionRateOverTime(rate);
}

// Calls Stop on each system, not a pause.
void ParticleTestTobrin::PauseAllParticleSystems() {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop(false);
}

void ParticleTestTobrin::PlayAllParticleSystems() {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(true)) system->Play(false);
}

// rate is not registered; OnStart sets it anyway.
void ParticleTestTobrin::Describe(sys::TypeBuilder<ParticleTestTobrin>& t) { t.Named("ParticleTestTobrin", "game_devtools"); }

void TrackMouseMovement::Describe(sys::TypeBuilder<TrackMouseMovement>& t) { t.Named("TrackMouseMovement", "game_devtools"); }

void AddSceneToBuild::Describe(sys::TypeBuilder<AddSceneToBuild>& t) { t.Named("AddSceneToBuild", "game_devtools"); }

}  // namespace Fennmoor
