/*
 * Translates pointer events and the escape key into calls on a button node. The pointer callbacks
 * only queue states and copy event data; Feedback later replays the queue through
 * ProcessClickStates, or handles the back key instead, and then empties it. The press timer
 * outlives the frame, which is how a hold is detected, and a hold suppresses the click that ends
 * the same press. Refresh carries values the other way, from node to widget, and in the draggable
 * variant also reports drags.
 */
#include "framework/ui/populators/UiButtonPopulator.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/input/input.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/ui/RectTransformExtensions.hpp"

namespace Quorvale::Ui {

using engine::ui::PointerEventData;
using BackButtonMode = UiDataStorageNodeButton::BackButtonMode;

// Bound values, queues and touch state are not copied, so a copy must run its own Setup before
// Refresh can read interactableValue.
UiButtonPopulator::UiButtonPopulator(const UiButtonPopulator& other)
    : ComponentT(other),
      engine::ui::IPointerUpHandler(),
      engine::ui::IPointerDownHandler(),
      engine::ui::IPointerClickHandler(),
      buttonData(other.buttonData),
      button(other.button),
      multiTouchCancelsButtonInteraction(other.multiTouchCancelsButtonInteraction),
      preventAccidentalSwipeTouch(other.preventAccidentalSwipeTouch),
      accidentalSwipeMaxTime(other.accidentalSwipeMaxTime),
      accidentalSwipeMinDistance(other.accidentalSwipeMinDistance),
      holdDownDuration(other.holdDownDuration) {}

void UiButtonPopulator::Register(std::shared_ptr<UiDataStorageNode> node) {
    buttonData = CastNode<UiDataStorageNodeButton>(node);
}

// Null without a button, and also when the target graphic is absent or is not an Image.
engine::ui::Image* UiButtonPopulator::TargetImage() const {
    return button ? dynamic_cast<engine::ui::Image*>(button->targetGraphic()) : nullptr;
}

bool UiButtonPopulator::Setup() {
    if (!button || !buttonData) return false;
    // The widget's present setting is passed as the default for the node's slot. Emplacing again
    // on a repeated set-up binds to the current node.
    interactableValue.emplace(SlotOf(buttonData, &UiDataStorageNodeButton::pressEnabled), button->interactable());
    engine::ui::Image* image = TargetImage();
    if (image) {
        colourValue.emplace(SlotOf(buttonData, &UiDataStorageNodeButton::colour), image->color());
    } else {
        // Drops a value bound by an earlier set-up, so Refresh leaves the colour alone.
        colourValue.reset();
    }
    holdDuration.emplace(SlotOf(buttonData, &UiDataStorageNodeButton::holdDuration), holdDownDuration);
    backButtonPointerData = std::make_shared<PointerEventData>();
    return true;
}

void UiButtonPopulator::Refresh() {
    button->SetInteractable(interactableValue->Value());
    if (colourValue) {
        if (engine::ui::Image* image = TargetImage()) image->SetColor(colourValue->Value());
    }
}

// One data copy serves the whole queue: when a press and its release arrive in one frame, both are
// later reported with the release's data.
void UiButtonPopulator::Queue(ClickState state, const PointerEventData& data) {
    pointerData = std::make_shared<PointerEventData>(data);
    clickStates.Add(state);
}

void UiButtonPopulator::OnPointerDown(PointerEventData& data) {
    Queue(ClickState::PressedDown, data);
    hasBeenTouchedDown = true;
    // A new press starts uncancelled, even if the previous one was cancelled by a second finger.
    cancelButtonInteractionsAfterTouchedDown = false;
    timeOnTouchDown = engine::Time::time();
}

void UiButtonPopulator::OnPointerUp(PointerEventData& data) {
    if (cancelButtonInteractionsAfterTouchedDown) return;
    Queue(ClickState::PressedUp, data);
}

void UiButtonPopulator::OnPointerClick(PointerEventData& data) {
    if (cancelButtonInteractionsAfterTouchedDown) return;
    // Both limits must be met to drop the click. With the defaults, 30 pixels in 0.1 s is dropped,
    // while 30 pixels in 0.3 s or 5 pixels in 0.1 s still clicks. The release has its own callback
    // and is queued either way.
    if (preventAccidentalSwipeTouch && engine::Time::time() - timeOnTouchDown < accidentalSwipeMaxTime &&
        (data.position - data.pressPosition).magnitude() > accidentalSwipeMinDistance)
        return;
    Queue(ClickState::Clicked, data);
}

bool UiButtonPopulator::Accessible() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    engine::ui::EventSystem* eventSystem = engine::ui::EventSystem::current();
    if (!rect || !eventSystem || !backButtonPointerData) return false;
    const sys::Rect screen =
        RectTransformExtensions::GetScreenRectangle(*rect, GetComponentInParent<engine::ui::Canvas>());
    *backButtonPointerData = PointerEventData();
    backButtonPointerData->position = screen.center();
    std::vector<engine::ui::RaycastResult> hits;
    eventSystem->RaycastAll(*backButtonPointerData, hits);
    if (hits.empty()) return false;
    // Keep the data alive: a handler reached below may run this test again.
    auto data = backButtonPointerData;
    // Only the first hit counts, so anything covering the centre takes the press. The event climbs
    // the hierarchy from there, which lets a hit on a child graphic still reach this object.
    engine::SceneObject* reached = engine::ui::ExecuteEvents::ExecuteHierarchy<engine::ui::IPointerDownHandler>(
        hits.front().gameObject.get(), *data,
        [](engine::ui::IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    // When this object is reached, its own OnPointerDown has just queued a press. Feedback then
    // treats the key as handled and clears that entry without replaying it.
    return reached == &sceneObject();
}

void UiButtonPopulator::ProcessClickStates() {
    checkClickStates.AddRange(clickStates);
    // By index: a handler that disables the button empties the lists.
    for (int i = 0; i < checkClickStates.Count(); ++i) {
        const ClickState state = checkClickStates[i];
        switch (state) {
            case ClickState::PressedDown:
                buttonData->OnPressedDown(pointerData.get());
                pressedTime = engine::Time::time();
                wasHeld = false;
                break;
            case ClickState::PressedUp:
                buttonData->OnPressedUp(pointerData.get());
                pressedTime = 0.0;
                break;
            case ClickState::Clicked:
                // wasHeld survives the release, so the click that follows it is still suppressed.
                // With a hold time of 0.5, a press at 10.0 fires the hold at 10.5, and letting go
                // then reports only the release.
                if (!wasHeld) buttonData->OnPressed();
                pressedTime = 0.0;
                break;
            default:
                throw sys::ArgumentOutOfRangeException(
                    "", "We do not know how to handle the passed element: " + std::to_string(static_cast<int>(state)));
        }
    }
    const float hold = holdDuration->Value();
    // Tested after the queue, so a release handled in this frame has already zeroed the timer and
    // no hold fires. Zeroing it again below limits a press to one hold.
    if (pressedTime > 0.0 && hold > 0.0f && engine::Time::time() - pressedTime >= hold) {
        buttonData->OnHeld();
        pressedTime = 0.0;
        wasHeld = true;
    }
}

void UiButtonPopulator::Feedback() {
    // A node unbound after the set-up takes no calls.
    if (buttonData && button && button->IsInteractable()) {
        const BackButtonMode mode = buttonData->backButtonMode;
        bool backHandled = false;
        if (mode != BackButtonMode::None) {
            // The test sends a real pointer-down, so its result is kept: the key going down and up
            // within one frame probes only once.
            std::optional<bool> accessible;
            auto isAccessible = [&] {
                if (!accessible) accessible = Accessible();
                return *accessible;
            };
            // The key is checked first, so no probe is sent on frames where it does not change.
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && isAccessible()) {
                buttonData->OnPressedDown(nullptr);
                backHandled = true;
            }
            if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && isAccessible()) {
                // The key's release stands for both the release and the click of a pointer. There
                // is no pointer data, so the node receives null.
                buttonData->OnPressedUp(nullptr);
                buttonData->OnPressed();
                backHandled = true;
            }
        }
        // Pointer events of a frame in which the back key was handled are discarded. In BackOnly
        // mode they are discarded every frame, and since the press timer starts only in this call,
        // such a button never reports a hold.
        if (!backHandled && mode != BackButtonMode::BackOnly) ProcessClickStates();
    }
    // Runs even when the button is not interactable, so presses made meanwhile are not replayed
    // once it becomes so.
    pointerData.reset();
    clickStates.Clear();
    checkClickStates.Clear();

