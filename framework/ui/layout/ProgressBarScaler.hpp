#pragma once
// A bar that grows from one edge of its parent: each frame its size along that edge's axis is
// the parent's current size times the interpolation from minimumScale to maximumScale by
// progress, inset from the edge as it was when it started.
#include "engine/ui/rect_transform.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Quorvale::Ui {

class ProgressBarScaler : public engine::ComponentT<ProgressBarScaler, KilnBehaviour>,
                          public engine::ui::IRectTransformDimensionsChangeHandler {
public:
    using Edge = engine::ui::RectTransform::Edge;

    ProgressBarScaler() = default;
    ProgressBarScaler(const ProgressBarScaler&) = default;

    Edge edge = Edge::Left;
    // Written by the progress populator.
    float progress = 0.0f;
    float minimumScale = 0.0f;
    float maximumScale = 1.0f;

    // Captured by Initialise().
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
    engine::Ref<engine::ui::RectTransform> localTransform;
    engine::Ref<engine::ui::RectTransform> parentTransform;

    // Captures the size and the insets from the anchors, and enables the bar.
    void Initialise();
    // With a parent, a disabled bar initialises itself.
    void DimensionsChanged();

    void OnStart() override;
    // "Unsupported edge mode" (invalid operation) for an edge outside the four.
    void Update() override;
    void OnRectTransformDimensionsChange() override { DimensionsChanged(); }

    static void Describe(sys::TypeBuilder<ProgressBarScaler>& t);
};

}  // namespace Quorvale::Ui

SYS_ENUM(engine::ui::RectTransform::Edge, "Engine.UI.RectTransform+Edge", Left, Right, Top, Bottom)
