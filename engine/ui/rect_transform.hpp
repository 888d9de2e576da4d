#pragma once
// Rectangle transforms: the layout box of a UI object, beside its Transform.
//
// The rectangle is placed in its parent's rectangle by two anchors (fractions of the parent's
// size), a pivot (a fraction of its own size) and the anchored position (the pivot's offset from
// the anchor reference point). Its size is the anchors' span of the parent plus sizeDelta. The
// transform's local position follows from those values and is rewritten whenever geometry is read,
// top-down from the root canvas, so a parent resized since the last read is always taken into
// account. A rectangle with no rectangle parent (a root canvas) keeps its transform as it is.
#include "engine/core/scene/component.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"

#include <array>
#include <optional>

namespace engine {
class Camera;
}

namespace engine::ui {

// Told when a setter of its object's rectangle or of an ancestor's changed their values (the
// rectangle's size may have changed: compare with the size last seen).
class IRectTransformDimensionsChangeHandler {
public:
    virtual ~IRectTransformDimensionsChangeHandler() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform final : public ComponentT<RectTransform, Component> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    const sys::Vector2& anchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(const sys::Vector2& value);
    const sys::Vector2& anchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(const sys::Vector2& value);
    const sys::Vector2& anchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchoredPosition(const sys::Vector2& value);
    const sys::Vector2& sizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(const sys::Vector2& value);
    const sys::Vector2& pivot() const noexcept { return pivot_; }
    void SetPivot(const sys::Vector2& value);

    // Size along one axis (0 x, 1 y), changing sizeDelta so the anchors' span is kept.
    void SetSizeWithCurrentAnchors(int axis, float size);

    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    // Anchors the rectangle to one edge of its parent (both anchors on that edge along its axis),
    // inset from the edge and sized along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in the transform's own space (its origin at the pivot).
    sys::Rect rect() const;
    // Bottom left, top left, top right, bottom right.
    std::array<sys::Vector3, 4> GetLocalCorners() const;
    std::array<sys::Vector3, 4> GetWorldCorners() const;

    // The parent's rectangle transform, or null.
    RectTransform* parentRect() const;
    // Rewrites the local positions of this rectangle's chain of rectangle ancestors, top-down, and
    // the root canvas's placement on the screen.
    void SyncChain() const;
    // Rewrites this rectangle's local position from its parent's rectangle as it stands (for a
    // walk that goes top-down itself).
    void SyncFromParent() const { Sync(); }

    void OnCreate() override { SyncChain(); }

    static void Describe(sys::TypeBuilder<RectTransform>& t);

private:
    void Sync() const;
    // The rectangle inside a parent of the given size, and the local position inside the parent's
    // rectangle: one level of rect() and Sync().
    sys::Rect RectWithin(const sys::Vector2& parentSize) const;
    void PlaceWithin(const sys::Rect& parentRectangle) const;
    // Tells the dimension handlers of this object and its descendants.
    void NotifyDimensionsChanged() const;
    // Raises the transform's subtree stamp when a value changes (the rectangle may differ).
    void MarkChanged(const sys::Vector2& from, const sys::Vector2& to) const;

    sys::Vector2 anchorMin_{0.5f, 0.5f};
    sys::Vector2 anchorMax_{0.5f, 0.5f};
    sys::Vector2 anchoredPosition_{0.0f, 0.0f};
    sys::Vector2 sizeDelta_{100.0f, 100.0f};
    sys::Vector2 pivot_{0.5f, 0.5f};
};

// Screen-point conversions of rectangles. Without a camera a world point's x and y are its screen
// point (a screen-space overlay canvas); with one, the camera's projection.
namespace RectTransformUtility {
sys::Vector2 WorldToScreenPoint(const Camera* camera, const sys::Vector3& world);
// The point on the rectangle's plane under the screen point, in world space; false when the
// camera looks along the plane.
// With syncFirst false the caller has brought the rectangle's chain up to date.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const sys::Vector2& screen,
                                        const Camera* camera, sys::Vector3& world, bool syncFirst = true);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const sys::Vector2& screen,
                                        const Camera* camera, sys::Vector2& local, bool syncFirst = true);
// Whether the screen point falls inside the rectangle (minimum edges inside, maximum edges out).
bool RectangleContainsScreenPoint(const RectTransform& rect, const sys::Vector2& screen, const Camera* camera,
                                  bool syncFirst = true);
}  // namespace RectTransformUtility

}  // namespace engine::ui
