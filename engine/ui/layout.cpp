#include "engine/ui/layout.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_format.hpp"
#include "engine/core/transform.hpp"

#include <vector>

namespace engine::ui {

void LayoutElement::Describe(sys::TypeBuilder<LayoutElement>& t) {
    t.Named("Engine.UI.LayoutElement", "engine_ui");
    t.Field("minWidth", &LayoutElement::minWidth);
    t.Field("minHeight", &LayoutElement::minHeight);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

namespace {

struct Child {
    RectTransform* rect;
    sys::Vector2 size;  // preferred
    sys::Vector2 flexible;
};

float Preferred(const LayoutElement* e, int axis, float current) {
    if (!e) return current;
    float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float minimum = axis == 0 ? e->minWidth : e->minHeight;
    float size = preferred >= 0.0f ? preferred : current;
    return minimum >= 0.0f ? std::max(size, minimum) : size;
}

// 0 for start, 0.5 for centre, 1 for end, per axis (y: 0 top).
sys::Vector2 Alignment(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own || !hasOwner()) return;
    std::vector<Child> children;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        if (!c->sceneObject().activeInHierarchy()) continue;
        RectTransform* rect = c->GetComponent<RectTransform>();
        if (!rect) continue;
        const LayoutElement* element = c->GetComponent<LayoutElement>();
        if (element && element->ignoreLayout) continue;
        sys::Vector2 current = rect->rect().size();
        sys::Vector2 flexible{element && element->flexibleWidth > 0.0f ? element->flexibleWidth : 0.0f,
                              element && element->flexibleHeight > 0.0f ? element->flexibleHeight : 0.0f};
        children.push_back({rect, {Preferred(element, 0, current.x), Preferred(element, 1, current.y)}, flexible});
    }
    sys::Rect box = own->rect();
    int along = vertical_ ? 1 : 0, across = 1 - along;
    sys::Vector2 inner{box.width - static_cast<float>(padding.left + padding.right),
                       box.height - static_cast<float>(padding.top + padding.bottom)};
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    float used = 0.0f, flexTotal = 0.0f;
    for (const Child& c : children) {
        used += c.size[along];
        flexTotal += expand[along] ? std::max(1.0f, c.flexible[along]) : c.flexible[along];
    }
    if (!children.empty()) used += spacing * static_cast<float>(children.size() - 1);
    float room = inner[along] - used;
    bool shares = control[along] && room > 0.0f && flexTotal > 0.0f;

    // Sizes first, so the alignment sees the total.
    std::vector<sys::Vector2> sizes;
    float total = 0.0f;
    for (const Child& c : children) {
        sys::Vector2 size = control[0] || control[1] ? c.size : c.rect->rect().size();
        if (!control[0]) size.x = c.rect->rect().width;
        if (!control[1]) size.y = c.rect->rect().height;
        if (shares) {
            float weight = expand[along] ? std::max(1.0f, c.flexible[along]) : c.flexible[along];
            size[along] += room * weight / flexTotal;
        }
        if (control[across] && (expand[across] || c.flexible[across] > 0.0f)) size[across] = inner[across];
        sizes.push_back(size);
        total += size[along];
    }
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);

    sys::Vector2 align = Alignment(childAlignment);
    float alignAlong = along == 0 ? align.x : align.y;
    float alignAcross = across == 0 ? align.x : align.y;
    float cursor = (inner[along] - total) * alignAlong;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* rect = children[i].rect;
        sys::Vector2 size = sizes[i];
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetSizeDelta(size);
        // Offsets from the top left corner of the inner box, x right, y down.
        sys::Vector2 offset{};
        offset[along] = cursor;
        offset[across] = (inner[across] - size[across]) * alignAcross;
        sys::Vector2 pivot = rect->pivot();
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

}  // namespace engine::ui
