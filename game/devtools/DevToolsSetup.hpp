#pragma once
// What every measuring or viewing tool asks of the engine when it starts: 60 frames a second and
// the best quality level.
#include <string>

namespace engine {
class Transform;
}

namespace Fennmoor::DevTools {

// Target frame rate 60; then, with firstLowerCase, the first level whose lower-case name is
// "fantastic", else every level named exactly "Fantastic" (applying expensive changes).
void AskForFantasticQuality(bool firstLowerCase);
// "##.##": at most two decimals, no trailing zeros, no leading zero ("" for 0).
std::string FormatHashes(float value);
// The fraction of the way a smoothed value moves toward its target in a frame: the smoothing is
// what is left after one second.
float Approach(float smoothing, float deltaTime);
// The local pitch in degrees, -180 .. 180.
float PitchOf(const engine::Transform& transform);

}  // namespace Fennmoor::DevTools
