#pragma once
// What a component tells the layout groups about the size it wants. Layout groups ask every
// component of a child that implements this; along each axis the highest layout priority that
// gives a value (0 or more) wins, and among equals the largest value.
namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // axis 0: width, 1: height. A negative value gives no opinion.
    virtual float LayoutMinSize(int axis) const = 0;
    virtual float LayoutPreferredSize(int axis) const = 0;
    virtual float LayoutFlexibleSize(int axis) const = 0;
    virtual int layoutPriority() const { return 1; }
};

}  // namespace engine::ui
