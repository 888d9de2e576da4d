#pragma once
// Interactive widgets: buttons, toggles, sliders and scroll rectangles. They take pointer events
// from the event system and raise sys::Events; nothing is drawn.
#include "engine/lang/enum.hpp"
#include "engine/lang/event.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// The base of interactive widgets: its own interactable flag, the canvas groups' and its state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // The graphic that shows the state (its object in scene files).
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Ref<Graphic>(graphic); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnDisable() override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    template <class T>
    static void DescribeSelectable(sys::TypeBuilder<T>& t) {
        t.Property("interactable", &T::interactable, &T::SetInteractable);
        t.Property("targetGraphic", [](const T& s) { return s.GraphicObject(s.targetGraphic_); },
                   [](T& s, Ref<SceneObject> o) { s.targetGraphic_ = GraphicOn(o); });
    }
    static Ref<SceneObject> GraphicObject(const Ref<Graphic>& graphic);
    static Ref<Graphic> GraphicOn(const Ref<SceneObject>& object);

private:
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

class Button final : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) : ComponentT(other) {}

    // Raised on a click while the button is active and interactable.
    sys::Event<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& data) override;

    static void Describe(sys::TypeBuilder<Button>& t);

private:
    sys::Event<> onClick_;
};

class Toggle final : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : ComponentT(other), isOn_(other.isOn_), graphic_(other.graphic_) {}

    bool isOn() const noexcept { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    sys::Event<bool>& onValueChanged() { return onValueChanged_; }
    // The check mark: shown (renderer alpha 1) while on, hidden (0) while off.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;
    void OnCreate() override { ShowState(); }

    static void Describe(sys::TypeBuilder<Toggle>& t);

private:
    void ShowState();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    sys::Event<bool> onValueChanged_;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public ComponentT<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;
    Slider(const Slider& other)
        : ComponentT(other),
          minValue_(other.minValue_),
          maxValue_(other.maxValue_),
          wholeNumbers_(other.wholeNumbers_),
          value_(other.value_),
          direction_(other.direction_),
          fillRect_(other.fillRect_),
          handleRect_(other.handleRect_) {}

    float minValue() const noexcept { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const noexcept { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const noexcept { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    // Clamped to the range (and rounded with wholeNumbers); onValueChanged when it changes.
    float value() const noexcept { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    SliderDirection direction() const noexcept { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);
    sys::Event<float>& onValueChanged() { return onValueChanged_; }

    // Pressing or dragging sets the value from where the pointer is along the slider.
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnCreate() override { UpdateVisuals(); }

    static void Describe(sys::TypeBuilder<Slider>& t);

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    bool horizontal() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft; }
    bool reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    sys::Event<float> onValueChanged_;
};

enum class MovementType { Unrestricted = 0, Clamped = 2 };

// Moves its content with drags inside its viewport (itself unless set). Not final: a framework
// scroll rect adds its own rules around the drag calls.
class ScrollRect : public ComponentT<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other)
        : ComponentT(other),
          content_(other.content_),
          viewport_(other.viewport_),
          horizontal_(other.horizontal_),
          vertical_(other.vertical_),
          movementType_(other.movementType_) {}

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rect) { content_ = Ref<RectTransform>(rect); }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rect) { viewport_ = Ref<RectTransform>(rect); }
    bool horizontal() const noexcept { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const noexcept { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType movementType() const noexcept { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    bool dragging() const noexcept { return dragging_; }
    // 0 at the left or bottom end of the content, 1 at the right or top; 0 when it fits.
    sys::Vector2 normalizedPosition() const;
    // Moves the content at once so normalizedPosition reads the given value on the axes where the
    // content is larger than the viewport; onValueChanged when it moved.
    void SetNormalizedPosition(const sys::Vector2& position);
    // Raised with normalizedPosition whenever the content moves.
    sys::Event<sys::Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnDisable() override { dragging_ = false; }

    static void Describe(sys::TypeBuilder<ScrollRect>& t);

private:
    // The content's offset that keeps it inside the viewport (Clamped), per axis.
    sys::Vector2 ClampOffset(const sys::Vector2& anchored) const;
    bool LocalPointer(const PointerEventData& data, sys::Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool dragging_ = false;
    sys::Vector2 pointerStart_{};
    sys::Vector2 contentStart_{};
    sys::Event<sys::Vector2> onValueChanged_;
};

}  // namespace engine::ui

SYS_ENUM(engine::ui::SelectionState, "Engine.UI.Selectable+SelectionState", Normal, Highlighted, Pressed, Disabled)
SYS_ENUM(engine::ui::SliderDirection, "Engine.UI.Slider+Direction", LeftToRight, RightToLeft, BottomToTop, TopToBottom)
SYS_ENUM(engine::ui::MovementType, "Engine.UI.ScrollRect+MovementType", Unrestricted, Clamped)
