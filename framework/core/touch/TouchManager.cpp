/*
 * Polls the engine's touches once per frame, folds them into records that last from frame to
 * frame, and turns those into notifications, per-touch events and reactions of touchable objects.
 * Update calls ReadTouches first, because the slots and counters it leaves behind steer the later
 * steps. The first record then decides whether the frame belongs to the UI or to the world. Tap
 * flags live across frames: a touch-down arms them, and a second finger withdraws them before a
 * lift can count as a tap. Hit tests cast one ray per distinct layer mask of the managed
 * touchables.
 */
#include "framework/core/touch/TouchManager.hpp"

#include <algorithm>

#include "engine/core/services/application.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/physics.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/touch/IInputHandlerManager.hpp"
#include "framework/core/touch/NotificationTouchableObjectTouched.hpp"
#include "framework/core/touch/TouchableObject.hpp"

namespace Quorvale {

using engine::TouchPhase;

void TouchManager::TouchedObjectsInfo::AddTouchedTouchableObject(TouchableObject* touchableObject) {
    if (!TouchedObjects) TouchedObjects = std::make_shared<TouchableObjectList>();
    TouchedObjects->Add(touchableObject);
}

TouchManager::TouchManager() : swipeData_(std::make_shared<InputSwipeData>()) {}

// Of this class's own fields only the pressure threshold is copied. A shared swipe record would
// let both managers write positions into one gesture. The slots stay empty, so Update returns at
// once until the copy is initialised.
TouchManager::TouchManager(const TouchManager& other)
    : NotificationManagement::INotificationListener(), ComponentT(other),
      pressureThreshold_(other.pressureThreshold_), swipeData_(std::make_shared<InputSwipeData>()) {}

engine::Camera* TouchManager::Camera() const { return engine::Camera::main(); }

void TouchManager::OnInitialise() {
    Manager::OnInitialise();
    currentLayerMasks_.Clear();
    checkLayerMasks_.Clear();
    touches_.assign(maxTouches, nullptr);
    Listen<NotificationAssetSceneLoaded>(
        this, [this](const NotificationAssetSceneLoaded& notification) { RegisterScene(notification.loadedScene); });
    Listen<NotificationAssetSceneUnloaded>(
        this, [this](const NotificationAssetSceneUnloaded& notification) { DeregisterScene(notification.UnloadedScene); });
    // The gesture records read the screen and the pointer through these.
    InputGesturePlatform::SetScreenWidthSource([] { return static_cast<float>(engine::Device::ScreenWidth()); });
    InputGesturePlatform::SetPointerPositionSource([] { return engine::Input::MousePosition(); });
}

bool TouchManager::IsUiTouched(int pointerId) const {
    if (Quorvale::Initialiser* initialiser = Initialiser()) {
        for (IInputHandlerManager* handler : initialiser->GetManagerImplementerList<IInputHandlerManager>()) {
            if (handler->IsHandlingInput(pointerId)) return true;
        }
    }
    return engine::PointerOverUi::IsPointerOverUi(pointerId);
}

// ---- the frame ----

void TouchManager::ReadTouches() {
    touchesCount_ = std::min(engine::Input::TouchCount(), maxTouches);
    // Last frame's records: a finger that came down last frame keeps the record it began with
    // when the engine's list closes up and moves it into a lower slot.
    const std::vector<std::shared_ptr<TouchData>> previous = touches_;
    // Searches previous rather than the slots, since the loop below runs downwards and may already
    // have emptied or replaced the slot that held the finger.
    const auto newFingersRecord = [&previous](int fingerId) -> std::shared_ptr<TouchData> {
        for (const auto& record : previous) {
            if (record && record->FingerId == fingerId && record->Phase == TouchPhase::Began) return record;
        }
        return nullptr;
    };
    for (int k = maxTouches - 1; k >= 0; --k) {
        auto& slot = touches_[static_cast<std::size_t>(k)];
        if (k >= touchesCount_) {
            slot.reset();
            continue;
        }
        const engine::Touch& touch = engine::Input::GetTouch(k);
        const bool isOverUi = IsUiTouched(touch.fingerId);
        if (isOverUi) validSingleTapObjectAndLift_ = false;
        // A touch that comes down gets a record of its own, also in a slot whose record a touch lifted
        // in the previous frame still holds: it must not inherit that touch's start and flags. A finger
        // that stays down continues in its slot's record, as the list closing up puts it there.
        std::shared_ptr<TouchData> own;
        // Example: finger 0 lifts in slot 0 in the frame finger 1 begins in slot 1. If finger 1 is
        // at index 0 in the next frame, slot 1 is emptied first, slot 0 still holds finger 0's
        // record, and finger 1's own record comes back out of previous.
        if (slot && slot->FingerId != touch.fingerId) own = newFingersRecord(touch.fingerId);
        if (own) slot = own;
        if (slot && touch.phase != TouchPhase::Began) slot->UpdateTouchData(touch, isOverUi);
        else slot = std::make_shared<TouchData>(touch, isOverUi);
    }

    // Counted again by phase: three fingers that are Moved, Began and Ended give 3 touches, 2
    // active and 1 persistent, with both the added and the removed flag set.
    touchesCount_ = 0;
    activeTouchesCount_ = 0;
    persistentTouchesCount_ = 0;
    touchesAdded_ = false;
    touchesRemoved_ = false;
    for (const auto& touch : touches_) {
        if (!touch) continue;
        ++touchesCount_;
        const TouchPhase phase = touch->Phase;
        if (phase == TouchPhase::Began) touchesAdded_ = true;
        if (phase == TouchPhase::Ended) touchesRemoved_ = true;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) ++activeTouchesCount_;
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) ++persistentTouchesCount_;
    }
}

