#pragma once
// Screen rectangles of rect transforms.
#include "engine/lang/maths.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Quorvale::Ui {

class RectTransformExtensions {
public:
    RectTransformExtensions() = delete;

    // The bounding screen rectangle of the transform's world corners, through the canvas's world
    // camera (none without a canvas: a world point's x and y are then its screen point).
    static sys::Rect GetScreenRectangle(const engine::ui::RectTransform& transform, const engine::ui::Canvas* canvas);
    // Moves and sizes the transform so it covers the screen rectangle: the rectangle's corners in
    // the transform's own space; the local position moves by their middle, the size delta becomes
    // their difference.
    static void SetScreenRectangle(engine::ui::RectTransform& transform, const engine::ui::Canvas* canvas,
                                   const sys::Rect& rectangle);
};

}  // namespace Quorvale::Ui
