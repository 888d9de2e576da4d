#pragma once
// The touch manager reads the engine's touches once per frame (its engine per-frame call), keeps
// one TouchData record per slot, decides which touches belong to the UI and turns the frame into
// notifications on the bus, always in the same order: lifts, touching, no touches, touch-begin
// events and additional touches, then the world side (single touch continues, multi-touch, the
// two-finger gestures) or the UI side, then taps and swipes of a single touch. It also owns the
// touchable objects and runs their hit test.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/core/input/input.hpp"
#include "engine/lang/event.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/collections/gestures/InputGestureData.hpp"
#include "framework/collections/gestures/InputSwipeData.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/touch/TouchData.hpp"

namespace engine {
class Object;
struct RaycastHit;
}

namespace Quorvale {

class TouchableObject;

using TouchDataList = Collections::Generic::List<std::shared_ptr<TouchData>>;
// The touchable objects a hit test found; the components live at least until the end of the frame.
using TouchableObjectList = Collections::Generic::List<TouchableObject*>;

class TouchManager final : public engine::ComponentT<TouchManager, Manager> {
public:
    static constexpr int maxTouches = 11;
    // The double-tap window of touchable objects, seconds.
    static constexpr float doubleTapTimeThreshold = 0.4f;

    // The hit test's result; the list exists only once something was touched.
    struct TouchedObjectsInfo {
        bool hasTouchedObject = false;
        std::shared_ptr<TouchableObjectList> TouchedObjects;
        void AddTouchedTouchableObject(TouchableObject* touchableObject);
    };

    TouchManager();
    // A copy starts without records, gesture or touchables of its own.
    TouchManager(const TouchManager& other);

    // Per touch: begin for phase Began, continues for Moved or Stationary, end for Ended or Canceled.
    sys::Event<const std::shared_ptr<TouchData>&> OnTouchBegin;
    sys::Event<const std::shared_ptr<TouchData>&> OnTouchContinues;
    sys::Event<const std::shared_ptr<TouchData>&> OnTouchEnd;

    // The scene's main camera; null when there is none.
    engine::Camera* Camera() const;

    // Whether a touch belongs to the UI: an acquired input-handling manager claims it, else the
    // UI's pointer test says it is over a widget.
    bool IsUiTouched(int pointerId) const;

    // ---- touchable objects ----
    // A scene object: the touchables on it and its descendants (inactive ones too); a component:
    // the same for its object; null: nothing.
    void RegisterAsset(engine::Object* asset);
    void DeregisterAsset(engine::Object* asset);
    void RegisterScene(const std::shared_ptr<IScene>& scene);
    // Touchables of an unloaded scene stay owned until released or disposed.
    void DeregisterScene(const std::shared_ptr<IScene>& scene);
    TouchedObjectsInfo CheckForTouchableObjectHit(const std::shared_ptr<TouchData>& touch, bool forceMatchingTouchAndLift);
    void UpdateLayerMasks();

    // Per-frame call: reads the touches, then raises the frame's notifications.
    void Update() override;

