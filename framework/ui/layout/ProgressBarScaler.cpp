/*
 * Sizes a bar from its parent's current size on each update while holding the inset measured at
 * initialisation. OnStart finds both rectangles and Initialise captures the measurements and
 * enables the component. The enabled state doubles as the sign that measurements exist: a disabled
 * bar is measured when its dimensions next change, an enabled one is not measured again.
 */
#include "framework/ui/layout/ProgressBarScaler.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

namespace Quorvale::Ui {

void ProgressBarScaler::OnStart() {
    KilnBehaviour::OnStart();
    localTransform = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    engine::Transform* parent = transform().parent();
    parentTransform = engine::Ref<engine::ui::RectTransform>(parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr);
    sys::Rect own = localTransform ? localTransform->rect() : sys::Rect{};
    if (parentTransform && own.width != 0.0f && own.height != 0.0f) {
        Initialise();
        return;
    }
    // Disabling has to come before the DimensionsChanged call below, which acts only on a disabled
    // bar. With both rectangles present that call initialises the bar at once; otherwise it stays
    // off.
    SetEnabled(false);
    if (localTransform) localTransform->SetSizeWithCurrentAnchors(0, 1.0f);
    DimensionsChanged();
}

void ProgressBarScaler::DimensionsChanged() {
    // Once the bar is enabled, the size changes that Update itself causes do not trigger a new
    // capture.
    if (parentTransform && localTransform && !enabled()) Initialise();
}

void ProgressBarScaler::Initialise() {
    sys::Vector2 size = localTransform->rect().size();
    sys::Vector2 parentSize = parentTransform->rect().size();
    width = size.x;
    height = size.y;
    // Anchors are fractions of the parent, so in a parent 400 wide an anchorMin.x of 0.1 gives a
    // left inset of 40. The inset is then fixed and does not follow later changes of the parent.
    left = localTransform->anchorMin().x * parentSize.x;
    right = (1.0f - localTransform->anchorMax().x) * parentSize.x;
    // Measured as authored: top with the lower anchor, bottom with the upper one.
    top = localTransform->anchorMin().y * parentSize.y;
    bottom = (1.0f - localTransform->anchorMax().y) * parentSize.y;
    SetEnabled(true);
}

void ProgressBarScaler::Update() {
    if (!localTransform || !parentTransform) return;
    float f = sys::Mathf::Lerp(minimumScale, maximumScale, sys::Mathf::Clamp01(progress));
    sys::Vector2 parentSize = parentTransform->rect().size();
    switch (edge) {
        case Edge::Left:
            // The captured width cancels out, leaving the parent's size times f. With scales 0.2
            // to 1, progress 0.5 gives f = 0.6, and a parent 400 wide gives a bar of 240.
            localTransform->SetInsetAndSizeFromParentEdge(edge, left, parentSize.x / width * (f * width));
            return;
        case Edge::Right:
            localTransform->SetInsetAndSizeFromParentEdge(edge, right, parentSize.x / width * (f * width));
            return;
        case Edge::Top:
            localTransform->SetInsetAndSizeFromParentEdge(edge, top, parentSize.y / height * (f * height));
            return;
        case Edge::Bottom:
            localTransform->SetInsetAndSizeFromParentEdge(edge, bottom, parentSize.y / height * (f * height));
            return;
    }
    throw sys::InvalidOperationException("Unsupported edge mode");
}

void ProgressBarScaler::Describe(sys::TypeBuilder<ProgressBarScaler>& t) {
    t.Named("Quorvale.Ui.ProgressBarScaler", "fw_ui");
    t.Field("edge", &ProgressBarScaler::edge);
    t.Field("progress", &ProgressBarScaler::progress);
    t.Field("minimumScale", &ProgressBarScaler::minimumScale);
    t.Field("maximumScale", &ProgressBarScaler::maximumScale);
}

}  // namespace Quorvale::Ui
