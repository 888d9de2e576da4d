#pragma once
// Small components developers put into test and demo scenes: a keyboard-and-mouse fly camera, a
// touch camera, a screenshot key, a particle-emission test and two that do nothing of their own.
// Each works from the engine's per-frame calls and its keyboard, mouse and touch input.
#include <string>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Fennmoor {

class FlyCamera final : public engine::ComponentT<FlyCamera> {
public:
    float moveSpeed = 2.0f;
    float lookSpeed = 2.0f;
    bool mouselook = true;
    bool addToMainCam = false;
    float rotationX = 0.0f;
    float rotationY = 0.0f;

    FlyCamera() = default;
    FlyCamera(const FlyCamera&) = default;
    void Update() override;
    static void Describe(sys::TypeBuilder<FlyCamera>& t);
};

class TouchCamera final : public engine::ComponentT<TouchCamera> {
public:
    float minimumMovementScale = 0.1f;
    float maximumMovementScale = 0.2f;
    float tiltScale = 1.0f;
    float zoomScale = 1.0f;
    float inputSmoothing = 0.005f;
    float motionSmoothing = 0.01f;
    float minTilt = 30.0f;
    float maxTilt = 90.0f;
    float minZoom = 10.0f;
    float maxZoom = 75.0f;
    engine::Ref<engine::Transform> tiltTransform;
    engine::Ref<engine::Transform> zoomTransform;
    sys::Vector3 motion;
    sys::Vector3 inputMotion;
    bool hasPreviousDoubleTouch = false;
    float previousTouchDistance = 0.0f;
    sys::Vector2 previousTouchCentre;

    TouchCamera() = default;
    TouchCamera(const TouchCamera&) = default;
    void OnCreate() override;
    void Update() override;
    // The camera distance: -z of the zoom transform's local position.
    float Distance() const;
    static void Describe(sys::TypeBuilder<TouchCamera>& t);

private:
    void TwoTouches(const sys::Vector2& first, const sys::Vector2& second);
};

// Releasing Space writes "supersizescreenshot.png" in the data folder, screen size times the
// factor, over the last one.
class SuperSizeScreenShot final : public engine::ComponentT<SuperSizeScreenShot> {
public:
    int screenshotSuperSizer = 1;
    static constexpr const char* kFileName = "supersizescreenshot.png";

    SuperSizeScreenShot() = default;
    SuperSizeScreenShot(const SuperSizeScreenShot&) = default;
    // While enabled it asks the front end to hand over the frames it draws.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    static void Describe(sys::TypeBuilder<SuperSizeScreenShot>& t);
};

class ParticleTestTobrin final : public engine::ComponentT<ParticleTestTobrin> {
public:
    float rate = 0.0f;

    ParticleTestTobrin() = default;
    ParticleTestTobrin(const ParticleTestTobrin&) = default;
    void OnStart() override;
    void Update() override;

    void DisableEmissioOnAllParticleSystems(bool enabled);
    void SetEmissioOnAllParticleSystems();
    void PauseAllParticleSystems();
    void PlayAllParticleSystems();
    static void Describe(sys::TypeBuilder<ParticleTestTobrin>& t);
};

class TrackMouseMovement final : public engine::ComponentT<TrackMouseMovement> {
public:
    TrackMouseMovement() = default;
    TrackMouseMovement(const TrackMouseMovement&) = default;
    static void Describe(sys::TypeBuilder<TrackMouseMovement>& t);
};

class AddSceneToBuild final : public engine::ComponentT<AddSceneToBuild, Quorvale::KilnBehaviour> {
public:
    AddSceneToBuild() = default;
    AddSceneToBuild(const AddSceneToBuild& other) : ComponentT(other) {}
    static void Describe(sys::TypeBuilder<AddSceneToBuild>& t);
};

}  // namespace Fennmoor