    // ---- state, for listeners and diagnostics ----
    const std::vector<std::shared_ptr<TouchData>>& touches() const noexcept { return touches_; }
    int touchesCount() const noexcept { return touchesCount_; }
    int activeTouchesCount() const noexcept { return activeTouchesCount_; }
    int persistentTouchesCount() const noexcept { return persistentTouchesCount_; }
    bool touchesAdded() const noexcept { return touchesAdded_; }
    bool touchesRemoved() const noexcept { return touchesRemoved_; }
    bool validSingleTapAndLift() const noexcept { return validSingleTapAndLift_; }
    bool validSingleUiTapAndLift() const noexcept { return validSingleUiTapAndLift_; }
    bool validSingleTapObjectAndLift() const noexcept { return validSingleTapObjectAndLift_; }
    float inactivityTime() const noexcept { return inactivityTime_; }
    float pressureThreshold() const noexcept { return pressureThreshold_; }
    const std::shared_ptr<InputSwipeData>& swipeData() const noexcept { return swipeData_; }
    const std::shared_ptr<InputTiltData>& tiltData() const noexcept { return tiltData_; }
    const std::shared_ptr<InputZoomData>& zoomData() const noexcept { return zoomData_; }
    const std::shared_ptr<InputRotateData>& rotateData() const noexcept { return rotateData_; }
    const Collections::Generic::HashSet<int>& currentLayerMasks() const noexcept { return currentLayerMasks_; }

protected:
    void OnInitialise() override;

private:
    void ReadTouches();
    TouchDataList CurrentTouchList() const;
    void UiTapStep(const TouchData& first);
    void SingleWorldTouchStep(const std::shared_ptr<TouchData>& first);
    bool BeginsLate(const TouchData& touch) const;
    void React(TouchableObject& touchable, const std::shared_ptr<TouchData>& touch, const engine::RaycastHit& hit);
    void RegisterTouchables(engine::SceneObject& root);

