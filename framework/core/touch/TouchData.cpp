/*
 * Carries one touch record from frame to frame. The constructor runs the first UpdateTouchData and
 * then fixes the start position; each later update copies the engine's values, settles the over-UI
 * state and finally checks for deliberate movement. Several steps compare the new frame with
 * values stored by the previous one, so the order of assignments matters.
 */
#include "framework/core/touch/TouchData.hpp"

#include "framework/collections/types/TypeHelper.hpp"

namespace Quorvale {

// During this first update isInitialised is still false, which keeps the movement check from
// measuring against a start position that is not set yet. Position was still zero too, so the
// computed delta equals the whole position and is reset afterwards.
TouchData::TouchData(const engine::Touch& touch, bool isOverUi) : HasAlwaysBeenOverUi(isOverUi), DidBeginOverUi(isOverUi) {
    UpdateTouchData(touch, isOverUi);
    startPosition = Position;
    DeltaPosition = sys::Vector2(0.0f, 0.0f);
    isInitialised = true;
}

void TouchData::UpdateTouchData(const engine::Touch& touch, bool isOverUi) {
    AltitudeAngle = touch.altitudeAngle;
    AzimuthAngle = touch.azimuthAngle;
    // Must run before Position is overwritten below, or the delta would be zero.
    DeltaPosition = touch.position - Position;
    DeltaTime = touch.deltaTime;
    FingerId = touch.fingerId;
    PointerId = touch.fingerId;
    MaximumPossiblePressure = touch.maximumPossiblePressure;
    Phase = touch.phase;
    Position = touch.position;
    // Saved before the new pressure replaces it.
    previousPressure = Pressure;
    Pressure = touch.pressure;
    Radius = touch.radius;
    RadiusVariance = touch.radiusVariance;
    RawPosition = touch.rawPosition;
    TapCount = touch.tapCount;
    TypeOfTouch = touch.type;

    bool overUi;
    // IsActive() reads the Phase copied above, so it already describes this frame. When this
    // branch is taken, HasAlwaysBeenOverUi also survives a lift frame reported as off the UI.
    if (!IsActive() && wasOverUiLastFrame) {
        // The lift frame keeps the previous answer: a widget may stop answering as the finger leaves.
        overUi = true;
    } else if (!isOverUi) {
        HasAlwaysBeenOverUi = false;
        overUi = false;
    } else {
        overUi = true;
    }
    IsOverUi = overUi;
    CheckForIntentionalMovement();
    // Stored last, because the branch above needs the previous frame's answer.
    wasOverUiLastFrame = overUi;
}

void TouchData::CheckForIntentionalMovement() {
    if (!isInitialised || HasBeenIntentionallyMovedDuringLifespan) return;
    // The comparison is strict: a move of (3, 4) is exactly 5 pixels and does not count, while (3,
    // 5), about 5.83, does. Moving back later does not clear the flag.
    if (sys::Vector2::Distance(startPosition, Position) > intentionalMovementThreshold) {
        HasBeenIntentionallyMovedDuringLifespan = true;
    }
}

bool TouchData::WasPressureExceeded(float threshold) const {
    (void)threshold;
    return false;
}

bool TouchData::WasPressureReleased(float threshold) const {
    (void)threshold;
    return false;
}

std::string TouchData::ToString() const { return TypeHelper::GetDebugString(*this); }

// A member is part of this description only if it has a line here; beginAnnounced, for one, is
// not.
void TouchData::Describe(sys::TypeBuilder<TouchData>& t) {
    t.Named("Quorvale.TouchData", "Quorvale");
    t.Field("AltitudeAngle", &TouchData::AltitudeAngle);
    t.Field("AzimuthAngle", &TouchData::AzimuthAngle);
    t.Field("DeltaPosition", &TouchData::DeltaPosition);
    t.Field("DeltaTime", &TouchData::DeltaTime);
    t.Field("FingerId", &TouchData::FingerId);
    t.Field("PointerId", &TouchData::PointerId);
    t.Field("MaximumPossiblePressure", &TouchData::MaximumPossiblePressure);
    t.Field("Phase", &TouchData::Phase);
    t.Field("Position", &TouchData::Position);
    t.Field("Pressure", &TouchData::Pressure);
    t.Field("Radius", &TouchData::Radius);
    t.Field("RadiusVariance", &TouchData::RadiusVariance);
    t.Field("RawPosition", &TouchData::RawPosition);
    t.Field("TapCount", &TouchData::TapCount);
    t.Field("TypeOfTouch", &TouchData::TypeOfTouch);
    t.Field("isInitialised", &TouchData::isInitialised);
    t.Field("startPosition", &TouchData::startPosition);
    t.Field("IsOverUi", &TouchData::IsOverUi);
    t.Field("HasAlwaysBeenOverUi", &TouchData::HasAlwaysBeenOverUi);
    t.Field("DidBeginOverUi", &TouchData::DidBeginOverUi);
    t.Field("wasOverUiLastFrame", &TouchData::wasOverUiLastFrame);
    t.Field("previousPressure", &TouchData::previousPressure);
    t.Field("HasBeenIntentionallyMovedDuringLifespan", &TouchData::HasBeenIntentionallyMovedDuringLifespan);
}

}  // namespace Quorvale
