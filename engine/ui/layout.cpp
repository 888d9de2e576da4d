/*
 * Measures and places the children of layout groups. The utility functions pick one winning value
 * from a child's components, and the linear group settles every size from these before it
 * positions anything. The grid does not ask for them: it derives a column count from its settings
 * or width and gives each cell the same size. Both filter children through the same helper and
 * write through the RectTransform setters.
 */
#include "engine/ui/layout.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::ui {

void LayoutElement::Describe(sys::TypeBuilder<LayoutElement>& t) {
    t.Named("Engine.UI.LayoutElement", "engine_ui");
    DescribeElement(t);
}

namespace LayoutUtility {

namespace {

template <class Read>
float Winning(const RectTransform& rect, Read read) {
    float best = -1.0f;
    int bestPriority = std::numeric_limits<int>::min();
    for (const ILayoutElement* element : rect.sceneObject().GetComponents<ILayoutElement>()) {
        if (auto* behaviour = dynamic_cast<const Behaviour*>(element); behaviour && !behaviour->enabled()) continue;
        float value = read(*element);
        // Skipped before the priority is looked at, so a silent high priority does not block a
        // lower one: -1 at priority 2 with 80 and 120 at priority 1 gives 120.
        if (value < 0.0f) continue;
        int priority = element->layoutPriority();
        if (priority > bestPriority || (priority == bestPriority && value > best)) {
            best = value;
            bestPriority = priority;
        }
    }
    return best;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return Winning(rect, [axis](const ILayoutElement& e) { return e.LayoutMinSize(axis); });
}

float GetPreferredValue(const RectTransform& rect, int axis) {
    return Winning(rect, [axis](const ILayoutElement& e) { return e.LayoutPreferredSize(axis); });
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return Winning(rect, [axis](const ILayoutElement& e) { return e.LayoutFlexibleSize(axis); });
}

// Falls back to the current size instead of -1, then raises it to the minimum: preferred 50 with
// minimum 80 gives 80. A preferred 0 counts as given.
float GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = GetPreferredValue(rect, axis);
    float minimum = GetMinSize(rect, axis);
    float size = preferred >= 0.0f ? preferred : (axis == 0 ? rect.rect().width : rect.rect().height);
    return minimum >= 0.0f ? std::max(size, minimum) : size;
}

}  // namespace LayoutUtility

