/*
 * Projects the world corners of a UI rectangle onto the screen and hands their bounding box to a
 * camera as its viewport. OnStart and the per-frame update share Refresh, which checks the
 * references again because they can become empty after the start.
 */
#include "framework/ui/layout/CameraViewportFitter.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

#include <algorithm>

namespace Quorvale::Ui {

void CameraViewportFitter::OnStart() {
    if (!rectTransform || !targetCamera || !canvas) {
        SetEnabled(false);
        return;
    }
    Refresh();
}

void CameraViewportFitter::Refresh() {
    if (!rectTransform || !targetCamera || !canvas) return;
    sys::Vector2 screen = engine::ui::Canvas::ScreenSize();
    // Starting inverted lets the corners pull both bounds into place. On a screen 1920 wide,
    // corners at x 480 and 1440 give 0.25 and 0.75, so the viewport starts at 0.25 and is 0.5
    // wide.
    sys::Vector2 min{1.0f, 1.0f}, max{0.0f, 0.0f};
    for (const sys::Vector3& corner : rectTransform->GetWorldCorners()) {
        sys::Vector2 point = engine::ui::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), corner);
        point = {point.x / screen.x, point.y / screen.y};
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    targetCamera->SetRect(sys::Rect(min.x, min.y, max.x - min.x, max.y - min.y));
}

void CameraViewportFitter::Describe(sys::TypeBuilder<CameraViewportFitter>& t) {
    t.Named("Quorvale.Ui.CameraViewportFitter", "fw_ui");
    t.Field("rectTransform", &CameraViewportFitter::rectTransform);
    t.Field("canvas", &CameraViewportFitter::canvas);
    t.Field("targetCamera", &CameraViewportFitter::targetCamera);
}

}  // namespace Quorvale::Ui