// Filled slots run from 0 without gaps, because ReadTouches fills each slot below the engine's
// count and empties the rest. The list shares the records with the slots, so a flag set through
// one is seen through the other.
TouchDataList TouchManager::CurrentTouchList() const {
    TouchDataList list;
    for (const auto& touch : touches_) {
        if (touch) list.Add(touch);
    }
    return list;
}

void TouchManager::Update() {
    // Not yet initialised by a scene: nothing to read into.
    if (touches_.empty()) return;
    ReadTouches();

    const TouchDataList touchList = CurrentTouchList();
    const std::shared_ptr<TouchData> first = touchList.Count() > 0 ? touchList[0] : nullptr;
    // The first touch alone decides the side: with one finger in the world and a second on a
    // button, the frame still takes the world branch.
    const bool overUiFrame = first && first->HasAlwaysBeenOverUi;

    if (overUiFrame && touchesCount_ == 1) {
        if (first->Phase == TouchPhase::Began) {
            // Without this mark BeginsLate would announce the touch again, as a world touch-down,
            // once the finger slides off the UI.
            first->beginAnnounced = true;
            Trigger(NotificationFirstTouchBegunOverUi(first));
        }
        else if (first->Phase != TouchPhase::Ended) Trigger(NotificationSingleTouchContinuesOverUi(first));
    }

    if (touchesRemoved_) {
        Trigger(NotificationTouchedLifted(touchList));
        for (const auto& touch : touchList) {
            if (!touch->IsActive()) OnTouchEnd(touch);
        }
    }

    if (activeTouchesCount_ > 0) {
        Trigger(NotificationIsTouchingScreen());
        for (const auto& touch : touchList) {
            if (touch->Phase == TouchPhase::Moved || touch->Phase == TouchPhase::Stationary) OnTouchContinues(touch);
        }
    }

    if (activeTouchesCount_ == 0) {
        // Sent before the time is added: at 0.02 s per frame the first idle frames report 0, 0.02
        // and 0.04. A frame whose only touch is Ended already counts as idle.
        Trigger(NotificationNoTouches(inactivityTime_));
        inactivityTime_ += static_cast<float>(engine::Time::unscaledDeltaTime());
    } else {
        inactivityTime_ = 0.0f;
    }

    if (touchesAdded_ && (!overUiFrame || activeTouchesCount_ > 1)) {
        for (const auto& touch : touchList) {
            if (touch->Phase == TouchPhase::Began) OnTouchBegin(touch);
        }
        if (activeTouchesCount_ > 1) {
            // Once a second finger is down, no lift of this gesture is a tap. The flags stay false
            // until a new single touch-down arms them, even when all fingers but one lift.
            validSingleTapAndLift_ = false;
            validSingleUiTapAndLift_ = false;
            validSingleTapObjectAndLift_ = false;
            // Otherwise the finger left over after the others lift would pass BeginsLate and be
            // announced as a first touch.
            for (const auto& touch : touchList) touch->beginAnnounced = true;
            Trigger(NotificationAdditionalTouchBegun(touchList));
        }
    }

    if (!overUiFrame) {
        if (activeTouchesCount_ == 1) {
            // The hit test at lift reads validSingleTapObjectAndLift_ but not the movement flag,
            // so a drag has to clear it while the touch is still active.
            if (first->HasBeenIntentionallyMovedDuringLifespan) {
                validSingleTapObjectAndLift_ = false;
                validSingleTapAndLift_ = false;
            }
            // The hit test also sets off reactions. A lone touch that is Began, Ended or late gets
            // its test in SingleWorldTouchStep; testing it here too could make a touchable react
            // twice in one frame.
            if (first->Phase != TouchPhase::Began && first->Phase != TouchPhase::Ended && !BeginsLate(*first)) {
                TouchedObjectsInfo info = CheckForTouchableObjectHit(first, false);
                Trigger(NotificationSingleTouchContinues(first, info.hasTouchedObject, info.TouchedObjects));
            }
        }
        // Raised from one persistent finger upwards, so a listener that needs two must check the
        // list's count.
        if (persistentTouchesCount_ > 0) Trigger(NotificationMultiTouchContinues(touchList));
        if (UpdateTiltZoomRotate(persistentTouchesCount_, touches_, tiltData_, zoomData_, rotateData_)) {
            Trigger(NotificationInputTilt(tiltData_));
            Trigger(NotificationInputZoom(zoomData_));
            Trigger(NotificationInputRotate(rotateData_));
        }
    }

    // Fewer than two persistent fingers end the gesture, in UI frames too, so the next one starts
    // from null records and not from the last one's values.
    if (persistentTouchesCount_ <= 1) {
        tiltData_.reset();
        zoomData_.reset();
        rotateData_.reset();
    }

    if (overUiFrame) {
        UiTapStep(*first);
        validSingleTapObjectAndLift_ = false;
        // A touch that begins over the UI is no world tap, even once it slides off.
        if (touchesCount_ == 1 && first->Phase == TouchPhase::Began) validSingleTapAndLift_ = false;
    } else if (touchesCount_ == 1) {
        // touchesCount_ includes an Ended touch, unlike the active count, so this step also runs
        // in the frame of the lift.
        SingleWorldTouchStep(first);
    }
}

