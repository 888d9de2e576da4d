#pragma once
// One frame of a two-finger gesture, seen three ways: tilt (the fingers' midpoint moves up or
// down), zoom (their distance changes) and rotate (they turn, or slide sideways). Each record holds
// its change since the previous frame and links the other two of the same frame, so a listener
// can compare them and act on one. Positions are screen pixels, y up.
//
// The links are weak: the touch manager owns the records of the running gesture, and a record
// kept by a listener after the gesture has ended reads null links rather than keeping the others.
#include <functional>
#include <memory>

#include "engine/lang/maths.hpp"

namespace Quorvale {

class InputTiltData;
class InputZoomData;
class InputRotateData;

// The platform values the records read: the screen width (for the sideways-slide rotation) and
// the pointer position (for zoom input without two touch points). The touch manager installs the
// engine's. Until a width is installed it is 0, which means unknown: the sideways measure is then
// 0 rather than a division by zero. The pointer position defaults to the origin.
struct InputGesturePlatform {
    InputGesturePlatform() = delete;
    static void SetScreenWidthSource(std::function<float()> source);
    static void SetPointerPositionSource(std::function<sys::Vector3()> source);
    static float ScreenWidth();
    static sys::Vector3 PointerPosition();
};

class InputTiltData {
public:
    // Starts a gesture: no change yet, no links.
    InputTiltData(const sys::Vector2& t1, const sys::Vector2& t2);
    // For input without two touch points: the change is given directly.
    explicit InputTiltData(float tiltValue);

    void UpdateTilt(const sys::Vector2& t1, const sys::Vector2& t2, const std::shared_ptr<InputZoomData>& zoom,
                    const std::shared_ptr<InputRotateData>& rotate);
    void UpdateTilt(float tiltValue, const std::shared_ptr<InputZoomData>& zoom,
                    const std::shared_ptr<InputRotateData>& rotate);

    // The height of the fingers' midpoint.
    static float GetTouchTilt(const sys::Vector2& t1, const sys::Vector2& t2);

    float previousTiltValue() const { return previousTiltValue_; }
    float DeltaTilt() const { return deltaTilt_; }
    std::shared_ptr<InputZoomData> ZoomData() const { return zoomData_.lock(); }
    std::shared_ptr<InputRotateData> RotateData() const { return rotateData_.lock(); }

private:
    float previousTiltValue_ = 0.0f;
    float deltaTilt_ = 0.0f;
    std::weak_ptr<InputZoomData> zoomData_;
    std::weak_ptr<InputRotateData> rotateData_;
};

class InputZoomData {
public:
    // Starts a gesture: no change yet, no links, the lifespan sum at 0.
    InputZoomData(const sys::Vector3& t1, const sys::Vector3& t2);
    // For input without two touch points: the change is given directly.
    explicit InputZoomData(float zoomValue);

    // Spreading the fingers gives a positive change.
    void UpdateZoom(const sys::Vector3& t1, const sys::Vector3& t2, const std::shared_ptr<InputTiltData>& tilt,
                    const std::shared_ptr<InputRotateData>& rotate);
    // The centre becomes the pointer position.
    void UpdateZoom(float zoomValue, const std::shared_ptr<InputTiltData>& tilt,
                    const std::shared_ptr<InputRotateData>& rotate);

    // The fingers' distance.
    float GetTouchMagnitude(const sys::Vector3& t1, const sys::Vector3& t2) const;

    float PreviousZoomValue() const { return previousZoomValue_; }
    float DeltaZoom() const { return deltaZoom_; }
    // The sum of every change since the gesture began.
    float LifespanDeltaZoom() const { return lifespanDeltaZoom_; }
    const sys::Vector3& ZoomCentre() const { return zoomCentre_; }
    std::shared_ptr<InputTiltData> TiltData() const { return tiltData_.lock(); }
    std::shared_ptr<InputRotateData> RotateData() const { return rotateData_.lock(); }

private:
    float previousZoomValue_ = 0.0f;
    float deltaZoom_ = 0.0f;
    float lifespanDeltaZoom_ = 0.0f;
    sys::Vector3 zoomCentre_;
    std::weak_ptr<InputTiltData> tiltData_;
    std::weak_ptr<InputRotateData> rotateData_;
};

class InputRotateData {
public:
    // Starts a gesture: no change yet, no links.
    InputRotateData(const sys::Vector2& t1, const sys::Vector2& t2);
    // For input without two touch points: the change is given directly.
    explicit InputRotateData(float rotateValue);

