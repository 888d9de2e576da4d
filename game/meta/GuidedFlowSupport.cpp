/*
 * Sets a guide arrow's angle and its screen position at a distance from a given point.
 */
#include "game/meta/GuidedFlowSupport.hpp"

#include <cmath>

#include "engine/core/services/application.hpp"

namespace Fennmoor {

void GuidedFlowSupport::PlaceArrow(Quorvale::Ui::UiDataStorageNodeTransform& arrow, float x, float y, float z, float rotation,
                                   float offset) {
    constexpr float degrees = 3.14159265358979323846f / 180.0f;
    const float distance = static_cast<float>(engine::Device::ScreenHeight()) * offset;
    const float angle = rotation * degrees;
    // (0, distance, 0) turned by the rotation about the screen's normal.
    const sys::Vector3 shift{-std::sin(angle) * distance, std::cos(angle) * distance, 0.0f};
    // With rotation 90, offset 0.1 and a screen height of 1000, the shift is about (-100, 0, 0)
    // and the arrow's own rotation is 180.
    arrow.rotation.SetValue(rotation + 90.0f);
    arrow.screenPosition.SetValue(sys::Vector3{x + shift.x, y + shift.y, z + shift.z});
}

}  // namespace Fennmoor
