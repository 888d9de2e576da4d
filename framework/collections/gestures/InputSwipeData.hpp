#pragma once
// A quick single-finger flick: the touch manager records the touch-down point and the positions of
// the first moves, counts the time since touch-down, and hands the record out when the flick lifts.
#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale {

class InputSwipeData {
public:
    static constexpr float SwipeDuration = 0.3f;  // seconds
    static constexpr float SwipeDistance = 15.0f;  // pixels

    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3, Unknown = 4 };

    // An empty record, direction from its points.
    InputSwipeData() = default;
    // A record with a fixed direction and no points.
    explicit InputSwipeData(Direction direction) : definedDiration(direction) {}

    // The fixed direction, else the one of the first two points.
    Direction SwipeDirection() const;

    // Screen positions in pixels, y up; only the first two decide the direction.
    Collections::Generic::List<sys::Vector2> touchPositions;
    float swipeTimer = 0.0f;
    Direction definedDiration = Direction::Unknown;

private:
    // Unknown while fewer than two points are recorded.
    Direction CalculateDirection() const;
};

}  // namespace Quorvale

SYS_ENUM(Quorvale::InputSwipeData::Direction, "Quorvale.InputSwipeData+Direction", Left, Right, Up, Down, Unknown)
