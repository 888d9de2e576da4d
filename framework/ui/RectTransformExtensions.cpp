/*
 * Converts between a rect transform and the screen rectangle it covers, using the given canvas's
 * camera both ways. Reading bounds the projected corners; writing maps two opposite screen corners
 * into local space.
 */
#include "framework/ui/RectTransformExtensions.hpp"

#include "framework/core/helpers/RectExtensions.hpp"

namespace Quorvale::Ui {

namespace {
const engine::Camera* CameraOf(const engine::ui::Canvas* canvas) { return canvas ? canvas->worldCamera() : nullptr; }
}  // namespace

sys::Rect RectTransformExtensions::GetScreenRectangle(const engine::ui::RectTransform& transform,
                                                      const engine::ui::Canvas* canvas) {
    const engine::Camera* camera = CameraOf(canvas);
    auto corners = transform.GetWorldCorners();
    sys::Vector2 first = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    // Starts with no size at the first corner, because starting at the origin would draw (0, 0)
    // into the bounds.
    sys::Rect result(first, {0.0f, 0.0f});
    for (std::size_t i = 1; i < corners.size(); ++i)
        result = RectExtensions::AddPoint(result, engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[i]));
    return result;
}

void RectTransformExtensions::SetScreenRectangle(engine::ui::RectTransform& transform, const engine::ui::Canvas* canvas,
                                                 const sys::Rect& rectangle) {
    const engine::Camera* camera = CameraOf(canvas);
    sys::Vector2 low, high;
    // Both corners must convert before anything is changed; otherwise the transform stays as it
    // was.
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform, rectangle.min(), camera, low) ||
        !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform, rectangle.max(), camera, high))
        return;
    // With low (-10, -20) and high (30, 40), the position moves by (10, 10) and the size delta
    // becomes (40, 60).
    sys::Vector2 middle = (low + high) * 0.5f;
    transform.SetAnchoredPosition(transform.anchoredPosition() + middle);
    transform.SetSizeDelta(high - low);
}

}  // namespace Quorvale::Ui
