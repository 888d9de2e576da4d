/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position on
 * the object's Transform. Rectangles are computed on demand from the parent's size and not stored;
 * only the local position is written back. A setter places just its own object, so reads of world
 * geometry can first run SyncChain, which places each level from the top down. The utility
 * functions build on that to carry points between screen, world and rectangle space.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/ui/canvas.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine::ui {

namespace {
// Exact: the vector's own comparison treats near values as equal.
bool Same(const sys::Vector2& a, const sys::Vector2& b) noexcept { return a.x == b.x && a.y == b.y; }
}  // namespace

// Must run before the field is overwritten: from refers to that field, so afterwards both values
// would match and nothing would be marked.
void RectTransform::MarkChanged(const sys::Vector2& from, const sys::Vector2& to) const {
    if (hasOwner() && !Same(from, to)) transform().MarkSubtreeChanged();
}

void RectTransform::SetAnchorMin(const sys::Vector2& value) {
    // This comparison is tolerant while MarkChanged's is exact: a tiny change is stored and marked
    // but not announced. Handlers run last, so they read the new state.
    bool changed = !(anchorMin_ == value);
    MarkChanged(anchorMin_, value);
    anchorMin_ = value;
    Sync();
    if (changed) NotifyDimensionsChanged();
}

void RectTransform::SetAnchorMax(const sys::Vector2& value) {
    bool changed = !(anchorMax_ == value);
    MarkChanged(anchorMax_, value);
    anchorMax_ = value;
    Sync();
    if (changed) NotifyDimensionsChanged();
}

// No notification here: moving the rectangle leaves its size as it was.
void RectTransform::SetAnchoredPosition(const sys::Vector2& value) {
    MarkChanged(anchoredPosition_, value);
    anchoredPosition_ = value;
    Sync();
}

void RectTransform::SetSizeDelta(const sys::Vector2& value) {
    bool changed = !(sizeDelta_ == value);
    MarkChanged(sizeDelta_, value);
    sizeDelta_ = value;
    Sync();
    if (changed) NotifyDimensionsChanged();
}

// Walks the whole subtree, since a descendant's size can depend on this one through its anchors.
// Sizes are not compared, so handlers on descendants of fixed size are called too.
void RectTransform::NotifyDimensionsChanged() const {
    if (!hasOwner()) return;
    std::vector<Transform*> pending{&transform()};
    while (!pending.empty()) {
        Transform* at = pending.back();
        pending.pop_back();
        for (auto* handler : at->sceneObject().GetComponents<IRectTransformDimensionsChangeHandler>())
            handler->OnRectTransformDimensionsChange();
        for (int i = 0; i < at->childCount(); ++i) pending.push_back(at->GetChild(i));
    }
}

void RectTransform::SetPivot(const sys::Vector2& value) {
    MarkChanged(pivot_, value);
    pivot_ = value;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = parentRect();
    sys::Vector2 parentSize = parent ? parent->rect().size() : sys::Vector2{};
    sys::Vector2 delta = sizeDelta_;
    float span = axis == 0 ? parentSize.x * (anchorMax_.x - anchorMin_.x) : parentSize.y * (anchorMax_.y - anchorMin_.y);
    (axis == 0 ? delta.x : delta.y) = size - span;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.0f : 0.0f;
    sys::Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, sizeDelta = sizeDelta_, position = anchoredPosition_;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // The pivot's distance from the edge, negative when measured back from the far one. Inset 10,
    // size 100 and pivot 0.5 give 60 from the left, -60 from the right.
    position[axis] = farEdge ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchorMin(anchorMin);
    SetAnchorMax(anchorMax);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(position);
}

// Looks one level up only: a plain Transform in between ends the chain, and the rectangle below it
// counts as a top one.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

sys::Rect RectTransform::rect() const {
    RectTransform* parent = parentRect();
    return RectWithin(parent ? parent->rect().size() : sys::Vector2{});
}

// The origin is the pivot. In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give
// width 380, and pivot 0.5 puts the left side at -190.
sys::Rect RectTransform::RectWithin(const sys::Vector2& parentSize) const {
    sys::Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return sys::Rect(-(pivot_ * size), size);
}

std::array<sys::Vector3, 4> RectTransform::GetLocalCorners() const {
    sys::Rect r = rect();
    return {sys::Vector3{r.xMin(), r.yMin(), 0.0f}, sys::Vector3{r.xMin(), r.yMax(), 0.0f},
            sys::Vector3{r.xMax(), r.yMax(), 0.0f}, sys::Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<sys::Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    std::array<sys::Vector3, 4> corners = GetLocalCorners();
    sys::Matrix4x4 toWorld = transform().localToWorldMatrix();
    for (auto& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

// Without a parent rectangle the local position stays as it is, so anchors do not move a top
// rectangle.
void RectTransform::Sync() const {
    if (!hasOwner()) return;
    RectTransform* parent = parentRect();
    if (!parent) return;
    PlaceWithin(parent->rect());
}

void RectTransform::PlaceWithin(const sys::Rect& parentRectangle) const {
    sys::Vector2 anchorMix{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    // The point at the pivot's fraction between the anchors, in the parent's space. A parent 400
    // wide with pivot 0.5 starts at -200; with both anchors at 0 and an anchored x of 60, the
    // object lands at -140.
    sys::Vector2 reference = parentRectangle.min() + parentRectangle.size() * anchorMix;
    sys::Vector3 local = transform().localPosition();
    sys::Vector2 wanted = reference + anchoredPosition_;
    // Written only on a difference, because geometry reads come through here too. The layout has
    // no say in z, so it is kept.
    if (local.x != wanted.x || local.y != wanted.y) transform().SetLocalPosition({wanted.x, wanted.y, local.z});
}

void RectTransform::SyncChain() const {
    if (!hasOwner()) return;
    // Most chains are a few levels deep: kept on the stack, as this runs for every geometry read.
    constexpr std::size_t kInline = 16;
    std::array<const RectTransform*, kInline> inlineChain;
    std::vector<const RectTransform*> deepChain;
    std::size_t depth = 0;
    for (const RectTransform* at = this; at; at = at->parentRect()) {
        // At the 17th level the 16 gathered so far are copied over, so the vector holds the whole
        // chain and the indices stay the same.
        if (depth == kInline) deepChain.assign(inlineChain.begin(), inlineChain.end());
        if (depth < kInline)
            inlineChain[depth] = at;
        else
            deepChain.push_back(at);
        ++depth;
    }
    const RectTransform* const* chain = depth <= kInline ? inlineChain.data() : deepChain.data();
    const RectTransform* top = chain[depth - 1];
    if (Canvas* canvas = top->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->UpdateRootPlacement();
    // Top down, each level's rectangle from its parent's, so a deep chain costs one pass.
    sys::Rect parentRectangle = top->RectWithin({});
    // Starts one below the top: depth 3 visits 1, then 0, and depth 1 visits nothing.
    for (std::size_t i = depth - 1; i-- > 0;) {
        chain[i]->PlaceWithin(parentRectangle);
        parentRectangle = chain[i]->RectWithin(parentRectangle.size());
    }
}

void RectTransform::Describe(sys::TypeBuilder<RectTransform>& t) {
    t.Named("Engine.UI.RectTransform", "engine_ui");
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    t.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    t.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
    t.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    t.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
}

namespace RectTransformUtility {

sys::Vector2 WorldToScreenPoint(const Camera* camera, const sys::Vector3& world) {
    if (!camera) return {world.x, world.y};
    sys::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const sys::Vector2& screen, const Camera* camera,
                                        sys::Vector3& world, bool syncFirst) {
    if (syncFirst) rect.SyncChain();
    sys::Vector3 origin{screen.x, screen.y, 0.0f};
    sys::Vector3 direction = sys::Vector3::forward;
    if (camera) {
        sys::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
        origin = ray.origin();
        direction = ray.direction();
    }
    const Transform& t = rect.transform();
    sys::Vector3 normal = t.rotation() * sys::Vector3::forward;
    float facing = sys::Vector3::Dot(direction, normal);
    // The ray runs along the plane, so no single crossing point exists and world is left
    // untouched.
    if (std::fabs(facing) < 1e-6f) return false;
    // The distance is signed, so a plane behind the origin is still met: without a camera, an
    // unrotated rectangle at z -5 gives -5.
    float distance = sys::Vector3::Dot(t.position() - origin, normal) / facing;
    world = origin + direction * distance;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const sys::Vector2& screen, const Camera* camera,
                                        sys::Vector2& local, bool syncFirst) {
    sys::Vector3 world;
    // With syncFirst false the transforms are used as they stand, which suits a caller that has
    // just synced the chain.
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world, syncFirst)) return false;
    // A rectangle scaled to nothing has no local point; the singular inverse would map every point
    // to its origin and so "hit" it from anywhere on the screen.
    const sys::Matrix4x4 toLocal = rect.transform().worldToLocalMatrix();
    if (toLocal == sys::Matrix4x4::zero) return false;
    sys::Vector3 point = toLocal.MultiplyPoint3x4(world);
    local = {point.x, point.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const sys::Vector2& screen, const Camera* camera,
                                  bool syncFirst) {
    sys::Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local, syncFirst)) return false;
    // The local point and rect() both have the pivot as origin, so they compare directly.
    return rect.rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace engine::ui
