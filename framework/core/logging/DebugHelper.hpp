#pragma once
// Debug lines, arrows and crosshairs in world space, for development. The engine layer has no
// scene view of its own, so every line goes to a sink that a tool (or a test) installs; without
// one nothing is drawn.
#include <functional>
#include <optional>

#include "engine/lang/maths.hpp"
#include "framework/collections/maths/Normal.hpp"

namespace Quorvale {

class DebugHelper {
public:
    struct LineAttributes {
        enum class Type { Default = 0, Colour = 1, ColourDuration = 2, ColourDurationDepthTest = 3 };

        LineAttributes() = default;
        explicit LineAttributes(sys::Color colour) : type(Type::Colour), colour(colour) {}
        LineAttributes(sys::Color colour, float duration) : type(Type::ColourDuration), colour(colour), duration(duration) {}
        LineAttributes(sys::Color colour, float duration, bool depthTest)
            : type(Type::ColourDurationDepthTest), colour(colour), duration(duration), depthTest(depthTest) {}

        Type type = Type::Default;
        sys::Color colour = sys::Color::white;
        float duration = 0.0f;
        bool depthTest = true;
    };

    // One line as the engine's debug drawing takes it (the defaults of a plain line filled in).
    struct Line {
        sys::Vector3 start;
        sys::Vector3 end;
        sys::Color colour;
        float duration;
        bool depthTest;
    };

    static const LineAttributes defaultAttributes;  // type Default
    static inline std::function<void(const Line&)> lineSink;

    // A type outside the four values is an ArgumentOutOfRangeException "Unexpected type " + value.
    static void DrawLine(const sys::Vector3& start, const sys::Vector3& end,
                         const std::optional<LineAttributes>& attributes = std::nullopt);
    // The shaft and a head of four lines, a quarter of the length long.
    static void DrawArrow(const sys::Vector3& from, const sys::Vector3& to,
                          const std::optional<LineAttributes>& attributes = std::nullopt);
    static void DrawArrow(const sys::Vector3& from, const Maths::Normal& direction, float length,
                          const std::optional<LineAttributes>& attributes = std::nullopt);
    static void DrawArrow(const sys::Vector3& from, const Maths::Normal& direction,
                          const std::optional<LineAttributes>& attributes = std::nullopt);
    static void DrawCrosshair(const sys::Vector3& position, float size,
                              const std::optional<LineAttributes>& attributes = std::nullopt);
};

}  // namespace Quorvale
