#pragma once
// Two components that fit a camera's vertical field of view to the screen: one from a curve over
// the aspect ratio, one keeping a fixed horizontal field of view.
#include "engine/core/animation/animation_curve.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Fennmoor {

class GameCameraScreenRatioFieldOfView
    : public engine::ComponentT<GameCameraScreenRatioFieldOfView, Quorvale::KilnBehaviour> {
public:
    GameCameraScreenRatioFieldOfView() = default;
    GameCameraScreenRatioFieldOfView(const GameCameraScreenRatioFieldOfView&) = default;

    // Screen width / height in pixels.
    static float ScreenRatio();
    // The curve at the current aspect ratio (0 for a curve without keys).
    float CalculatedFieldOfView() const;
    // The largest and smallest value at the curve's key times (minus and plus infinity without keys).
    float MaxFieldOfView() const;
    float MinFieldOfView() const;
    // Sets the camera's field of view to the calculated one. A curve without keys has no value to
    // give, so the camera keeps the field of view its scene set.
    void UpdateCameraFieldOfView();

    void OnStart() override { UpdateCameraFieldOfView(); }

    static void Describe(sys::TypeBuilder<GameCameraScreenRatioFieldOfView>& t);

    engine::Ref<engine::Camera> cameraComponent;
    engine::AnimationCurve ratioZoomCurve;
};

class HorizontalFov : public engine::ComponentT<HorizontalFov, Quorvale::KilnBehaviour> {
public:
    HorizontalFov() = default;
    HorizontalFov(const HorizontalFov&) = default;

    // The vertical field of view (degrees) that shows `horizontal` degrees across a screen.
    static float VerticalFieldOfView(float horizontal, int pixelWidth, int pixelHeight);
    void Refresh();

    // Takes the camera of its own object; disables itself without one.
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    static void Describe(sys::TypeBuilder<HorizontalFov>& t);

    engine::Ref<engine::Camera> targetCamera;
    float fieldOfView = 45.0f;
};

}  // namespace Fennmoor
