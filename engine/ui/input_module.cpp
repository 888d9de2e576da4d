/*
 * Turns the current touches or mouse state into pointer events on scene objects. Process picks
 * touch or mouse, and Refresh updates the pointer's data and ray cast once per frame. Press, hover
 * and drag handling then run in that order on the same data. That data lives in pointers_ under
 * the pointer's id and carries the pressed, dragged and hovered objects from one frame to the
 * next. Handlers run in the middle of these steps and may change the state, so the order of the
 * writes around each call matters.
 */
#include "engine/ui/input_module.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene_format.hpp"

#include <algorithm>

namespace engine::ui {

// The returned pointer is borrowed from pointers_ and null for an unknown id. Do not keep it, as
// the entry goes away when a touch ends or the module is disabled.
PointerEventData* StandaloneInputModule::GetLastPointerEventData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.data.get();
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* data = GetLastPointerEventData(pointerId);
    // Answers from the last hover update and casts no new ray.
    return data && static_cast<bool>(data->pointerEnter);
}

PointerEventData& StandaloneInputModule::Refresh(int pointerId, const sys::Vector2& position) {
    Entry& entry = pointers_[pointerId];
    bool fresh = !entry.data;
    if (fresh) {
        entry.data = std::make_shared<PointerEventData>();
        entry.data->pointerId = pointerId;
        entry.data->position = position;
    }
    PointerEventData& data = *entry.data;
    std::int64_t frame = Time::frameCount();
    // A second call in the same frame returns the data as it stands, so the ray cast is not
    // repeated and delta is not reduced to zero.
    if (entry.updatedFrame == frame) return data;
    entry.updatedFrame = frame;
    // The delta needs the previous position, so it is computed before position is overwritten. A
    // pointer seen for the first time has no previous position and reports no movement.
    data.delta = fresh ? sys::Vector2{} : position - data.position;
    data.position = position;
    data.used = false;
    std::vector<RaycastResult> results;
    if (EventSystem* system = eventSystem()) system->RaycastAll(data, results);
    // Only the first result counts as the object under the pointer; with no hit the result is
    // reset, so last frame's object does not linger.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    return data;
}

PointerEventData& StandaloneInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released) {
    pressed = touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    PointerEventData& data = Refresh(touch.fingerId, touch.position);
    // A finger that has just landed has not moved, even if an entry for its id still holds an
    // older position.
    if (pressed) data.delta = {};
    return data;
}

PointerEventData& StandaloneInputModule::GetMousePointerEventData(bool& pressed, bool& released) {
    pressed = Input::GetMouseButtonDown(0);
    released = Input::GetMouseButtonUp(0);
    sys::Vector3 mouse = Input::MousePosition();
    return Refresh(kMouseLeftId, {mouse.x, mouse.y});
}

void StandaloneInputModule::Process() {
    // Touches take precedence: while there is at least one, the mouse is not processed.
    if (Input::TouchCount() > 0)
        ProcessTouchEvents();
    else if (Input::MousePresent())
        ProcessMouseEvent();
}

void StandaloneInputModule::ProcessTouchEvents() {
    // A copy: handlers may change what the input reports.
    std::vector<Touch> touches = Input::State().Touches();
    for (const Touch& touch : touches) {
        bool pressed = false, released = false;
        PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
        auto keep = pointers_[touch.fingerId].data;  // alive through the handlers
        ProcessPress(data, pressed, released);
        // ProcessPress has already sent the exits for a lifted finger, and ProcessMove would enter
        // the object under it again. Removing the entry lets the next touch with this id start
        // fresh.
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            RemovePointerData(touch.fingerId);
        }
    }
}

void StandaloneInputModule::ProcessMouseEvent() {
    bool pressed = false, released = false;
    PointerEventData& data = GetMousePointerEventData(pressed, released);
    // Shares ownership so that a handler which disables the module, and thereby clears pointers_,
    // does not destroy data while the steps below still use it.
    auto keep = pointers_[kMouseLeftId].data;
    ProcessPress(data, pressed, released);
    ProcessMove(data);
    ProcessDrag(data);
}

