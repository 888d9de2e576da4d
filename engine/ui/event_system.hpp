#pragma once
// The event system: ray casts of pointers into the UI, and the pointer events that go to the
// objects under them.
//
// Raycasters (one per canvas that takes input) list what is under a screen point; the event
// system sorts the results of all enabled raycasters, front first. Its input module (on the same
// object) turns the frame's touches or mouse into pointer events each frame, in the event system's
// Update. Event handlers are components implementing the handler interfaces below; an event goes
// to every enabled handler component of one object, and "through the hierarchy" means to the first
// object from the hit object upwards that has a handler.
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/ordered_registry.hpp"
#include "engine/lang/types.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class BaseRaycaster;
class BaseInputModule;
class Canvas;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0.0f;
    int index = 0;  // place in its raycaster's own list
    int depth = 0;  // place in its canvas, back to front
    int sortingOrder = 0;
    sys::Vector3 worldPosition{};
    sys::Vector2 screenPosition{};

    bool isValid() const { return module != nullptr && static_cast<bool>(gameObject); }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One pointer's state, kept by the input module from press to release (touches) or for good (the
// mouse, id -1).
class PointerEventData {
public:
    int pointerId = 0;
    InputButton button = InputButton::Left;
    sys::Vector2 position{};
    sys::Vector2 delta{};
    sys::Vector2 pressPosition{};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;     // the object that took the press (its handler's object)
    Ref<SceneObject> rawPointerPress;  // the object hit at the press
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;
    std::vector<Ref<SceneObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

// Handler interfaces.
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };

namespace ExecuteEvents {

namespace detail {
bool HandlerEnabled(const Component& c);
}

// The handlers of one object: its components implementing Handler that are enabled behaviours.
template <class Handler>
std::vector<Handler*> Handlers(const SceneObject& object) {
    std::vector<Handler*> found;
    if (!object.activeInHierarchy()) return found;
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && detail::HandlerEnabled(*c)) found.push_back(h);
    return found;
}

template <class Handler>
bool CanHandle(const SceneObject& object) {
    return !Handlers<Handler>(object).empty();
}

// Sends the event to each handler of the object; a handler that throws is reported and the others
// still run. Returns whether there was any handler.
template <class Handler, class Call>
bool Execute(SceneObject* object, PointerEventData& data, Call call) {
    if (!object) return false;
    auto handlers = Handlers<Handler>(*object);
    for (Handler* h : handlers) {
        try {
            call(*h, data);
        } catch (...) {
            ReportException(object->name() + " (UI event)", std::current_exception(), object);
        }
    }
    return !handlers.empty();
}

// The first object from this one upwards with a handler, or null.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* object) {
    for (Transform* at = object ? &object->transform() : nullptr; at; at = at->parent())
        if (CanHandle<Handler>(at->sceneObject())) return &at->sceneObject();
    return nullptr;
}

// Sends the event to the first object from this one upwards that handles it; returns that object.
template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& data, Call call) {
    SceneObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, data, call);
    return target;
}

}  // namespace ExecuteEvents

// Lists what lies under a pointer. Enabled raycasters register themselves with the event system.
class BaseRaycaster : public Behaviour {
public:
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const = 0;
    // Higher first, between raycasters.
    virtual int sortOrderPriority() const { return 0; }
    virtual int renderOrderPriority() const { return 0; }

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled raycaster, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& All();

protected:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster&) : Behaviour() {}
    ~BaseRaycaster() override;

private:
    sys::OrderedRegistry<BaseRaycaster>::Slot listed_;
};

// Ray casts the graphics of its canvas (those whose nearest canvas it is).
class GraphicRaycaster final : public ComponentT<GraphicRaycaster, BaseRaycaster> {
public:
    GraphicRaycaster() = default;
    // A copy works out its canvas's walk afresh.
    GraphicRaycaster(const GraphicRaycaster& other) : ComponentT(other) {}

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    // Overlay canvases sort by their sorting order above every camera canvas.
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    Canvas* canvas() const;

    static void Describe(sys::TypeBuilder<GraphicRaycaster>& t);

private:
    // What the walk of an overlay canvas found, kept while the canvas's objects do not change.
    struct WalkCache;
    std::shared_ptr<WalkCache> cache_;
};

class EventSystem final : public ComponentT<EventSystem> {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = default;
    ~EventSystem() override;

    // The first enabled event system, or null.
    static EventSystem* current();

    // Results of every enabled raycaster on an active object, sorted front first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // Whether the pointer (-1 for the mouse) is over a UI object, as the input module sees it.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // The enabled input module on this object, or null.
    BaseInputModule* currentInputModule() const;

    int pixelDragThreshold() const noexcept { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    void OnEnable() override;
    void OnDisable() override;
    // Runs the input module's processing.
    void Update() override;

    static void Describe(sys::TypeBuilder<EventSystem>& t);

private:
    int pixelDragThreshold_ = 10;
    sys::OrderedRegistry<EventSystem>::Slot listed_;
};

// The order of two results: true when a lies in front of b.
bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine::ui
