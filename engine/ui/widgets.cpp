/*
 * Turns pointer events into the state of buttons, toggles, sliders and scroll views, and shows it
 * by moving rectangles or fading a graphic. Selectable keeps the pointer flags and the
 * interactable test that the button, toggle and slider check before they act. A changed value is
 * stored and shown before its event is raised, so a listener sees the finished state. Slider and
 * ScrollRect map the pointer into a rectangle's own space through the enclosing canvas's camera. A
 * scroll drag needs OnBeginDrag first, which records the start values OnDrag works from.
 */
#include "engine/ui/widgets.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/ui/canvas.hpp"

#include <cmath>

namespace engine::ui {

// ----- Selectable -----

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(sceneObject()); }

// The first match wins: a control that can't be used shows as disabled even while held, and a
// press outranks the pointer being over it.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button == InputButton::Left) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button == InputButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnDisable() {
    // A disabled control would otherwise still count as pressed or hovered when enabled again,
    // until the next release or exit reached it.
    pointerInside_ = false;
    pointerDown_ = false;
}

Ref<SceneObject> Selectable::GraphicObject(const Ref<Graphic>& graphic) {
    return graphic ? Ref<SceneObject>(&graphic->sceneObject()) : Ref<SceneObject>();
}

Ref<Graphic> Selectable::GraphicOn(const Ref<SceneObject>& object) {
    return object ? Ref<Graphic>(object->GetComponent<Graphic>()) : Ref<Graphic>();
}

// ----- Button -----

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Raise();
}

void Button::Describe(sys::TypeBuilder<Button>& t) {
    t.Named("Engine.UI.Button", "engine_ui");
    DescribeSelectable(t);
}

// ----- Toggle -----

void Toggle::SetIsOn(bool on) {
    // Stops repeats, so a listener that sets the same value again starts no further event.
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.get()) g->SetCanvasRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Describe(sys::TypeBuilder<Toggle>& t) {
    t.Named("Engine.UI.Toggle", "engine_ui");
    DescribeSelectable(t);
    t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    t.Property("graphic", [](const Toggle& s) { return GraphicObject(s.graphic_); },
               [](Toggle& s, Ref<SceneObject> o) { s.graphic_ = GraphicOn(o); });
}

// ----- Slider -----

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // The value is clamped again at once, with notice: at value 2, raising the minimum to 5 below
    // a maximum of 10 moves the value to 5 and raises the event.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// The setters of the value and its limits all end here. Limits given the wrong way round are