// A finger that came down in the frame the previous touch lifted shared that frame with it, so its
// touch-down raised nothing; announce it once it is the single touch.
bool TouchManager::BeginsLate(const TouchData& touch) const {
    // On the world side this holds for one frame only, since SingleWorldTouchStep then sets
    // beginAnnounced. Began is excluded because such a touch takes the normal path.
    return touchesCount_ == 1 && touch.IsActive() && !touch.beginAnnounced && touch.Phase != TouchPhase::Began;
}

void TouchManager::UiTapStep(const TouchData& first) {
    if (touchesCount_ != 1) return;
    if (first.Phase == TouchPhase::Ended && validSingleUiTapAndLift_ && !first.HasBeenIntentionallyMovedDuringLifespan) {
        Trigger(NotificationSingleUiTouchAndLift(touches_[0]));
        validSingleUiTapAndLift_ = false;
    }
    if (first.Phase == TouchPhase::Began) validSingleUiTapAndLift_ = true;
}

void TouchManager::SingleWorldTouchStep(const std::shared_ptr<TouchData>& first) {
    if (first->Phase == TouchPhase::Began || BeginsLate(*first)) {
        first->beginAnnounced = true;
        // Each touch-down gets a new record, as listeners of an earlier swipe may still hold the
        // last one. For a late touch the path starts at its position in this frame.
        swipeData_ = std::make_shared<InputSwipeData>();
        swipeData_->touchPositions.Add(first->Position);
        swipeData_->swipeTimer = 0.0f;
        TouchedObjectsInfo info = CheckForTouchableObjectHit(first, false);
        // Arms the reaction at lift: touchables whose valid phase is Ended depend on this flag in
        // the later hit test.
        if (info.hasTouchedObject) validSingleTapObjectAndLift_ = true;
        Trigger(NotificationFirstTouchBegun(first, info.hasTouchedObject, info.TouchedObjects));
        validSingleTapAndLift_ = true;
    }
    // Read again: a listener of the touch-down may have changed the record.
    if (first->Phase == TouchPhase::Moved && swipeData_->swipeTimer < InputSwipeData::SwipeDuration) {
        swipeData_->touchPositions.Add(first->Position);
    }
    // Pressure touches: the screen reports no pressure here, so there is nothing more to check.
    (void)engine::Input::TouchPressureSupported();
    if (first->Phase == TouchPhase::Ended) {
        // Runs even when the tap was withdrawn, because touchables with
        // DoesNotRequireSingleTapAndLift react to the lift regardless.
        TouchedObjectsInfo info = CheckForTouchableObjectHit(first, false);
        if (validSingleTapAndLift_ && !first->HasBeenIntentionallyMovedDuringLifespan) {
            Trigger(NotificationSingleTouchAndLift(first, info.hasTouchedObject));
        }
        const auto& points = swipeData_->touchPositions;
        if (swipeData_->swipeTimer < InputSwipeData::SwipeDuration && points.Count() >= 2 &&
            sys::Vector2::Distance(points[0], points[1]) > InputSwipeData::SwipeDistance) {
            Trigger(NotificationInputSwipe(swipeData_));
        }
        // The flag belongs to this touch; the next one sets it again when it comes down.
        validSingleTapAndLift_ = false;
    }
    // Added after the tests, so the touch-down frame works with 0 and, at 0.02 s per frame, the
    // next one with 0.02.
    swipeData_->swipeTimer += static_cast<float>(engine::Time::deltaTime());
}

