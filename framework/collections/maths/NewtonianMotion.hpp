#pragma once
// Uniform-acceleration formulas. Zero times or speeds follow float arithmetic (infinity, NaN).
#include "engine/lang/maths.hpp"

namespace Quorvale::Maths {

class NewtonianMotion {
public:
    NewtonianMotion() = delete;

    // Only constant speed is solved; any acceleration raises a not-implemented error.
    static float CalculateTime(float initialVelocity, float distance, float acceleration);
    static float CalculateInitialVelocity(float distance, float acceleration, float time);
    static sys::Vector3 CalculateInitialVelocity(const sys::Vector3& distance, const sys::Vector3& acceleration,
                                                 float time);
};

}  // namespace Quorvale::Maths
