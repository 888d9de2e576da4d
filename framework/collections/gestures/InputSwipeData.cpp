#include "framework/collections/gestures/InputSwipeData.hpp"

namespace Quorvale {

InputSwipeData::Direction InputSwipeData::SwipeDirection() const {
    return definedDiration != Direction::Unknown ? definedDiration : CalculateDirection();
}

InputSwipeData::Direction InputSwipeData::CalculateDirection() const {
    if (touchPositions.Count() < 2) return Direction::Unknown;
    const sys::Vector2 step = (touchPositions.Item(1) - touchPositions.Item(0)).normalized();
    const float angle = sys::Vector2::Angle(step, sys::Vector2::right);
    if (angle < 45.0f) return Direction::Right;
    if (angle >= 135.0f) return Direction::Left;
    return step.y > 0.0f ? Direction::Up : Direction::Down;
}

}  // namespace Quorvale