void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* current = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Hover is updated before the down event, so an object is entered before it is pressed.
        // This matters for a touch, which may have had no earlier frame to hover in.
        HandlePointerExitAndEnter(data, current);
        SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
        // If nothing handles the down event, the click handler found from the hit object becomes
        // the pressed object, so something that only handles clicks can still be clicked.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        double now = Time::unscaledTime();
        // Presses on the same object less than 0.3 seconds apart add up, measured from press to
        // press in unscaled time. Presses at 1.0 and 1.2 give a count of 2, and one at 1.6 starts
        // again at 1. lastPress is written on release, so it names the previous press here.
        if (press && press == data.lastPress.get() && now - data.clickTime < 0.3)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = Ref<SceneObject>(press);
        data.rawPointerPress = Ref<SceneObject>(current);
        data.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current));
        // Runs after useDragThreshold was set to true above, so a handler can clear the flag and
        // have the drag begin without the minimum distance.
        if (data.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                data.pointerDrag.get(), data,
                [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
    }
    // Not an else: a press and release reported in the same frame run both blocks and still
    // produce down, up and click.
    if (released) {
        // The up event goes to the object that was pressed, wherever the pointer is now. A click
        // also needs the handler under the pointer to be that same object: pressing A and
        // releasing over B sends A its up event and no click.
        SceneObject* press = data.pointerPress.get();
        ExecuteEvents::Execute<IPointerUpHandler>(press, data,
                                                  [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        if (press && press == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data,
                                                    [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
        data.eligibleForClick = false;
        // Copied before pointerPress is cleared, since the next press compares against it to count
        // clicks.
        data.lastPress = data.pointerPress;
        data.pointerPress = Ref<SceneObject>();
        data.rawPointerPress = Ref<SceneObject>();
        data.dragging = false;
        data.pointerDrag = Ref<SceneObject>();
        // A touch leaves the screen: it is over nothing any more. The mouse stays where it is.
        if (data.pointerId != kMouseLeftId) HandlePointerExitAndEnter(data, nullptr);
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        EventSystem* system = eventSystem();
        float threshold = system ? static_cast<float>(system->pixelDragThreshold()) : 10.0f;
        // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6,
        // 8) gives 100, which is not below 100, so the drag begins.
        if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data,
                                                  [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        // Set only after the begin handlers have run, so they still see dragging as false.
        data.dragging = true;
        // The drag takes the pointer: the pressed object is released and loses its click.
        if (data.pointerPress && data.pointerPress.get() != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data,
                                                      [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
            data.eligibleForClick = false;
            data.pointerPress = Ref<SceneObject>();
            data.rawPointerPress = Ref<SceneObject>();
        }
        // The handlers above may have cleared the target or destroyed it, so it is checked again
        // before any drag event is sent.
        if (!data.pointerDrag) return;  // a handler ended it
    }
    if (data.dragging && data.IsPointerMoving())
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data,
                                             [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* old = data.pointerEnter.get();
    if (old == newEnter) return;
    // The deepest object both chains share gets neither exit nor enter.
    Transform* common = nullptr;
    if (old && newEnter) {
        // Walks up from the new object until it reaches an ancestor of the old one. Going from
        // A/B/C to A/B/D stops at B, so C gets an exit, D gets an enter, and A and B hear nothing.
        for (Transform* at = &newEnter->transform(); at && !common; at = at->parent())
            if (old->transform().IsChildOf(*at)) common = at;
    }
    // Exits run from the deepest object upwards while pointerEnter still names the old object.
    // Each step also drops references to destroyed objects from the hovered list.
    for (Transform* at = old ? &old->transform() : nullptr; at && at != common; at = at->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(&at->sceneObject(), data,
                                                    [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
        auto& hovered = data.hovered;
        hovered.erase(std::remove_if(hovered.begin(), hovered.end(),
                                     [&](const Ref<SceneObject>& h) { return !h || h.get() == &at->sceneObject(); }),
                      hovered.end());
    }
    // Updated between the two passes, so enter handlers already see the new object.
    data.pointerEnter = Ref<SceneObject>(newEnter);
    for (Transform* at = newEnter ? &newEnter->transform() : nullptr; at && at != common; at = at->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(&at->sceneObject(), data,
                                                     [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
        data.hovered.push_back(Ref<SceneObject>(&at->sceneObject()));
    }
}

// Drops only the map's share of the data; a caller holding its own shared pointer can go on using
// it.
void StandaloneInputModule::RemovePointerData(int pointerId) { pointers_.erase(pointerId); }

void StandaloneInputModule::OnDisable() {
    // Exits are sent before the map is cleared because the hover state they rely on lives in its
    // entries.
    for (auto& [id, entry] : pointers_)
        if (entry.data) HandlePointerExitAndEnter(*entry.data, nullptr);
    pointers_.clear();
}

void StandaloneInputModule::Describe(sys::TypeBuilder<StandaloneInputModule>& t) {
    // Registers the type's name and no properties, so the per-pointer state is not described.
    t.Named("Engine.UI.StandaloneInputModule", "engine_ui");
}

}  // namespace engine::ui
