/*
 * Fits a camera's vertical field of view to the screen in two independent ways. One component
 * evaluates a curve at the current aspect ratio, once when it starts and again when
 * UpdateCameraFieldOfView is called. The other converts a fixed horizontal angle on being enabled
 * and on each update, so it follows a change of the camera's pixel size.
 */
#include "game/junction/camera/CameraFieldOfView.hpp"

#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths.hpp"

namespace Fennmoor {

float GameCameraScreenRatioFieldOfView::ScreenRatio() {
    // Both sizes are converted before dividing, as a whole-number division would turn 1920 / 1080
    // into 1 instead of about 1.78.
    return static_cast<float>(engine::Camera::ScreenWidth()) / static_cast<float>(engine::Camera::ScreenHeight());
}

float GameCameraScreenRatioFieldOfView::CalculatedFieldOfView() const { return ratioZoomCurve.Evaluate(ScreenRatio()); }

float GameCameraScreenRatioFieldOfView::MaxFieldOfView() const {
    float highest = sys::Mathf::NegativeInfinity;
    // Only the key times are sampled, so a curve that rises higher between two keys is not
    // reflected in the result.
    for (const engine::Keyframe& key : ratioZoomCurve.keys()) highest = sys::Mathf::Max(highest, ratioZoomCurve.Evaluate(key.time));
    return highest;
}

float GameCameraScreenRatioFieldOfView::MinFieldOfView() const {
    float lowest = sys::Mathf::Infinity;
    for (const engine::Keyframe& key : ratioZoomCurve.keys()) lowest = sys::Mathf::Min(lowest, ratioZoomCurve.Evaluate(key.time));
    return lowest;
}

void GameCameraScreenRatioFieldOfView::UpdateCameraFieldOfView() {
    if (ratioZoomCurve.length() == 0) return;  // a zero field of view would show nothing
    cameraComponent->SetFieldOfView(CalculatedFieldOfView());
}

void GameCameraScreenRatioFieldOfView::Describe(sys::TypeBuilder<GameCameraScreenRatioFieldOfView>& t) {
    t.Named("Fennmoor.GameCameraScreenRatioFieldOfView", "game_junction");
    t.Field("cameraComponent", &GameCameraScreenRatioFieldOfView::cameraComponent);
    t.Field("ratioZoomCurve", &GameCameraScreenRatioFieldOfView::ratioZoomCurve);
}

float HorizontalFov::VerticalFieldOfView(float horizontal, int pixelWidth, int pixelHeight) {
    // Despite its name this is the distance to the image plane, in units where the full width
    // stands for half the view. The factor 0.017453292 turns degrees into radians. For 90 degrees
    // on 1920 x 1080 the tangent is 1 and the value 1920; the next line takes atan(1080 / 1920),
    // about 29.4 degrees, and doubles it to about 58.7.
    const float halfWidth = static_cast<float>(pixelWidth) / std::tan(horizontal * 0.5f * 0.017453292f);
    return 2.0f * std::atan(static_cast<float>(pixelHeight) / halfWidth) * 57.29578f;
}

void HorizontalFov::Refresh() {
    if (!targetCamera) return;
    targetCamera->SetFieldOfView(VerticalFieldOfView(fieldOfView, targetCamera->pixelWidth(), targetCamera->pixelHeight()));
}

void HorizontalFov::OnCreate() {
    KilnBehaviour::OnCreate();
    targetCamera = GetComponent<engine::Camera>();
    // With no camera on the object there is nothing to refresh; Refresh also tests the reference
    // itself.
    if (!targetCamera) SetEnabled(false);
}

void HorizontalFov::Describe(sys::TypeBuilder<HorizontalFov>& t) {
    t.Named("Fennmoor.HorizontalFov", "game_junction");
    t.Field("fieldOfView", &HorizontalFov::fieldOfView);
}

}  // namespace Fennmoor
