#pragma once
// Layout elements and groups. A group places its active children (those with a rectangle and not
// set to ignore layout) one after another along its axis, inside its padding, with spacing between;
// each child takes its preferred size (its layout element's, else its current size), and when the
// group controls and force-expands an axis the children share the room left over (along the axis)
// or fill the group (across it). Children are anchored at the group's top left. A grid places
// equal cells in rows.
//
// A child's sizes come from its ILayoutElement components (LayoutUtility): a layout element's
// values outrank a text's.
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

// A field in a member table through accessors: a subclass's table cannot name the base's fields
// as its own.
#define ENGINE_UI_LAYOUT_FIELD(name) \
    t.Property(#name, [](const T& e) { return e.name; }, [](T& e, decltype(e.name) v) { e.name = v; })

namespace engine::ui {

// The fields are the authored values; the layout reads them through ILayoutElement, which a
// subclass may answer differently.
class LayoutElement : public ComponentT<LayoutElement>, public ILayoutElement {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    float LayoutMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float LayoutPreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float LayoutFlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }

    // -1: not set.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;

    static void Describe(sys::TypeBuilder<LayoutElement>& t);

protected:
    template <class T>
    static void DescribeElement(sys::TypeBuilder<T>& t) {
        ENGINE_UI_LAYOUT_FIELD(minWidth);
        ENGINE_UI_LAYOUT_FIELD(minHeight);
        ENGINE_UI_LAYOUT_FIELD(preferredWidth);
        ENGINE_UI_LAYOUT_FIELD(preferredHeight);
        ENGINE_UI_LAYOUT_FIELD(flexibleWidth);
        ENGINE_UI_LAYOUT_FIELD(flexibleHeight);
        ENGINE_UI_LAYOUT_FIELD(ignoreLayout);
    }
};

// What the layout makes of a rectangle's components (axis 0 width, 1 height): the winning value
// of its ILayoutElement components, or -1 when none gives one.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredValue(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// The preferred size, at least the minimum; the current size when neither is given.
float GetPreferredSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Places the children now.
    void SetLayout();
    // Layout runs after the frame's updates, before the next frame's input.
    void LateUpdate() override { SetLayout(); }
    void OnEnable() override { SetLayout(); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    template <class T>
    static void DescribeGroup(sys::TypeBuilder<T>& t) {
        t.Property("padding", [](const T& g) { return std::vector<int>{g.padding.left, g.padding.right, g.padding.top, g.padding.bottom}; },
                   [](T& g, std::vector<int> p) {
                       p.resize(4, 0);
                       g.padding = RectOffset{p[0], p[1], p[2], p[3]};
                   });
        t.Property("spacing", [](const T& g) { return g.spacing; }, [](T& g, decltype(g.spacing) v) { g.spacing = v; });
        t.Property("childAlignment", [](const T& g) { return g.childAlignment; }, [](T& g, decltype(g.childAlignment) v) { g.childAlignment = v; });
        t.Property("childControlWidth", [](const T& g) { return g.childControlWidth; }, [](T& g, decltype(g.childControlWidth) v) { g.childControlWidth = v; });
        t.Property("childControlHeight", [](const T& g) { return g.childControlHeight; }, [](T& g, decltype(g.childControlHeight) v) { g.childControlHeight = v; });
        t.Property("childForceExpandWidth", [](const T& g) { return g.childForceExpandWidth; }, [](T& g, decltype(g.childForceExpandWidth) v) { g.childForceExpandWidth = v; });
        t.Property("childForceExpandHeight", [](const T& g) { return g.childForceExpandHeight; }, [](T& g, decltype(g.childForceExpandHeight) v) { g.childForceExpandHeight = v; });
    }

private:
    bool vertical_;
};

class HorizontalLayoutGroup final : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentT(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    static void Describe(sys::TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup final : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentT(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    static void Describe(sys::TypeBuilder<VerticalLayoutGroup>& t);
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Cells of cellSize placed row by row from the top left inside the padding, spacing apart: as many
// columns as fit the width (Flexible), or a fixed number of columns or rows. Each layout pass asks
// for the horizontal input, then the vertical, then places the children.
class GridLayoutGroup : public ComponentT<GridLayoutGroup> {
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    RectOffset padding;
    sys::Vector2 cellSize{100.0f, 100.0f};
    sys::Vector2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // The layout inputs along each axis (the group's preferred size from its cells); subclasses
    // adjust the cells first.
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical();
    float preferredWidth() const noexcept { return preferred_[0]; }
    float preferredHeight() const noexcept { return preferred_[1]; }
    // The inputs, then the cells placed.
    void SetLayout();
    void LateUpdate() override { SetLayout(); }
    void OnEnable() override { SetLayout(); }

    static void Describe(sys::TypeBuilder<GridLayoutGroup>& t);

protected:
    template <class T>
    static void DescribeGrid(sys::TypeBuilder<T>& t) {
        t.Property("padding", [](const T& g) { return std::vector<int>{g.padding.left, g.padding.right, g.padding.top, g.padding.bottom}; },
                   [](T& g, std::vector<int> p) {
                       p.resize(4, 0);
                       g.padding = RectOffset{p[0], p[1], p[2], p[3]};
                   });
        ENGINE_UI_LAYOUT_FIELD(cellSize);
        ENGINE_UI_LAYOUT_FIELD(spacing);
        ENGINE_UI_LAYOUT_FIELD(constraint);
        ENGINE_UI_LAYOUT_FIELD(constraintCount);
    }

private:
    std::vector<RectTransform*> Children() const;
    int Columns(int count) const;
    float preferred_[2] = {0.0f, 0.0f};
};

}  // namespace engine::ui

#undef ENGINE_UI_LAYOUT_FIELD

SYS_ENUM(engine::ui::GridConstraint, "Engine.UI.GridLayoutGroup+Constraint", Flexible, FixedColumnCount, FixedRowCount)
