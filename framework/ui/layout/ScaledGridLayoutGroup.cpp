/*
 * Derives the grid's cell size from the authored one and then lets the base grid do the layout.
 * Because cellSize is overwritten on both passes, a lasting change has to go into
 * unscaledCellSize.
 */
#include "framework/ui/layout/ScaledGridLayoutGroup.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"

namespace Quorvale::Ui {

void ScaledGridLayoutGroup::CalculateLayoutInputHorizontal() {
    // Starting from the unscaled size keeps the factor from compounding over repeated passes. A
    // 100 by 100 cell with a reference 1500 wide and a target of 1000 becomes 150 by 150.
    cellSize = unscaledCellSize * Scale();
    GridLayoutGroup::CalculateLayoutInputHorizontal();
}

void ScaledGridLayoutGroup::CalculateLayoutInputVertical() {
    cellSize = unscaledCellSize * Scale();
    GridLayoutGroup::CalculateLayoutInputVertical();
}

void ScaledGridLayoutGroup::Describe(sys::TypeBuilder<ScaledGridLayoutGroup>& t) {
    t.Named("Quorvale.Ui.ScaledGridLayoutGroup", "fw_ui");
    DescribeGrid(t);
    t.Field("referenceTransform", &ScaledGridLayoutGroup::referenceTransform);
    t.Field("mode", &ScaledGridLayoutGroup::mode);
    t.Field("targetSize", &ScaledGridLayoutGroup::targetSize);
    t.Field("unscaledCellSize", &ScaledGridLayoutGroup::unscaledCellSize);
}

}  // namespace Quorvale::Ui