    // The larger of the turn and the sideways slide (in degrees) wins; equal sizes give the slide.
    void UpdateRotate(const sys::Vector2& t1, const sys::Vector2& t2, const std::shared_ptr<InputTiltData>& tilt,
                      const std::shared_ptr<InputZoomData>& zoom);
    void UpdateRotate(float rotateValue, const std::shared_ptr<InputTiltData>& tilt,
                      const std::shared_ptr<InputZoomData>& zoom);

    // Pixels of sideways movement per degree: half the screen width is 90 degrees. Read from the
    // current screen width; 0 while the width is unknown.
    static float PanRotationScale();
    // The direction from the first finger to the second, in degrees.
    static float GetTouchRotate(const sys::Vector2& t1, const sys::Vector2& t2);
    // The fingers' horizontal midpoint in degrees; 0 while the screen width is unknown.
    static float GetTouchPanRotate(const sys::Vector2& t1, const sys::Vector2& t2);

    float previousRotateValue() const { return previousRotateValue_; }
    float previousPanRotateValue() const { return previousPanRotateValue_; }
    float DeltaRotate() const { return deltaRotate_; }
    std::shared_ptr<InputTiltData> TiltData() const { return tiltData_.lock(); }
    std::shared_ptr<InputZoomData> ZoomData() const { return zoomData_.lock(); }

private:
    float previousRotateValue_ = 0.0f;
    float previousPanRotateValue_ = 0.0f;
    float deltaRotate_ = 0.0f;
    std::weak_ptr<InputTiltData> tiltData_;
    std::weak_ptr<InputZoomData> zoomData_;
};

namespace gesture_detail {
template <class Touch>
bool IsActive(const Touch& touch) {
    if constexpr (requires { touch.IsActive(); }) return touch.IsActive();
    else return touch.IsActive;
}
template <class Touch>
sys::Vector2 PositionOf(const Touch& touch) {
    if constexpr (requires { touch.Position(); }) return touch.Position();
    else return touch.Position;
}
}  // namespace gesture_detail

// The touch manager's gesture step. touches: its slots in slot order, each a pointer-like record
// (null for an empty slot) with IsActive and Position. With fewer than two moving or resting
// touches the three records are dropped and the answer is false. Otherwise the first two active
// touches update the records (or start new ones) and the answer is true: the caller then raises
// the tilt, zoom and rotate notifications, in that order.
template <class Slots>
bool UpdateTiltZoomRotate(int persistentTouchesCount, const Slots& touches, std::shared_ptr<InputTiltData>& tiltData,
                          std::shared_ptr<InputZoomData>& zoomData, std::shared_ptr<InputRotateData>& rotateData) {
    auto drop = [&] {
        tiltData.reset();
        zoomData.reset();
        rotateData.reset();
        return false;
    };
    if (persistentTouchesCount < 2) return drop();

    sys::Vector2 positions[2];
    int foundCount = 0;
    for (const auto& touch : touches) {
        if (!touch || !gesture_detail::IsActive(*touch)) continue;
        positions[foundCount] = gesture_detail::PositionOf(*touch);
        if (++foundCount == 2) break;
    }
    // A count that the slots do not bear out: no gesture rather than a guess.
    if (foundCount < 2) return drop();

    const sys::Vector2& first = positions[0];
    const sys::Vector2& second = positions[1];
    if (tiltData) tiltData->UpdateTilt(first, second, zoomData, rotateData);
    else tiltData = std::make_shared<InputTiltData>(first, second);
    if (zoomData) zoomData->UpdateZoom(sys::Vector3(first), sys::Vector3(second), tiltData, rotateData);
    else zoomData = std::make_shared<InputZoomData>(sys::Vector3(first), sys::Vector3(second));
    if (rotateData) rotateData->UpdateRotate(first, second, tiltData, zoomData);
    else rotateData = std::make_shared<InputRotateData>(first, second);
    return true;
}

}  // namespace Quorvale
