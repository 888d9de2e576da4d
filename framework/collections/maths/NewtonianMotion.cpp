#include "framework/collections/maths/NewtonianMotion.hpp"

#include "engine/lang/errors.hpp"

namespace Quorvale::Maths {

float NewtonianMotion::CalculateTime(float initialVelocity, float distance, float acceleration) {
    if (acceleration == 0.0f) return distance / initialVelocity;
    throw sys::NotImplementedException();
}

float NewtonianMotion::CalculateInitialVelocity(float distance, float acceleration, float time) {
    return distance / time + acceleration * -0.5f * time;
}

sys::Vector3 NewtonianMotion::CalculateInitialVelocity(const sys::Vector3& distance,
                                                       const sys::Vector3& acceleration, float time) {
    return distance / time - (acceleration * 0.5f) * time;
}

}  // namespace Quorvale::Maths
