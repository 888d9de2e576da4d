/*
 * Applies a scale to authored layout sizes at the moment they are asked for, so a change of the
 * reference rectangle shows in the next query. The scale function takes the mode as a plain int
 * because two classes with separate Mode enums use it.
 */
#include "framework/ui/layout/ScaledLayoutElement.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

namespace Quorvale::Ui {

float ScaledLayout::Scale(const engine::ui::RectTransform* referenceTransform, int mode, float targetSize) {
    // Returning early here also means targetSize, zero by default, is not used as a divisor while
    // scaling is off.
    if (!referenceTransform || mode == 0) return 1.0f;
    sys::Rect reference = referenceTransform->rect();
    return (mode == 1 ? reference.width : reference.height) / targetSize;
}

namespace {

// An unset size (negative) stays unset.
float Scaled(float authored, float scale) { return authored < 0.0f ? authored : authored * scale; }

}  // namespace

// At a scale of 1.5 an authored minimum of 40 is reported as 60, while -1 is still reported as -1.
float ScaledLayoutElement::LayoutMinSize(int axis) const { return Scaled(LayoutElement::LayoutMinSize(axis), Scale()); }

float ScaledLayoutElement::LayoutPreferredSize(int axis) const {
    return Scaled(LayoutElement::LayoutPreferredSize(axis), Scale());
}

void ScaledLayoutElement::Describe(sys::TypeBuilder<ScaledLayoutElement>& t) {
    t.Named("Quorvale.Ui.ScaledLayoutElement", "fw_ui");
    DescribeElement(t);
    t.Field("referenceTransform", &ScaledLayoutElement::referenceTransform);
    t.Field("mode", &ScaledLayoutElement::mode);
    t.Field("targetSize", &ScaledLayoutElement::targetSize);
}

}  // namespace Quorvale::Ui
