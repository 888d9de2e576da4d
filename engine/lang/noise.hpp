#pragma once
// Two-dimensional Perlin noise, the same on every compiler and platform: the sample point's
// fraction is taken as a 16-bit fixed-point number and everything after that is integer
// arithmetic, so neither floating-point contraction nor the maths library can change a value.
namespace sys {

// Gradient noise over the integer lattice with period 256 on both axes; values lie in 0..1 (0.5
// on every lattice point, rarely beyond 0.1..0.9). A coordinate is resolved to 1/65536 of a
// cell. A NaN or infinite coordinate gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace sys
