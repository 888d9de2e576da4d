/*
 * Finds the graphics under a pointer and runs the input module each frame. Components enter and
 * leave two shared lists as they are enabled and disabled; the first event system listed is the
 * current one, and its Update calls its module's Process. RaycastAll has the enabled raycasters
 * append their hits to one list, then sorts it with RaycastComparer. A canvas with an event camera
 * is walked afresh by GraphicWalk, while one without is read by CachedWalk from a node tree that
 * Rebuild must first bring up to date. Both walks number graphics alike, so a change to one's
 * rules belongs in the other.
 */
#include "engine/ui/event_system.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_module.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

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

// Unlists again in case OnDisable did not run, so that the list keeps no pointer to a destroyed
// raycaster. Remove can therefore meet a slot that is already unlisted.
BaseRaycaster::~BaseRaycaster() { RaycasterList().Remove(listed_); }

const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return RaycasterList().Items(); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

// The render mode is the root canvas's, the order this canvas's own. Other modes give the lowest
// int, so an overlay canvas of order -5 still comes before a camera canvas of order 100.
int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return std::numeric_limits<int>::min();
}

// Settles ties of sortOrderPriority by the root canvas's order: of two nested overlay canvases
// both at 5, the one under a root of order 2 beats the one under a root of order 1.
int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->sortingOrder();
    return std::numeric_limits<int>::min();
}

namespace {

// A hit on a graphic of the object, whose rectangle holds the point.
RaycastResult MakeHit(SceneObject& object, const RectTransform& rect, const sys::Vector2& point, const Camera* camera,
                      BaseRaycaster* module, const Canvas& own, int depth) {
    RaycastResult hit;
    hit.gameObject = Ref<SceneObject>(&object);
    hit.module = module;
    hit.depth = depth;
    hit.sortingOrder = own.sortingOrder();
    hit.screenPosition = point;
    sys::Vector3 world;
    // If the point has no place on the rectangle's plane, worldPosition and distance keep their
    // defaults. Without a camera distance stays 0, so hits of overlay canvases tie on it.
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, point, camera, world, false)) {
        hit.worldPosition = world;
        if (camera) hit.distance = (world - camera->transform().position()).magnitude();
    }
    return hit;
}

// One top-down walk of a canvas: rectangles brought up to date on the way, canvas groups carried
// down, nested canvases left to their own raycasters.
struct GraphicWalk {
    const Canvas* own;
    const Camera* camera;
    sys::Vector2 point;
    BaseRaycaster* module;
    std::vector<RaycastResult>& hits;
    // Shared by the whole walk: an object's graphics are numbered before its children's, so a
    // child gets the higher number and lies in front.
    int depth = 0;

    void Visit(Transform& at, bool raycastsAllowed) {
        SceneObject& object = at.sceneObject();
        if (!object.activeInHierarchy()) return;
        RectTransform* rect = nullptr;
        bool ignoresParents = false, blocks = false;
        std::vector<Graphic*> graphics;
        // Sorts the components first and tests nothing yet, because a rectangle or a group may
        // come after the graphics it affects.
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
        // A group that ignores its parents lifts a block from above, but not one on the same
        // object: with rays barred above, ignoring alone gives (true || false) && !false, allowed;
        // ignoring and blocking together gives false.
        bool allowed = (ignoresParents || raycastsAllowed) && !blocks;
        // Done before the children are visited, so that each of them syncs from a rectangle
        // already up to date.
        if (rect) rect->SyncFromParent();
        for (Graphic* graphic : graphics) {
            // The number is taken before the tests: a hidden or untouched graphic still uses one
            // up, as CachedWalk's count for a skipped subtree assumes.
            int graphicDepth = depth++;
            if (!allowed || !rect || !graphic->isActiveAndEnabled() || !graphic->raycastTarget()) continue;
            if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, point, camera, false)) continue;
            if (!graphic->Raycast(point, camera)) continue;
            hits.push_back(MakeHit(object, *rect, point, camera, module, *own, graphicDepth));
        }
        for (int i = 0; i < at.childCount(); ++i) Visit(*at.GetChild(i), allowed);
    }
};

