#pragma once
// The per-axis noise sway of a camera rig: each axis samples the engine's Perlin noise along its
// own offset, scaled by sin(game time) and by a magnitude that grows with the zoom value.
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"

namespace Fennmoor {

class CameraPerlinNoise {
public:
    struct CoordinateAttributes {
        float xTimerStart = 0.0f;
        float yTimerStart = 0.0f;
        sys::Vector2 magnitudeRange{1.0f, 1.0f};
        float speed = 1.0f;

        // The axis value at game time t (seconds) and zoom value z (clamped to 0..1).
        float Value(float t, float normalisedZoomValue) const;
        static void Describe(sys::TypeBuilder<CoordinateAttributes>& t);
    };

    // The three axis values at the engine's game time (scaled time since start).
    sys::Vector3 GetCurrentValue(float normalisedZoomValue) const;
    sys::Vector3 ValueAt(float t, float normalisedZoomValue) const;

    static void Describe(sys::TypeBuilder<CameraPerlinNoise>& t);

    CoordinateAttributes coordinateAttributesX;
    CoordinateAttributes coordinateAttributesY;
    CoordinateAttributes coordinateAttributesZ;
};

}  // namespace Fennmoor
