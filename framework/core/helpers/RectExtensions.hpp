#pragma once
// Rectangle arithmetic over minimum and maximum corners: results are built from a minimum and a
// maximum corner (width = max x - min x, height = max y - min y).
#include <algorithm>

#include "engine/lang/maths.hpp"

namespace Quorvale {

class RectExtensions {
public:
    RectExtensions() = delete;

    // Rebuilt from its own corners; a negative width or height is kept.
    static sys::Rect NonInverted(const sys::Rect& rectangle) {
        return sys::Rect::MinMaxRect(rectangle.xMin(), rectangle.yMin(), rectangle.xMax(), rectangle.yMax());
    }

    static sys::Rect Union(const sys::Rect& rectangle, const sys::Rect& otherRectangle) {
        return sys::Rect::MinMaxRect(std::min(rectangle.xMin(), otherRectangle.xMin()),
                                     std::min(rectangle.yMin(), otherRectangle.yMin()),
                                     std::max(rectangle.xMax(), otherRectangle.xMax()),
                                     std::max(rectangle.yMax(), otherRectangle.yMax()));
    }

    // Grown so that it contains the point.
    static sys::Rect AddPoint(const sys::Rect& rectangle, const sys::Vector2& point) {
        return sys::Rect::MinMaxRect(std::min(rectangle.xMin(), point.x), std::min(rectangle.yMin(), point.y),
                                     std::max(rectangle.xMax(), point.x), std::max(rectangle.yMax(), point.y));
    }
};

}  // namespace Quorvale
