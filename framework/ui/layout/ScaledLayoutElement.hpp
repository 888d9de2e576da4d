#pragma once
// Layout sizes that follow a reference rectangle: in Width (Height) mode every authored size is
// multiplied by the reference's width (height) over targetSize.
#include "engine/ui/layout.hpp"

namespace Quorvale::Ui {

namespace ScaledLayout {
// 1 without a reference or in mode 0 (unscaled); mode 1 the reference's width / targetSize, mode 2
// its height / targetSize.
float Scale(const engine::ui::RectTransform* referenceTransform, int mode, float targetSize);
}  // namespace ScaledLayout

// The fields keep the authored sizes; the layout reads the minimum and preferred sizes scaled (the
// flexible ones as they are).
class ScaledLayoutElement : public engine::ComponentT<ScaledLayoutElement, engine::ui::LayoutElement> {
public:
    enum class Mode { Unscaled = 0, Width = 1, Height = 2 };

    ScaledLayoutElement() = default;
    ScaledLayoutElement(const ScaledLayoutElement&) = default;

    engine::Ref<engine::ui::RectTransform> referenceTransform;
    Mode mode = Mode::Unscaled;
    float targetSize = 0.0f;

    float Scale() const { return ScaledLayout::Scale(referenceTransform.get(), static_cast<int>(mode), targetSize); }

    float LayoutMinSize(int axis) const override;
    float LayoutPreferredSize(int axis) const override;

    static void Describe(sys::TypeBuilder<ScaledLayoutElement>& t);
};

}  // namespace Quorvale::Ui

SYS_ENUM(Quorvale::Ui::ScaledLayoutElement::Mode, "Quorvale.Ui.ScaledLayoutElement+Mode", Unscaled, Width, Height)