    const int touches = engine::Input::TouchCount();
    if (multiTouchCancelsButtonInteraction && hasBeenTouchedDown && !cancelButtonInteractionsAfterTouchedDown &&
        touches > 1) {
        cancelButtonInteractionsAfterTouchedDown = true;
        // The cancelled press ends here: its release is ignored, so it must not turn into a hold.
        pressedTime = 0.0;
    }
    // Cancellation lasts until every finger is lifted. The callbacks for the final release come
    // before this reset and are therefore still ignored. A mouse press counts no touches, so its
    // flag clears here at once.
    if (hasBeenTouchedDown && touches == 0) {
        hasBeenTouchedDown = false;
        cancelButtonInteractionsAfterTouchedDown = false;
    }
}

void UiButtonPopulator::OnDisable() {
    pointerData.reset();
    clickStates.Clear();
    checkClickStates.Clear();
    // Also stops the hold test after the loop in ProcessClickStates when one of its handlers
    // disables the button.
    pressedTime = 0.0;
    UiFeedbackPopulator::OnDisable();
}

// Lists only the authored members; the run-time state is left out.
void UiButtonPopulator::Describe(sys::TypeBuilder<UiButtonPopulator>& t) {
    t.Named("Quorvale.Ui.UiButtonPopulator", "fw_ui");
    DescribeNode(t, "buttonData");
    t.Field("button", &UiButtonPopulator::button);
    t.Field("multiTouchCancelsButtonInteraction", &UiButtonPopulator::multiTouchCancelsButtonInteraction);
    t.Field("preventAccidentalSwipeTouch", &UiButtonPopulator::preventAccidentalSwipeTouch);
    t.Field("accidentalSwipeMaxTime", &UiButtonPopulator::accidentalSwipeMaxTime);
    t.Field("accidentalSwipeMinDistance", &UiButtonPopulator::accidentalSwipeMinDistance);
    t.Field("holdDownDuration", &UiButtonPopulator::holdDownDuration);
}

