/*
 * Computes a smooth wobble for three axes from the game time and a zoom value. Each axis evaluates
 * its own attributes independently, and nothing is stored between calls, so the same time and zoom
 * give the same result through ValueAt.
 */
#include "game/junction/camera/CameraPerlinNoise.hpp"

#include <cmath>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/noise.hpp"

namespace Fennmoor {

float CameraPerlinNoise::CoordinateAttributes::Value(float t, float normalisedZoomValue) const {
    const float advanced = t * speed;
    // Blends from x at zoom 0 to y at zoom 1. With a range of (1, 3) a zoom of 0.5 gives 2, and a
    // zoom of 1.7 is clamped and gives 3.
    const float magnitude =
        magnitudeRange.x + (magnitudeRange.y - magnitudeRange.x) * sys::Mathf::Clamp01(normalisedZoomValue);
    // Both noise coordinates advance together, so the sample walks a diagonal through the noise,
    // starting at the two offsets. The sine takes the plain time, so speed alters how fast the
    // noise changes but not the rhythm of the sine, and the value is 0 at time 0.
    return sys::PerlinNoise(advanced + xTimerStart, advanced + yTimerStart) * std::sin(t) * magnitude;
}

sys::Vector3 CameraPerlinNoise::ValueAt(float t, float normalisedZoomValue) const {
    return {coordinateAttributesX.Value(t, normalisedZoomValue), coordinateAttributesY.Value(t, normalisedZoomValue),
            coordinateAttributesZ.Value(t, normalisedZoomValue)};
}

sys::Vector3 CameraPerlinNoise::GetCurrentValue(float normalisedZoomValue) const {
    return ValueAt(static_cast<float>(engine::Time::time()), normalisedZoomValue);
}

void CameraPerlinNoise::CoordinateAttributes::Describe(sys::TypeBuilder<CoordinateAttributes>& t) {
    t.Named("Fennmoor.CameraPerlinNoise+CoordinateAttributes", "game_junction");
    t.Field("xTimerStart", &CoordinateAttributes::xTimerStart);
    t.Field("yTimerStart", &CoordinateAttributes::yTimerStart);
    t.Field("magnitudeRange", &CoordinateAttributes::magnitudeRange);
    t.Field("speed", &CoordinateAttributes::speed);
}

void CameraPerlinNoise::Describe(sys::TypeBuilder<CameraPerlinNoise>& t) {
    t.Named("Fennmoor.CameraPerlinNoise", "game_junction");
    t.Field("coordinateAttributesX", &CameraPerlinNoise::coordinateAttributesX);
    t.Field("coordinateAttributesY", &CameraPerlinNoise::coordinateAttributesY);
    t.Field("coordinateAttributesZ", &CameraPerlinNoise::coordinateAttributesZ);
}

}  // namespace Fennmoor
