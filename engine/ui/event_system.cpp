#include "engine/ui/event_system.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/scene_format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_module.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <limits>

namespace engine::ui {

namespace ExecuteEvents::detail {
bool HandlerEnabled(const Component& c) {
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return true;
}
}  // namespace ExecuteEvents::detail

namespace {

// Unlisting takes constant time, so tearing down many raycasters or event systems stays linear.
sys::OrderedRegistry<BaseRaycaster>& RaycasterList() {
    static sys::OrderedRegistry<BaseRaycaster> list;
    return list;
}

sys::OrderedRegistry<EventSystem>& EventSystemList() {
    static sys::OrderedRegistry<EventSystem> list;
    return list;
}

}  // namespace

void BaseRaycaster::OnEnable() { RaycasterList().Add(this, listed_); }

void BaseRaycaster::OnDisable() { RaycasterList().Remove(listed_); }

BaseRaycaster::~BaseRaycaster() { RaycasterList().Remove(listed_); }

const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return RaycasterList().Items(); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return std::numeric_limits<int>::min();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->sortingOrder();
    return std::numeric_limits<int>::min();
}

namespace {

// One top-down walk of a canvas: rectangles brought up to date on the way, canvas groups carried
// down, nested canvases left to their own raycasters.
struct GraphicWalk {
    const Canvas* own;
    const Camera* camera;
    sys::Vector2 point;
    BaseRaycaster* module;
    std::vector<RaycastResult>& hits;
    int depth = 0;

    void Visit(Transform& at, bool raycastsAllowed) {
        SceneObject& object = at.sceneObject();
        if (!object.activeInHierarchy()) return;
        RectTransform* rect = nullptr;
        bool ignoresParents = false, blocks = false;
        std::vector<Graphic*> graphics;
        for (const auto& c : object.components()) {
            Component* component = c.get();
            if (auto* r = dynamic_cast<RectTransform*>(component)) {
                rect = r;
            } else if (auto* canvas = dynamic_cast<Canvas*>(component)) {
                if (canvas != own) return;
            } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
                if (!group->isActiveAndEnabled()) continue;
                blocks = blocks || !group->blocksRaycasts();
                ignoresParents = ignoresParents || group->ignoreParentGroups();
            } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
                graphics.push_back(graphic);
            }
        }
        bool allowed = (ignoresParents || raycastsAllowed) && !blocks;
        if (rect) rect->SyncFromParent();
        for (Graphic* graphic : graphics) {
            int graphicDepth = depth++;
            if (!allowed || !rect || !graphic->isActiveAndEnabled() || !graphic->raycastTarget()) continue;
            if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, point, camera, false)) continue;
            if (!graphic->Raycast(point, camera)) continue;
            RaycastResult hit;
            hit.gameObject = Ref<SceneObject>(&object);
            hit.module = module;
            hit.depth = graphicDepth;
            hit.sortingOrder = own->sortingOrder();
            hit.screenPosition = point;
            sys::Vector3 world;
            if (RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, point, camera, world, false)) {
                hit.worldPosition = world;
                if (camera) hit.distance = (world - camera->transform().position()).magnitude();
            }
            hits.push_back(hit);
        }
        for (int i = 0; i < at.childCount(); ++i) Visit(*at.GetChild(i), allowed);
    }
};

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own) return;
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SyncChain();
    // Groups above the canvas count too.
    Transform* parent = transform().parent();
    bool allowed = !parent || CanvasGroup::AllowsRaycasts(parent->sceneObject());
    std::vector<RaycastResult> hits;
    GraphicWalk walk{own, eventCamera(), data.position, this, hits};
    walk.Visit(transform(), allowed);
    // Later in the hierarchy is drawn in front.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    for (auto& hit : hits) {
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }
}

void GraphicRaycaster::Describe(sys::TypeBuilder<GraphicRaycaster>& t) { t.Named("Engine.UI.GraphicRaycaster", "engine_ui"); }

bool RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        int pa = a.module ? a.module->sortOrderPriority() : 0, pb = b.module ? b.module->sortOrderPriority() : 0;
        if (pa != pb) return pa > pb;
        int ra = a.module ? a.module->renderOrderPriority() : 0, rb = b.module ? b.module->renderOrderPriority() : 0;
        if (ra != rb) return ra > rb;
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth && a.module == b.module) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

EventSystem::~EventSystem() { EventSystemList().Remove(listed_); }

EventSystem* EventSystem::current() {
    const auto& list = EventSystemList().Items();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() { EventSystemList().Add(this, listed_); }

void EventSystem::OnDisable() { EventSystemList().Remove(listed_); }

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    for (BaseRaycaster* raycaster : BaseRaycaster::All()) {
        // One unlisted by a cast before it leaves a hole until the list is next read.
        if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
        try {
            raycaster->Raycast(data, results);
        } catch (...) {
            ReportException(raycaster->name() + " (Raycast)", std::current_exception(), raycaster);
        }
    }
    std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* module = currentInputModule();
    return module && module->IsPointerOverGameObject(pointerId);
}

BaseInputModule* EventSystem::currentInputModule() const {
    for (BaseInputModule* module : GetComponents<BaseInputModule>())
        if (module->isActiveAndEnabled()) return module;
    return nullptr;
}

void EventSystem::Update() {
    if (current() != this) return;
    if (BaseInputModule* module = currentInputModule()) module->Process();
}

void EventSystem::Describe(sys::TypeBuilder<EventSystem>& t) {
    t.Named("Engine.UI.EventSystem", "engine_ui");
    t.Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold);
}

}  // namespace engine::ui
