#pragma once
// Buttons bound to button nodes. The button's interactable switch and colour follow the node; the
// pointer events the event system delivers during a frame are queued and, after the frame's
// updates, become the node's press-down, press-up, click and hold calls. A button marked for it
// is pressed by the device's back key (the escape key) when a press at its centre would reach it;
// a quick swipe that ends on the button can be kept from clicking it, and a second finger can
// cancel a press.
#include <memory>
#include <optional>

#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/widgets.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/populators/UiFeedbackPopulator.hpp"

namespace Quorvale::Ui {

class UiButtonPopulator : public engine::ComponentT<UiButtonPopulator, UiFeedbackPopulator>,
                          public engine::ui::IPointerUpHandler,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerClickHandler {
public:
    enum class ClickState { PressedUp = 0, PressedDown = 1, Clicked = 2 };

    UiButtonPopulator() = default;
    UiButtonPopulator(const UiButtonPopulator& other);

    // ---- authored ----
    std::shared_ptr<UiDataStorageNodeButton> buttonData;
    engine::Ref<engine::ui::Button> button;
    bool multiTouchCancelsButtonInteraction = false;
    bool preventAccidentalSwipeTouch = false;
    float accidentalSwipeMaxTime = 0.25f;      // seconds
    float accidentalSwipeMinDistance = 10.0f;  // screen pixels
    // The hold time while the node's slot is unassigned; 0 never holds.
    float holdDownDuration = 0.0f;

    // ---- run-time state ----
    std::optional<BooleanValue> interactableValue;
    std::optional<ColourValue> colourValue;  // only for a button with a target image
    std::optional<FloatValue> holdDuration;
    // Pointer states queued by the event-system callbacks, and the copy being processed (handlers
    // may queue more while it runs).
    Collections::Generic::List<ClickState> clickStates;
    Collections::Generic::List<ClickState> checkClickStates;
    // A copy of the last queued event's data: the input module drops a touch's data at its release,
    // before the after-frame phase.
    std::shared_ptr<engine::ui::PointerEventData> pointerData;
    std::shared_ptr<engine::ui::PointerEventData> backButtonPointerData;
    bool hasBeenTouchedDown = false;
    bool cancelButtonInteractionsAfterTouchedDown = false;
    double timeOnTouchDown = 0.0;
    double pressedTime = 0.0;  // game time of the press being timed; 0: none
    bool wasHeld = false;

    bool HasButtonData() const noexcept { return buttonData != nullptr; }
    engine::ui::Button* ButtonComponent() const { return button.get(); }
    void SetButtonComponent(engine::ui::Button* widget) { button = engine::Ref<engine::ui::Button>(widget); }

    // Whether a press at the button's centre reaches this object. The test delivers a real
    // pointer-down to whatever it reaches.
    bool Accessible();

    UiDataStorageNode* Node() const override { return buttonData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override;
    bool Setup() override;
    void Refresh() override;
    void Feedback() override;

    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;

    // Drops the queued events and the press being timed: the release of a disabled button is
    // never seen.
    void OnDisable() override;

    static void Describe(sys::TypeBuilder<UiButtonPopulator>& t);

private:
    engine::ui::Image* TargetImage() const;
    void Queue(ClickState state, const engine::ui::PointerEventData& data);
    void ProcessClickStates();
};

// A button that also reports drags: at most one drag call per frame, with the latest drag data,
// at the refresh.
class UiButtonDraggablePopulator : public engine::ComponentT<UiButtonDraggablePopulator, UiButtonPopulator>,
                                   public engine::ui::IDragHandler {
public:
    UiButtonDraggablePopulator() = default;
    UiButtonDraggablePopulator(const UiButtonDraggablePopulator& other) : ComponentT(other) {}

    std::shared_ptr<engine::ui::PointerEventData> dragData;
    bool wasDragged = false;

    // The node as a draggable button; another button node is an invalid-cast failure.
    std::shared_ptr<UiDataStorageNodeDraggableButton> draggableButtonData() const;

    bool Setup() override;
    void Refresh() override;
    void OnDrag(engine::ui::PointerEventData& data) override;

    static void Describe(sys::TypeBuilder<UiButtonDraggablePopulator>& t);
};

}  // namespace Quorvale::Ui