// ---- touchable objects ----

void TouchManager::RegisterTouchables(engine::SceneObject& root) {
    for (TouchableObject* touchable : root.GetComponentsInChildren<TouchableObject>(true)) {
        RegisterManagedBehaviour(touchable);
    }
}

namespace {
// A null asset fails both casts, as dynamic_cast of a null pointer gives null, and ends in nullptr
// like any other kind of asset; the callers then change nothing.
engine::SceneObject* ObjectOf(engine::Object* asset) {
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(asset)) return sceneObject;
    if (auto* component = dynamic_cast<engine::Component*>(asset)) return &component->sceneObject();
    return nullptr;
}
}  // namespace

void TouchManager::RegisterAsset(engine::Object* asset) {
    engine::SceneObject* root = ObjectOf(asset);
    if (!root) return;
    RegisterTouchables(*root);
    UpdateLayerMasks();
}

void TouchManager::DeregisterAsset(engine::Object* asset) {
    engine::SceneObject* root = ObjectOf(asset);
    if (!root) return;
    for (TouchableObject* touchable : root->GetComponentsInChildren<TouchableObject>(true)) {
        ReleaseManagedObject(static_cast<IManaged<>*>(touchable));
    }
    UpdateLayerMasks();
}

void TouchManager::RegisterScene(const std::shared_ptr<IScene>& scene) {
    if (!scene) return;
    for (engine::SceneObject* root : scene->RootGameObjectList()) {
        if (!root) continue;
        RegisterTouchables(*root);
        UpdateLayerMasks();
    }
}

void TouchManager::DeregisterScene(const std::shared_ptr<IScene>& scene) { (void)scene; }

// Must run after touchables are added or released, as the hit test casts only for masks in this
// set. It is rebuilt, not patched, because masks may be shared: 4, 4 and 8 give {4, 8}, and
// releasing one touchable with 4 must leave 4 in it.
void TouchManager::UpdateLayerMasks() {
    currentLayerMasks_.Clear();
    for (TouchableObject* touchable : GetManagedObjects<TouchableObject>()) currentLayerMasks_.Add(touchable->TouchLayerMask());
}