namespace {

struct Child {
    RectTransform* rect;
    sys::Vector2 size;  // preferred
    sys::Vector2 flexible;
};

// The children a group places: active, with a rectangle and not set to ignore layout.
std::vector<RectTransform*> LayoutChildren(const Transform& t) {
    std::vector<RectTransform*> children;
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        if (!c->sceneObject().activeInHierarchy()) continue;
        RectTransform* rect = c->GetComponent<RectTransform>();
        if (!rect) continue;
        const LayoutElement* element = c->GetComponent<LayoutElement>();
        if (element && element->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

// 0 for start, 0.5 for centre, 1 for end, per axis (y: 0 top).
sys::Vector2 Alignment(TextAnchor anchor) {
    // Reads the anchor's number as a 3 by 3 table, row by row: 5 is column 2, row 1, so {1, 0.5}.
    // Renumbering TextAnchor would break this.
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

// Measures the children, settles their final sizes, then writes. Child sizes are read before the
// first setter runs, so placing one cannot disturb another's figures.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own || !hasOwner()) return;
    std::vector<Child> children;
    for (RectTransform* rect : LayoutChildren(transform())) {
        // No opinion comes back as -1; as 0 it cannot lower the total weight.
        sys::Vector2 flexible{std::max(0.0f, LayoutUtility::GetFlexibleSize(*rect, 0)),
                              std::max(0.0f, LayoutUtility::GetFlexibleSize(*rect, 1))};
        // Only a controlled axis uses the preferred size (a text measures itself for it).
        sys::Vector2 current = rect->rect().size();
        sys::Vector2 preferred{childControlWidth ? LayoutUtility::GetPreferredSize(*rect, 0) : current.x,
                               childControlHeight ? LayoutUtility::GetPreferredSize(*rect, 1) : current.y};
        children.push_back({rect, preferred, flexible});
    }
    sys::Rect box = own->rect();
    int along = vertical_ ? 1 : 0, across = 1 - along;
    sys::Vector2 inner{box.width - static_cast<float>(padding.left + padding.right),
                       box.height - static_cast<float>(padding.top + padding.bottom)};
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // With an inner width of 300, children of 50 and 70 and spacing 10, used becomes 130 and room
    // 170.
    float used = 0.0f, flexTotal = 0.0f;
    for (const Child& c : children) {
        used += c.size[along];
        flexTotal += expand[along] ? std::max(1.0f, c.flexible[along]) : c.flexible[along];
    }
    if (!children.empty()) used += spacing * static_cast<float>(children.size() - 1);
    float room = inner[along] - used;
    // Room is handed out but never taken back: children that overflow keep their sizes and run
    // past the inner box.
    bool shares = control[along] && room > 0.0f && flexTotal > 0.0f;

    // Sizes first, so the alignment sees the total.
    std::vector<sys::Vector2> sizes;
    float total = 0.0f;
    for (const Child& c : children) {
        sys::Vector2 size = control[0] || control[1] ? c.size : c.rect->rect().size();
        if (!control[0]) size.x = c.rect->rect().width;
        if (!control[1]) size.y = c.rect->rect().height;
        if (shares) {
            // Force expand gives each child a weight of at least 1. Two such weights split a room
            // of 170 into 85 each, so 50 and 70 become 135 and 155.
            float weight = expand[along] ? std::max(1.0f, c.flexible[along]) : c.flexible[along];
            size[along] += room * weight / flexTotal;
        }
        // Nothing is shared across the axis: a stretching child takes the whole inner size, even
        // when its preferred size is larger.
        if (control[across] && (expand[across] || c.flexible[across] > 0.0f)) size[across] = inner[across];
        sizes.push_back(size);
        total += size[along];
    }
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);

    sys::Vector2 align = Alignment(childAlignment);
    float alignAlong = along == 0 ? align.x : align.y;
    float alignAcross = across == 0 ? align.x : align.y;
    // Where the first child starts. Once room is shared the total fills the inner size and this is
    // about 0; otherwise inner 300, total 130 and centre alignment give 85. Overflow makes it
    // negative, so centred children stick out on both sides.
    float cursor = (inner[along] - total) * alignAlong;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* rect = children[i].rect;
        sys::Vector2 size = sizes[i];
        // With both anchors on one point the parent adds nothing to the size, so the size delta is
        // the size itself.
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetSizeDelta(size);
        // Offsets from the top left corner of the inner box, x right, y down.
        sys::Vector2 offset{};
        offset[along] = cursor;
        offset[across] = (inner[across] - size[across]) * alignAcross;
        sys::Vector2 pivot = rect->pivot();
        // The anchored position locates the pivot, and its y grows upward, hence the minus. At
        // offset 0, padding left 10, width 100 and pivot 0.5 give x 60.
        sys::Vector2 position{static_cast<float>(padding.left) + offset.x + size.x * pivot.x,
                              -(static_cast<float>(padding.top) + offset.y + size.y * (1.0f - pivot.y))};
        rect->SetAnchoredPosition(position);
        cursor += size[along] + spacing;
    }
}

void HorizontalLayoutGroup::Describe(sys::TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Named("Engine.UI.HorizontalLayoutGroup", "engine_ui");
    DescribeGroup(t);
}

void VerticalLayoutGroup::Describe(sys::TypeBuilder<VerticalLayoutGroup>& t) {
    t.Named("Engine.UI.VerticalLayoutGroup", "engine_ui");
    DescribeGroup(t);
}

std::vector<RectTransform*> GridLayoutGroup::Children() const { return LayoutChildren(transform()); }

// At least 1 in every case, because callers divide by it.
int GridLayoutGroup::Columns(int count) const {
    if (count <= 0) return 1;
    if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up: 7 cells in 3 rows need 3 columns. Filling still goes row by row, so 4 cells
        // get 2 columns and use only 2 rows.
        return (count + rows - 1) / rows;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    float width = own ? own->rect().width : 0.0f;
    // One spacing is added because the last column needs none after it: width 320 without padding,
    // cells of 100 and spacing 10 give 330 / 110 = 3.
    float inner = width - static_cast<float>(padding.left + padding.right) + spacing.x;
    // The 0.001 keeps rounding from dropping a column that fits exactly. A step of 0 or less
    // cannot divide, so all cells go in one row.
    int fit = cellSize.x + spacing.x > 0.0f ? static_cast<int>(std::floor(inner / (cellSize.x + spacing.x) + 0.001f)) : count;
    return std::clamp(fit, 1, count);
}

// Without cells only the padding remains. A fixed column count is taken whole: 2 cells under 5
// columns ask for the width of 5.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    if (!hasOwner()) return;
    int count = static_cast<int>(Children().size());
    int columns = count == 0 ? 0 : Columns(count);
    preferred_[0] = static_cast<float>(padding.left + padding.right) + cellSize.x * static_cast<float>(columns) +
                    spacing.x * static_cast<float>(std::max(0, columns - 1));
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    if (!hasOwner()) return;
    int count = static_cast<int>(Children().size());
    int rows = count == 0 ? 0 : (count + Columns(count) - 1) / Columns(count);
    preferred_[1] = static_cast<float>(padding.top + padding.bottom) + cellSize.y * static_cast<float>(rows) +
                    spacing.y * static_cast<float>(std::max(0, rows - 1));
}

void GridLayoutGroup::SetLayout() {
    if (!hasOwner() || !GetComponent<RectTransform>()) return;
    // Both run before the columns are counted, because an override may change the cells used
    // below.
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    std::vector<RectTransform*> children = Children();
    int columns = Columns(static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* rect = children[i];
        // Index 4 with 3 columns lands in column 1, row 1. Children filtered out are not in the
        // list, so they leave no gap.
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetSizeDelta(cellSize);
        sys::Vector2 pivot = rect->pivot();
        float left = static_cast<float>(padding.left) + (cellSize.x + spacing.x) * static_cast<float>(column);
        float top = static_cast<float>(padding.top) + (cellSize.y + spacing.y) * static_cast<float>(row);
        rect->SetAnchoredPosition({left + cellSize.x * pivot.x, -(top + cellSize.y * (1.0f - pivot.y))});
    }
}

void GridLayoutGroup::Describe(sys::TypeBuilder<GridLayoutGroup>& t) {
    t.Named("Engine.UI.GridLayoutGroup", "engine_ui");
    DescribeGrid(t);
}

}  // namespace engine::ui