// The overlay canvas's walk worked out once and kept: for every object its components as the walk
// sorts them and, for the skip, the screen box of its own rectangle and of its whole subtree, with
// the number of graphics the subtree counts in the depth order. A subtree is worked out again only
// when its transform's stamp or what it follows from its parent (pose, rectangle, activation) has
// changed, so a cast over an unchanged canvas visits only the subtrees whose boxes hold the point.
// Flags (enabled, raycast target, canvas groups) and each graphic's own test are read at the cast.
struct ScreenBox {
    // A flag rather than a zero box, since zeros are a valid box: adding (3, 4) to an empty box
    // gives exactly that point and does not stretch from the origin.
    bool empty = true;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    void Add(float x, float y) {
        if (empty) {
            xMin = xMax = x;
            yMin = yMax = y;
            empty = false;
            return;
        }
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    void Add(const ScreenBox& other) {
        if (other.empty) return;
        Add(other.xMin, other.yMin);
        Add(other.xMax, other.yMax);
    }
    // Widened a little: the cast's own test works through the inverse pose, whose rounding differs.
    void Widen() {
        if (empty) return;
        // For corners reaching 1920 the margin is 0.001 + 0.0192, about 0.02. Too wide costs an
        // extra exact test; too narrow would lose a hit.
        const float margin = 1e-3f + 1e-5f * std::max({std::fabs(xMin), std::fabs(xMax), std::fabs(yMin), std::fabs(yMax)});
        xMin -= margin;
        yMin -= margin;
        xMax += margin;
        yMax += margin;
    }
    bool Contains(const sys::Vector2& p) const { return !empty && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

// What a child's cached state follows from its parent.
struct ParentState {
    sys::Matrix4x4 toWorld = sys::Matrix4x4::identity;
    sys::Rect rect{};
    bool hasRect = false;

    bool SameAs(const ParentState& o) const {
        // Compares exactly: the slightest change, or a NaN, which never equals itself, has the
        // node worked out again.
        for (int i = 0; i < 16; ++i)
            if (!(toWorld[i] == o.toWorld[i])) return false;
        return hasRect == o.hasRect && rect == o.rect;
    }
};

// Pointers here are borrowed from the scene and hold for the stamp they were read at, so Raycast
// calls Rebuild before each cached walk.
struct CachedNode {
    Transform* transform = nullptr;
    std::uint64_t stamp = 0;
    ParentState parent;
    bool counted = false;  // active and not under another canvas: the walk looks at it
    RectTransform* rect = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    ScreenBox own, subtree;
    int subtreeGraphics = 0;
    std::vector<CachedNode> children;
};

ParentState StateOf(const Transform& t, const RectTransform* rect) {
    ParentState state;
    state.toWorld = t.localToWorldMatrix();
    if (rect) {
        state.rect = rect->rect();
        state.hasRect = true;
    }
    return state;
}

void Rebuild(CachedNode& node, Transform& at, const ParentState& parent, const Canvas* own) {
    // Three things must match. The transform is compared because a slot in children stands for a
    // position, which another object may have taken; the parent's state, because a move above
    // shifts this node's box too.
    if (node.transform == &at && node.stamp == at.subtreeStamp() && node.parent.SameAs(parent)) return;
    node.transform = &at;
    node.parent = parent;
    node.rect = nullptr;
    node.groups.clear();
    node.graphics.clear();
    node.own = node.subtree = ScreenBox{};
    node.subtreeGraphics = 0;
    SceneObject& object = at.sceneObject();
    node.counted = object.activeInHierarchy();
    for (const auto& c : object.components()) {
        if (!node.counted) break;
        Component* component = c.get();
        if (auto* r = dynamic_cast<RectTransform*>(component)) {
            node.rect = r;
        } else if (auto* canvas = dynamic_cast<Canvas*>(component)) {
            if (canvas != own) node.counted = false;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
            node.groups.push_back(group);
        } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            node.graphics.push_back(graphic);
        }
    }
    // The stamp is kept here as well, so an inactive object is not read again until something
    // changes. What was gathered before the loop stopped stays unused, as CachedWalk looks at
    // counted first.
    if (!node.counted) {
        node.children.clear();
        node.stamp = at.subtreeStamp();
        return;
    }
    if (node.rect) node.rect->SyncFromParent();
    const ParentState mine = StateOf(at, node.rect);
    if (node.rect && !node.graphics.empty()) {
        for (const auto& corner : node.rect->GetLocalCorners()) {
            // With no camera, world x and y are compared with the pointer's screen position as
            // they stand.
            const sys::Vector3 world = mine.toWorld.MultiplyPoint3x4(corner);
            node.own.Add(world.x, world.y);
        }
        node.own.Widen();
    }
    // Children may lie outside this object's rectangle, so the subtree's box is the union of all
    // of them and is not cut to its own.
    node.subtree = node.own;
    node.subtreeGraphics = static_cast<int>(node.graphics.size());
    // Resizing keeps the nodes already there, which lets unchanged children return early.
    node.children.resize(static_cast<std::size_t>(at.childCount()));
    for (int i = 0; i < at.childCount(); ++i) {
        CachedNode& child = node.children[static_cast<std::size_t>(i)];
        Rebuild(child, *at.GetChild(i), mine, own);
        node.subtree.Add(child.subtree);
        node.subtreeGraphics += child.subtreeGraphics;
    }
    // Read last: bringing the rectangles up to date may itself have raised it.
    node.stamp = at.subtreeStamp();
}

// The walk over the kept state; the same hits, depths and order as GraphicWalk.
struct CachedWalk {
    const Canvas* own;
    sys::Vector2 point;
    BaseRaycaster* module;
    std::vector<RaycastResult>& hits;
    int depth = 0;

    void Visit(const CachedNode& node, bool raycastsAllowed) {
        if (!node.counted) return;
        if (!node.subtree.Contains(point)) {
            // Jumps the count over the skipped graphics: with depth at 5 and 3 graphics below, the
            // next graphic met gets 8, the same number as in a full walk.
            depth += node.subtreeGraphics;
            return;
        }
        bool ignoresParents = false, blocks = false;
        for (CanvasGroup* group : node.groups) {
            if (!group->isActiveAndEnabled()) continue;
            blocks = blocks || !group->blocksRaycasts();
            ignoresParents = ignoresParents || group->ignoreParentGroups();
        }
        const bool allowed = (ignoresParents || raycastsAllowed) && !blocks;
        SceneObject& object = node.transform->sceneObject();
        for (Graphic* graphic : node.graphics) {
            const int graphicDepth = depth++;
            if (!allowed || !node.rect || !node.own.Contains(point)) continue;
            if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget()) continue;
            // The box is axis-aligned, so a rotated rectangle still needs the exact test.
            if (!RectTransformUtility::RectangleContainsScreenPoint(*node.rect, point, nullptr, false)) continue;
            if (!graphic->Raycast(point, nullptr)) continue;
            hits.push_back(MakeHit(object, *node.rect, point, nullptr, module, *own, graphicDepth));
        }
        for (const CachedNode& child : node.children) Visit(child, allowed);
    }
};

}  // namespace

