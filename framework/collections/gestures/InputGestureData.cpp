#include "framework/collections/gestures/InputGestureData.hpp"

#include <cmath>
#include <utility>

namespace Quorvale {

using sys::Vector2;
using sys::Vector3;

namespace {

// Main thread only, like the touch input that reads them.
std::function<float()>& ScreenWidthSource() {
    static std::function<float()> source;
    return source;
}
std::function<Vector3()>& PointerPositionSource() {
    static std::function<Vector3()> source;
    return source;
}

constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

void InputGesturePlatform::SetScreenWidthSource(std::function<float()> source) {
    ScreenWidthSource() = std::move(source);
}
void InputGesturePlatform::SetPointerPositionSource(std::function<Vector3()> source) {
    PointerPositionSource() = std::move(source);
}
float InputGesturePlatform::ScreenWidth() {
    const auto& source = ScreenWidthSource();
    return source ? source() : 0.0f;
}
Vector3 InputGesturePlatform::PointerPosition() {
    const auto& source = PointerPositionSource();
    return source ? source() : Vector3::zero;
}

// ---- tilt ----

InputTiltData::InputTiltData(const Vector2& t1, const Vector2& t2) : previousTiltValue_(GetTouchTilt(t1, t2)) {}

InputTiltData::InputTiltData(float tiltValue) : deltaTilt_(tiltValue) {}

void InputTiltData::UpdateTilt(const Vector2& t1, const Vector2& t2, const std::shared_ptr<InputZoomData>& zoom,
                               const std::shared_ptr<InputRotateData>& rotate) {
    const float value = GetTouchTilt(t1, t2);
    deltaTilt_ = value - previousTiltValue_;
    previousTiltValue_ = value;
    zoomData_ = zoom;
    rotateData_ = rotate;
}

void InputTiltData::UpdateTilt(float tiltValue, const std::shared_ptr<InputZoomData>& zoom,
                               const std::shared_ptr<InputRotateData>& rotate) {
    deltaTilt_ = tiltValue;
    zoomData_ = zoom;
    rotateData_ = rotate;
}

float InputTiltData::GetTouchTilt(const Vector2& t1, const Vector2& t2) { return (t1.y + t2.y) * 0.5f; }

// ---- zoom ----

InputZoomData::InputZoomData(const Vector3& t1, const Vector3& t2) {
    previousZoomValue_ = GetTouchMagnitude(t1, t2);
    UpdateZoom(t1, t2, nullptr, nullptr);
}

InputZoomData::InputZoomData(float zoomValue) { UpdateZoom(zoomValue, nullptr, nullptr); }

void InputZoomData::UpdateZoom(const Vector3& t1, const Vector3& t2, const std::shared_ptr<InputTiltData>& tilt,
                               const std::shared_ptr<InputRotateData>& rotate) {
    const float magnitude = GetTouchMagnitude(t1, t2);
    zoomCentre_ = (t1 + t2) * 0.5f;
    deltaZoom_ = magnitude - previousZoomValue_;
    previousZoomValue_ = magnitude;
    tiltData_ = tilt;
    rotateData_ = rotate;
    lifespanDeltaZoom_ += deltaZoom_;
}

void InputZoomData::UpdateZoom(float zoomValue, const std::shared_ptr<InputTiltData>& tilt,
                               const std::shared_ptr<InputRotateData>& rotate) {
    deltaZoom_ = zoomValue;
    zoomCentre_ = InputGesturePlatform::PointerPosition();
    tiltData_ = tilt;
    rotateData_ = rotate;
    lifespanDeltaZoom_ += zoomValue;
}

float InputZoomData::GetTouchMagnitude(const Vector3& t1, const Vector3& t2) const { return (t2 - t1).magnitude(); }

// ---- rotate ----

InputRotateData::InputRotateData(const Vector2& t1, const Vector2& t2)
    : previousRotateValue_(GetTouchRotate(t1, t2)), previousPanRotateValue_(GetTouchPanRotate(t1, t2)) {
    UpdateRotate(t1, t2, nullptr, nullptr);
}

InputRotateData::InputRotateData(float rotateValue) : deltaRotate_(rotateValue) {}

void InputRotateData::UpdateRotate(const Vector2& t1, const Vector2& t2, const std::shared_ptr<InputTiltData>& tilt,
                                   const std::shared_ptr<InputZoomData>& zoom) {
    const float rotate = GetTouchRotate(t1, t2);
    const float pan = GetTouchPanRotate(t1, t2);
    const float twist = sys::Mathf::DeltaAngle(previousRotateValue_, rotate);
    const float slide = sys::Mathf::DeltaAngle(previousPanRotateValue_, pan);
    deltaRotate_ = std::fabs(twist) > std::fabs(slide) ? twist : slide;
    previousRotateValue_ = rotate;
    previousPanRotateValue_ = pan;
    tiltData_ = tilt;
    zoomData_ = zoom;
}

void InputRotateData::UpdateRotate(float rotateValue, const std::shared_ptr<InputTiltData>& tilt,
                                   const std::shared_ptr<InputZoomData>& zoom) {
    deltaRotate_ = rotateValue;
    tiltData_ = tilt;
    zoomData_ = zoom;
}

float InputRotateData::PanRotationScale() {
    const float width = InputGesturePlatform::ScreenWidth();
    return width > 0.0f ? width * 0.5f / 90.0f : 0.0f;
}

float InputRotateData::GetTouchRotate(const Vector2& t1, const Vector2& t2) {
    const Vector2 direction = (t2 - t1).normalized();
    return std::atan2(direction.y, direction.x) * kRadiansToDegrees;
}

float InputRotateData::GetTouchPanRotate(const Vector2& t1, const Vector2& t2) {
    const float scale = PanRotationScale();
    if (!(scale > 0.0f)) return 0.0f;
    return ((t1.x + t2.x) * 0.5f) / scale;
}

}  // namespace Quorvale