// ---- draggable ----

std::shared_ptr<UiDataStorageNodeDraggableButton> UiButtonDraggablePopulator::draggableButtonData() const {
    return CastNode<UiDataStorageNodeDraggableButton>(buttonData);
}

bool UiButtonDraggablePopulator::Setup() {
    if (!UiButtonPopulator::Setup()) return false;
    // A drag flagged before this set-up is not reported to the node now bound.
    wasDragged = false;
    return true;
}

void UiButtonDraggablePopulator::Refresh() {
    // Runs first, so the interactable check below already sees the node's latest switch value.
    UiButtonPopulator::Refresh();
    // Both fields are cleared whether or not the drag is reported, so one made on a
    // non-interactable button is dropped, not delayed. The local pointer keeps the data alive
    // while the node handles it.
    auto data = std::exchange(dragData, nullptr);
    if (std::exchange(wasDragged, false) && buttonData && button->IsInteractable())
        draggableButtonData()->OnDrag(data.get());
}

void UiButtonDraggablePopulator::OnDrag(PointerEventData& data) {
    wasDragged = true;
    dragData = std::make_shared<PointerEventData>(data);
}

void UiButtonDraggablePopulator::Describe(sys::TypeBuilder<UiButtonDraggablePopulator>& t) {
    // The drag fields are run-time state, so nothing is added to the base's members.
    t.Named("Quorvale.Ui.UiButtonDraggablePopulator", "fw_ui").Base<UiButtonPopulator>();
}

}  // namespace Quorvale::Ui