// Does two jobs: touchables that match the touch's phase react, and those linked to the hit
// collider enter the result whatever their phase. So a touchable with phase Ended is reported at
// touch-down without reacting, which lets the caller arm its reaction at lift.
// forceMatchingTouchAndLift stands in for that arming.
TouchManager::TouchedObjectsInfo TouchManager::CheckForTouchableObjectHit(const std::shared_ptr<TouchData>& touch,
                                                                          bool forceMatchingTouchAndLift) {
    TouchedObjectsInfo info;
    if (!touch) return info;
    // A copy, so that reactions may register or release touchables meanwhile.
    checkLayerMasks_.Clear();
    checkLayerMasks_.UnionWith(currentLayerMasks_);
    // Copied to a local as well, because a reaction that starts another hit test refills
    // checkLayerMasks_ while this loop runs.
    const std::vector<int> masks(checkLayerMasks_.begin(), checkLayerMasks_.end());
    for (int mask : masks) {
        engine::Camera* camera = Camera();
        if (!camera) return info;
        const sys::Ray ray = camera->ScreenPointToRay(sys::Vector3(touch->Position.x, touch->Position.y, 0.0f));
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray, hit, sys::Mathf::Infinity, mask)) continue;

        for (TouchableObject* touchable : GetManagedObjects<TouchableObject>()) {
            const bool linked = touchable->IsLinkedToCollider(hit.collider.get());
            bool allowed = true;
            if (touchable->ValidTouchPhase() == TouchPhase::Ended && !touchable->DoesNotRequireSingleTapAndLift()) {
                allowed = validSingleTapObjectAndLift_ || forceMatchingTouchAndLift;
            }
            // Equality, not overlap: if the rays for masks 4 and 12 both hit one collider, a
            // touchable with mask 12 reacts in its own pass only.
            const bool sameMask = touchable->TouchLayerMask() == mask;
            if (touchable->ValidTouchPhase() == touch->Phase && linked && sameMask &&
                touchable->ValidTouchMode() != TouchableObject::TouchMode::Pressure && allowed) {
                const float now = static_cast<float>(engine::Time::time());
                // Example: with a last time of 1.0, a tap at 5.0 is stored, as 4.6 > 1.0. A second
                // at 5.3 reacts, as 4.9 > 5.0 is false; at 5.5 it would be stored as a first tap
                // again, as 5.1 > 5.0.
                if (touchable->RequiresDoubleTap() && now - doubleTapTimeThreshold > touchable->LastValidInteractionTime()) {
                    // The first tap: only remembered.
                    touchable->SetLastValidInteractionTime(now);
                } else {
                    React(*touchable, touch, hit);
                }
            }
            if (sameMask && linked) {
                info.hasTouchedObject = true;
                info.AddTouchedTouchableObject(touchable);
            }
        }
    }
    return info;
}

void TouchManager::React(TouchableObject& touchable, const std::shared_ptr<TouchData>& touch,
                         const engine::RaycastHit& hit) {
    KilnBehaviour* behaviour = touchable.LinkedBehaviour();
    if (!behaviour) {
        // Nothing to tell and no class to announce: a configuration fault of the object.
        engine::Debug::LogError("Touchable object '" + touchable.sceneObject().name() + "' has no linked behaviour",
                                &touchable);
        return;
    }
    // The extended interface is tried first, so a behaviour with both gets only the call that
    // carries data. One with neither is announced by a notification instead.
    if (auto* extended = dynamic_cast<ITouchableBehaviourExtended*>(behaviour)) {
        extended->OnTouched(TouchableBehaviourData(touch, hit, false));
    } else if (auto* simple = dynamic_cast<ITouchableBehaviour*>(behaviour)) {
        simple->OnTouched();
    } else {
        auto notification =
            touchable.CastEventToParentClass()
                ? NotificationTouchableObjectTouched<>::CreateNotificationFromParentName(behaviour, touchable.ParentClassName())
                : NotificationTouchableObjectTouched<>::CreateNotification(behaviour);
        if (notification) Trigger(*notification);
    }
}

}  // namespace Quorvale
