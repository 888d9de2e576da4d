/*
 * Lets the base image build its mesh, then shifts the first four vertices in pairs and writes them
 * back. The mode decides which pairs move and along which axis; vertices after the fourth are left
 * alone.
 */
#include "framework/ui/layout/SkewImage.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

namespace Quorvale::Ui {

void SkewImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    Image::OnPopulateMesh(vh);
    // A mesh with fewer than four vertices has no full quad to skew and stays as the base built
    // it.
    if (vh.currentVertCount() < 4) return;
    // 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    engine::ui::UIVertex v[4];
    for (int i = 0; i < 4; ++i) vh.PopulateUIVertex(v[i], i);
    switch (skewingMode) {
        case SkewMode::Horizontal: {
            // Both shifts are computed before a vertex moves. The two ends of an edge move
            // equally, so the edge keeps its length: 200 wide at 22.5 gives 200 * 22.5 / 45 = 100
            // to the right, and a negative angle goes left.
            float top = (v[2].position.x - v[1].position.x) * horizontalSkewTopAngle / maxSkewAngle;
            float bottom = (v[3].position.x - v[0].position.x) * horizontalSkewBottomAngle / maxSkewAngle;
            v[1].position.x += top;
            v[2].position.x += top;
            v[0].position.x += bottom;
            v[3].position.x += bottom;
            break;
        }
        case SkewMode::Vertical: {
            float left = (v[1].position.y - v[0].position.y) * verticalSkewLeftAngle / maxSkewAngle;
            float right = (v[2].position.y - v[3].position.y) * verticalSkewRightAngle / maxSkewAngle;
            v[0].position.y += left;
            v[1].position.y += left;
            v[3].position.y += right;
            v[2].position.y += right;
            break;
        }
        // A mode outside the two leaves before the write-back, so the mesh stays unskewed.
        default:
            return;
    }
    for (int i = 0; i < 4; ++i) vh.SetUIVertex(v[i], i);
}

void SkewImage::Describe(sys::TypeBuilder<SkewImage>& t) {
    t.Named("Quorvale.Ui.SkewImage", "fw_ui");
    DescribeImage(t);
    t.Field("skewingMode", &SkewImage::skewingMode);
    t.Field("verticalSkewLeftAngle", &SkewImage::verticalSkewLeftAngle);
    t.Field("verticalSkewRightAngle", &SkewImage::verticalSkewRightAngle);
    t.Field("horizontalSkewTopAngle", &SkewImage::horizontalSkewTopAngle);
    t.Field("horizontalSkewBottomAngle", &SkewImage::horizontalSkewBottomAngle);
}

}  // namespace Quorvale::Ui
