#pragma once
// Layout elements and groups. A group places its active children (those with a rectangle and not
// set to ignore layout) one after another along its axis, inside its padding, with spacing between;
// each child takes its preferred size (its layout element's, else its current size), and when the
// group controls and force-expands an axis the children share the room left over (along the axis)
// or fill the group (across it). Children are anchored at the group's top left.
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

class LayoutElement final : public ComponentT<LayoutElement> {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    // -1: not set.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;

    static void Describe(sys::TypeBuilder<LayoutElement>& t);
};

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

}  // namespace engine::ui