    std::shared_ptr<InputTiltData> tiltData_;
    std::shared_ptr<InputZoomData> zoomData_;
    std::shared_ptr<InputRotateData> rotateData_;
    bool validSingleTapAndLift_ = false;
    bool validSingleUiTapAndLift_ = false;
    bool validSingleTapObjectAndLift_ = false;
    float inactivityTime_ = 0.0f;
    Collections::Generic::HashSet<int> currentLayerMasks_;
    Collections::Generic::HashSet<int> checkLayerMasks_;
    float pressureThreshold_ = 2.0f;
    int touchesCount_ = 0;
    int activeTouchesCount_ = 0;
    int persistentTouchesCount_ = 0;
    bool touchesAdded_ = false;
    bool touchesRemoved_ = false;
    // Empty until initialisation, then maxTouches slots.
    std::vector<std::shared_ptr<TouchData>> touches_;
    std::shared_ptr<InputSwipeData> swipeData_;
};

// ---- the touch manager's notifications; each is built whole and never changed. The records in
// them are the manager's own and change in later frames; the lists are built anew every frame. ----

class NotificationFirstTouchBegun : public BaseNotification {
public:
    NotificationFirstTouchBegun(std::shared_ptr<TouchData> newTouch, bool touchedTouchableObject,
                                std::shared_ptr<TouchableObjectList> touchedObjects)
        : NewTouch(std::move(newTouch)), TouchedTouchableObject(touchedTouchableObject),
          TouchedObjects(std::move(touchedObjects)) {}
    const std::shared_ptr<TouchData> NewTouch;
    const bool TouchedTouchableObject;
    const std::shared_ptr<TouchableObjectList> TouchedObjects;  // null when none
};

class NotificationFirstTouchBegunOverUi : public BaseNotification {
public:
    explicit NotificationFirstTouchBegunOverUi(std::shared_ptr<TouchData> newTouchOverUi)
        : NewTouchOverUi(std::move(newTouchOverUi)) {}
    const std::shared_ptr<TouchData> NewTouchOverUi;
};

class NotificationAdditionalTouchBegun : public BaseNotification {
public:
    explicit NotificationAdditionalTouchBegun(TouchDataList currentTouches) : CurrentTouches(std::move(currentTouches)) {}
    const TouchDataList CurrentTouches;
};

class NotificationSingleTouchContinues : public BaseNotification {
public:
    NotificationSingleTouchContinues(std::shared_ptr<TouchData> continuedTouch, bool touchedTouchableObject,
                                     std::shared_ptr<TouchableObjectList> touchedObjects)
        : ContinuedTouch(std::move(continuedTouch)), TouchedTouchableObject(touchedTouchableObject),
          TouchedObjects(std::move(touchedObjects)) {}
    const std::shared_ptr<TouchData> ContinuedTouch;
    const bool TouchedTouchableObject;
    const std::shared_ptr<TouchableObjectList> TouchedObjects;  // null when none
};

class NotificationSingleTouchContinuesOverUi : public BaseNotification {
public:
    explicit NotificationSingleTouchContinuesOverUi(std::shared_ptr<TouchData> continuedTouch)
        : ContinuedTouch(std::move(continuedTouch)) {}
    const std::shared_ptr<TouchData> ContinuedTouch;
};

class NotificationSingleTouchAndLift : public BaseNotification {
public:
    NotificationSingleTouchAndLift(std::shared_ptr<TouchData> tapTouchData, bool touchedObjectOrUi)
        : TapTouchData(std::move(tapTouchData)), TouchedObjectOrUi(touchedObjectOrUi) {}
    const std::shared_ptr<TouchData> TapTouchData;
    // The hit test at lift found a touchable object.
    const bool TouchedObjectOrUi;
};

class NotificationSingleUiTouchAndLift : public BaseNotification {
public:
    explicit NotificationSingleUiTouchAndLift(std::shared_ptr<TouchData> tapTouchData)
        : TapTouchData(std::move(tapTouchData)) {}
    const std::shared_ptr<TouchData> TapTouchData;
};

// Never raised here: the screen reports no pressure.
class NotificationSinglePressureTouch : public BaseNotification {
public:
    enum class PressureMode { Exceeded = 0, Released = 1 };
    NotificationSinglePressureTouch(std::shared_ptr<Quorvale::TouchData> touchData, enum PressureMode pressureMode,
                                    bool touchedObjectOrUi, float threshold)
        : TouchData(std::move(touchData)), PressureMode(pressureMode), TouchedObjectOrUi(touchedObjectOrUi),
          Threshold(threshold) {}
    const std::shared_ptr<Quorvale::TouchData> TouchData;
    const enum PressureMode PressureMode;
    const bool TouchedObjectOrUi;
    const float Threshold;
};

class NotificationMultiTouchContinues : public BaseNotification {
public:
    explicit NotificationMultiTouchContinues(TouchDataList touches) : Touches(std::move(touches)) {}
    const TouchDataList Touches;
};

class NotificationTouchedLifted : public BaseNotification {
public:
    explicit NotificationTouchedLifted(TouchDataList remainingTouches) : RemainingTouches(std::move(remainingTouches)) {}
    // Every touch of the frame, the lifted ones included.
    const TouchDataList RemainingTouches;
};

class NotificationNoTouches : public BaseNotification {
public:
    explicit NotificationNoTouches(float inactivityTimeInSeconds) : InactivityTimeInSeconds(inactivityTimeInSeconds) {}
    const float InactivityTimeInSeconds;
};

class NotificationIsTouchingScreen : public BaseNotification {};

class NotificationInputSwipe : public BaseNotification {
public:
    explicit NotificationInputSwipe(std::shared_ptr<InputSwipeData> swipeData) : SwipeData(std::move(swipeData)) {}
    const std::shared_ptr<InputSwipeData> SwipeData;
};

class NotificationInputZoom : public BaseNotification {
public:
    explicit NotificationInputZoom(std::shared_ptr<InputZoomData> zoomData) : ZoomData(std::move(zoomData)) {}
    const std::shared_ptr<InputZoomData> ZoomData;
};

class NotificationInputRotate : public BaseNotification {
public:
    explicit NotificationInputRotate(std::shared_ptr<InputRotateData> rotateData) : RotateData(std::move(rotateData)) {}
    const std::shared_ptr<InputRotateData> RotateData;
};

class NotificationInputTilt : public BaseNotification {
public:
    explicit NotificationInputTilt(std::shared_ptr<InputTiltData> tiltData) : TiltData(std::move(tiltData)) {}
    const std::shared_ptr<InputTiltData> TiltData;
};

}  // namespace Quorvale
