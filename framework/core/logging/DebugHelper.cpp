/*
 * Breaks arrows and crosshairs down into single lines and passes each to lineSink. Every shape
 * ends in DrawLine, which alone reads the attributes, so the strokes of one shape share their
 * colour, duration and depth test.
 */
#include "framework/core/logging/DebugHelper.hpp"

#include <string>

#include "engine/lang/errors.hpp"

namespace Quorvale {

using Maths::Normal;

const DebugHelper::LineAttributes DebugHelper::defaultAttributes{};

void DebugHelper::DrawLine(const sys::Vector3& start, const sys::Vector3& end,
                           const std::optional<LineAttributes>& attributes) {
    const LineAttributes& a = attributes ? *attributes : defaultAttributes;
    // Starts as a white line with duration 0 and depth test on; each attribute type overwrites
    // only the fields it names, so Colour leaves a.duration unread.
    Line line{start, end, sys::Color::white, 0.0f, true};
    switch (a.type) {
        case LineAttributes::Type::Default: break;
        case LineAttributes::Type::Colour: line.colour = a.colour; break;
        case LineAttributes::Type::ColourDuration:
            line.colour = a.colour;
            line.duration = a.duration;
            break;
        case LineAttributes::Type::ColourDurationDepthTest:
            line.colour = a.colour;
            line.duration = a.duration;
            line.depthTest = a.depthTest;
            break;
        default:
            throw sys::ArgumentOutOfRangeException(
                "type", "Unexpected type " + std::to_string(static_cast<int>(a.type)));
    }
    // Without a sink the line is dropped, but an unexpected type has already thrown by then.
    if (lineSink) lineSink(line);
}

void DebugHelper::DrawArrow(const sys::Vector3& from, const sys::Vector3& to,
                            const std::optional<LineAttributes>& attributes) {
    const sys::Vector3 vector = to - from;
    const float length = vector.magnitude();
    const Normal d = Normal::FromNonNormalisedVector(vector);
    const Normal helper = Normal::Dot(d, Normal::forward) > 0.707f ? Normal::up : Normal::forward;
    // For an arrow pointing up, helper is forward, a is right, b is back and c is left.
    const Normal a = Normal::Cross(d, helper);
    const Normal b = Normal::Cross(d, a);
    const Normal c = Normal::Cross(d, b);  // opposite to a
    DrawLine(from, to, attributes);
    // The head scales with the arrow: at length 4 its strokes run from the tip to points 1 back
    // along the shaft and 0.4 out to the side.
    const sys::Vector3 base = to - d * (0.25f * length);
    const float spread = 0.1f * length;
    DrawLine(to, base + c * spread, attributes);
    DrawLine(to, base - c * spread, attributes);
    DrawLine(to, base + b * spread, attributes);
    DrawLine(to, base - b * spread, attributes);
}

void DebugHelper::DrawArrow(const sys::Vector3& from, const Normal& direction, float length,
                            const std::optional<LineAttributes>& attributes) {
    DrawArrow(from, from + direction * length, attributes);
}

void DebugHelper::DrawArrow(const sys::Vector3& from, const Normal& direction,
                            const std::optional<LineAttributes>& attributes) {
    DrawArrow(from, direction, 1.0f, attributes);
}

void DebugHelper::DrawCrosshair(const sys::Vector3& position, float size,
                                const std::optional<LineAttributes>& attributes) {
    // size is the reach from the centre, so each line is twice as long: size 0.5 gives lines of
    // length 1.
    DrawLine(position + sys::Vector3::left * size, position + sys::Vector3::right * size, attributes);
    DrawLine(position + sys::Vector3::up * size, position + sys::Vector3::down * size, attributes);
    DrawLine(position + sys::Vector3::forward * size, position + sys::Vector3::back * size, attributes);
}

}  // namespace Quorvale
