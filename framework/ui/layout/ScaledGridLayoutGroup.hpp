#pragma once
// A grid whose cell size follows a reference rectangle: unscaledCellSize times the scale of
// ScaledLayout::Scale, set before each horizontal and each vertical layout calculation.
#include "framework/ui/layout/ScaledLayoutElement.hpp"

namespace Quorvale::Ui {

class ScaledGridLayoutGroup : public engine::ComponentT<ScaledGridLayoutGroup, engine::ui::GridLayoutGroup> {
public:
    enum class Mode { Unscaled = 0, Width = 1, Height = 2 };

    ScaledGridLayoutGroup() = default;
    ScaledGridLayoutGroup(const ScaledGridLayoutGroup&) = default;

    engine::Ref<engine::ui::RectTransform> referenceTransform;
    Mode mode = Mode::Unscaled;
    float targetSize = 0.0f;
    sys::Vector2 unscaledCellSize{100.0f, 100.0f};

    float Scale() const { return ScaledLayout::Scale(referenceTransform.get(), static_cast<int>(mode), targetSize); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

    static void Describe(sys::TypeBuilder<ScaledGridLayoutGroup>& t);
};

}  // namespace Quorvale::Ui

SYS_ENUM(Quorvale::Ui::ScaledGridLayoutGroup::Mode, "Quorvale.Ui.ScaledGridLayoutGroup+Mode", Unscaled, Width, Height)