struct GraphicRaycaster::WalkCache {
    const Canvas* canvas = nullptr;
    CachedNode root;
};

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own) return;
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SyncChain();
    // Groups above the canvas count too.
    Transform* parent = transform().parent();
    bool allowed = !parent || CanvasGroup::AllowsRaycasts(parent->sceneObject());
    // A list of its own keeps the sort below to this canvas's hits, and an exception during the
    // walk leaves results as it was.
    std::vector<RaycastResult> hits;
    if (const Camera* camera = eventCamera()) {
        GraphicWalk walk{own, camera, data.position, this, hits};
        walk.Visit(transform(), allowed);
    } else {
        // An overlay canvas: the kept walk, brought up to date where its objects changed.
        if (!cache_ || cache_->canvas != own) {
            // A kept tree depends on the canvas it was built for, and Rebuild does not compare
            // canvases, so another canvas starts afresh.
            cache_ = std::make_shared<WalkCache>();
            cache_->canvas = own;
        }
        ParentState above;
        if (parent) above = StateOf(*parent, parent->sceneObject().GetComponent<RectTransform>());
        Rebuild(cache_->root, transform(), above, own);
        CachedWalk walk{own, data.position, this, hits};
        walk.Visit(cache_->root, allowed);
    }
    // Later in the hierarchy is drawn in front.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    for (auto& hit : hits) {
        // Counts on from what other raycasters added: after 4 earlier results the first hit here
        // gets 4. It is the comparer's last tie-breaker.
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
    // Depths number the graphics of one walk, so they are compared within one raycaster only.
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
        // A raycaster that throws is reported and the others still cast; hits it had already
        // appended stay in.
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
    // With several event systems enabled, the rest stay idle, so one frame's input is not
    // processed twice.
    if (current() != this) return;
    if (BaseInputModule* module = currentInputModule()) module->Process();
}

void EventSystem::Describe(sys::TypeBuilder<EventSystem>& t) {
    t.Named("Engine.UI.EventSystem", "engine_ui");
    t.Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold);
}

}  // namespace engine::ui