// ordered before clamping, so 10 and 0 act as 0 and 10.
void Slider::Set(float v, bool notify) {
    float low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
    float next = sys::Mathf::Clamp(v, low, high);
    if (wholeNumbers_) next = sys::Mathf::Round(next);
    if (next == value_) {
        // The value may be the same while the limits have moved, which shifts the fill and handle.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged_.Raise(value_);
}

float Slider::normalizedValue() const {
    if (sys::Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return sys::Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(sys::Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // Positions are set as anchors, fractions of the parent, so they hold when it is resized. For
    // n = 0.25 the fill spans 0 to 0.25 and the handle sits at 0.25; reversed, the fill spans 0.75
    // to 1 and the handle sits at 0.75.
    int axis = horizontal() ? 0 : 1;
    float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        sys::Vector2 low{0.0f, 0.0f}, high{1.0f, 1.0f};
        if (reversed())
            low[axis] = 1.0f - n;
        else
            high[axis] = n;
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect_.get()) {
        sys::Vector2 low{0.0f, 0.0f}, high{1.0f, 1.0f};
        float at = reversed() ? 1.0f - n : n;
        low[axis] = at;
        high[axis] = at;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // Along the handle's container when there is a handle, else along the slider itself.
    RectTransform* area = handleRect_ ? handleRect_->parentRect() : nullptr;
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    sys::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, canvas ? canvas->eventCamera() : nullptr,
                                                                  local))
        return;
    sys::Rect r = area->rect();
    int axis = horizontal() ? 0 : 1;
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // Measured from the rectangle's minimum edge, as its origin is at the pivot: for a width of
    // 200 with a central pivot, local x -50 gives (-50 + 100) / 200 = 0.25. The clamp holds the
    // value at an end when the pointer leaves the area.
    float n = sys::Mathf::Clamp01((local[axis] - r.min()[axis]) / size);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The press is recorded before the guard, so the pointer state stays right when the slider
    // can't be used; a usable one then jumps to the pressed point.
    Selectable::OnPointerDown(data);
    if (data.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::Describe(sys::TypeBuilder<Slider>& t) {
    t.Named("Engine.UI.Slider", "engine_ui");
    DescribeSelectable(t);
    t.Property("minValue", &Slider::minValue, &Slider::SetMinValue);
    t.Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
    t.Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
    // Set clamps to the limits of the moment, so a value applied before its own limits could be
    // cut by the old ones; it is listed after them.
    t.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    t.Property("direction", &Slider::direction, &Slider::SetDirection);
    t.Property("fillRect", [](const Slider& s) { return s.fillRect_; },
               [](Slider& s, Ref<RectTransform> r) { s.fillRect_ = std::move(r); });
    t.Property("handleRect", [](const Slider& s) { return s.handleRect_; },
               [](Slider& s, Ref<RectTransform> r) { s.handleRect_ = std::move(r); });
}

// ----- ScrollRect -----

RectTransform* ScrollRect::viewport() const {
    return viewport_ ? viewport_.get() : GetComponent<RectTransform>();
}

bool ScrollRect::LocalPointer(const PointerEventData& data, sys::Vector2& local) const {
    RectTransform* view = viewport();
    if (!view) return false;
    Canvas* canvas = GetComponentInParent<Canvas>();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                    canvas ? canvas->eventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    // Measured from the press, so the move inside the drag threshold is not lost.
    PointerEventData atPress = data;
    atPress.position = data.pressPosition;
    if (!LocalPointer(atPress, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    sys::Vector2 local;
    if (!LocalPointer(data, local)) return;
    // Taken from the press each time, not from the last event, so rounding doesn't build up, and
    // content held at its limit stays put until the pointer is back where it stopped.
    sys::Vector2 offset = local - pointerStart_;
    sys::Vector2 position = contentStart_ + offset;
    // A locked axis keeps its present value rather than contentStart_, so a move made by other
    // code during the drag is not undone.
    if (!horizontal_) position.x = content_->anchoredPosition().x;
    if (!vertical_) position.y = content_->anchoredPosition().y;
    if (movementType_ == MovementType::Clamped) position = position + ClampOffset(position);
    if (position != content_->anchoredPosition()) {
        content_->SetAnchoredPosition(position);
        onValueChanged_.Raise(normalizedPosition());
    }
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    dragging_ = false;
}

namespace {

// Content and viewport bounds in the viewport's space.
void Bounds(const RectTransform& view, const RectTransform& content, const sys::Vector2& anchored, sys::Rect& viewRect,
            sys::Rect& contentRect) {
    viewRect = view.rect();
    // The position in anchored may not be applied yet: moving the measured box by the difference
    // tests it without touching the content.
    sys::Vector2 shift = anchored - content.anchoredPosition();
    auto corners = content.GetWorldCorners();
    sys::Matrix4x4 toView = view.transform().worldToLocalMatrix();
    sys::Vector3 a = toView.MultiplyPoint3x4(corners[0]), b = toView.MultiplyPoint3x4(corners[2]);
    contentRect = sys::Rect::MinMaxRect(std::min(a.x, b.x) + shift.x, std::min(a.y, b.y) + shift.y,
                                        std::max(a.x, b.x) + shift.x, std::max(a.y, b.y) + shift.y);
}

}  // namespace

// The result is the correction to add to anchored, one axis at a time. For a view of 0 to 100,
// content at 20 to 320 gives -20 and content at -210 to 90 gives 10; larger content that covers
// the view gives 0.
sys::Vector2 ScrollRect::ClampOffset(const sys::Vector2& anchored) const {
    RectTransform* view = viewport();
    if (!view || !content_) return {};
    sys::Rect v, c;
    Bounds(*view, *content_, anchored, v, c);
    sys::Vector2 offset{};
    for (int axis = 0; axis < 2; ++axis) {
        float vMin = v.min()[axis], vMax = v.max()[axis], cMin = c.min()[axis], cMax = c.max()[axis];
        if (cMax - cMin <= vMax - vMin) {
            // Content smaller than the view: keep it at the view's start edge (left, top).
            offset[axis] = axis == 0 ? vMin - cMin : vMax - cMax;
        } else if (cMin > vMin) {
            offset[axis] = vMin - cMin;
        } else if (cMax < vMax) {
            offset[axis] = vMax - cMax;
        }
    }
    return offset;
}

// 0 lines up the left or bottom edges and 1 the right or top ones. With a view of 0 to 100 and
// content of -50 to 250 the slack is 200, which gives (0 + 50) / 200 = 0.25. An axis whose content
// fits stays 0, and nothing is clamped to 0..1.
sys::Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = viewport();
    if (!view || !content_) return {};
    sys::Rect v, c;
    Bounds(*view, *content_, content_->anchoredPosition(), v, c);
    sys::Vector2 result{};
    for (int axis = 0; axis < 2; ++axis) {
        float slack = (c.max()[axis] - c.min()[axis]) - (v.max()[axis] - v.min()[axis]);
        if (slack <= 0.0f) continue;
        result[axis] = (v.min()[axis] - c.min()[axis]) / slack;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const sys::Vector2& position) {
    RectTransform* view = viewport();
    if (!view || !content_) return;
    sys::Rect v, c;
    Bounds(*view, *content_, content_->anchoredPosition(), v, c);
    sys::Vector3 shift{};
    for (int axis = 0; axis < 2; ++axis) {
        float slack = (c.max()[axis] - c.min()[axis]) - (v.max()[axis] - v.min()[axis]);
        if (slack <= 0.0f) continue;
        // This is normalizedPosition() solved for the content's edge: with the view's minimum at 0
        // and slack 200, position 0.25 puts the content's minimum at -50, so content standing at 0
        // gets a shift of -50.
        shift[axis] = (v.min()[axis] - position[axis] * slack) - c.min()[axis];
    }
    // The shift is in the viewport's space; the anchored position is in the content parent's.
    sys::Vector3 world = view->transform().localToWorldMatrix().MultiplyVector(shift);
    Transform* parent = content_->transform().parent();
    // MultiplyVector leaves translation out, since the shift is a distance, not a point.
    sys::Vector3 local = parent ? parent->worldToLocalMatrix().MultiplyVector(world) : world;
    sys::Vector2 anchored = content_->anchoredPosition() + sys::Vector2{local.x, local.y};
    // A shift of zero ends here, without an event.
    if (anchored == content_->anchoredPosition()) return;
    content_->SetAnchoredPosition(anchored);
    onValueChanged_.Raise(normalizedPosition());
}

void ScrollRect::Describe(sys::TypeBuilder<ScrollRect>& t) {
    t.Named("Engine.UI.ScrollRect", "engine_ui");
    t.Property("content", [](const ScrollRect& s) { return s.content_; },
               [](ScrollRect& s, Ref<RectTransform> r) { s.content_ = std::move(r); });
    // Reads the field, not viewport(), so the fallback to the object's own rectangle is not
    // recorded as a set viewport.
    t.Property("viewport", [](const ScrollRect& s) { return s.viewport_; },
               [](ScrollRect& s, Ref<RectTransform> r) { s.viewport_ = std::move(r); });
    t.Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal);
    t.Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical);
    t.Property("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType);
}

}  // namespace engine::ui
