#pragma once
// The record of one touch slot of the touch manager. A record belongs to a slot position, not to a
// finger: when the engine's touch list closes up after a lift, the next finger's values continue in
// the lower slot's record, which keeps its start position and its once-set flags.
#include <string>

#include "engine/core/input/input.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/types.hpp"

namespace Quorvale {

class TouchData {
public:
    // Pixels from the start position beyond which a touch counts as moved on purpose.
    static constexpr float intentionalMovementThreshold = 5.0f;

    TouchData(const engine::Touch& touch, bool isOverUi);

    // Copies this frame's values of the touch now in the slot and works out the over-UI state.
    void UpdateTouchData(const engine::Touch& touch, bool isOverUi);

    // The screen here reports no pressure: both answer false.
    bool WasPressureExceeded(float threshold) const;
    bool WasPressureReleased(float threshold) const;

    // Neither Ended nor Canceled.
    bool IsActive() const noexcept {
        return Phase != engine::TouchPhase::Ended && Phase != engine::TouchPhase::Canceled;
    }
    sys::Vector2 DeltaPositionFromTouchStart() const { return Position - startPosition; }
    // The debug text of its members.
    std::string ToString() const;

    static void Describe(sys::TypeBuilder<TouchData>& t);

    float AltitudeAngle = 0.0f;
    float AzimuthAngle = 0.0f;
    // This frame's position minus the one stored in the previous frame; zero when created.
    sys::Vector2 DeltaPosition{0.0f, 0.0f};
    float DeltaTime = 0.0f;
    int FingerId = 0;
    int PointerId = 0;
    float MaximumPossiblePressure = 0.0f;
    engine::TouchPhase Phase = engine::TouchPhase::Began;
    sys::Vector2 Position{0.0f, 0.0f};
    float Pressure = 0.0f;
    float Radius = 0.0f;
    float RadiusVariance = 0.0f;
    sys::Vector2 RawPosition{0.0f, 0.0f};
    int TapCount = 0;
    engine::TouchType TypeOfTouch = engine::TouchType::Direct;

    bool isInitialised = false;
    sys::Vector2 startPosition{0.0f, 0.0f};
    bool IsOverUi = false;
    // False for good from the first frame the touch is not over the UI.
    bool HasAlwaysBeenOverUi = false;
    bool DidBeginOverUi = false;
    bool wasOverUiLastFrame = false;
    float previousPressure = 0.0f;
    // Set for good once the touch is more than the threshold away from its start.
    bool HasBeenIntentionallyMovedDuringLifespan = false;
    // Some notification (first, over-UI or additional touch) has told listeners this touch came down.
    bool beginAnnounced = false;

private:
    void CheckForIntentionalMovement();
};

}  // namespace Quorvale
