#include "game/junction/vehicles/VehicleDrive.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/lang/maths.hpp"
#include "game/junction/roads/VehicleRoute.hpp"
#include "game/junction/vehicles/Vehicle.hpp"

namespace Fennmoor {

namespace {
// Below this speed (fractions per second) a vehicle counts as standing.
constexpr float StandstillSpeed = 0.01f;
}  // namespace

void VehicleDrive::EnableDrive(bool enable) {
    DriveModeEnabled = enable;
    if (!enable) StoppedDrivingEvent.Raise();
    hasStartedToAccelerateFromStopped = false;
}

void VehicleDrive::UpdateDrive(float timeDelta) {
    if (DriveModeEnabled) UpdateCarDrive(timeDelta);
}

void VehicleDrive::UpdateCarDrive(float timeDelta) {
    if (driveState == DriveState::accelerating) ApplyAccelerate(timeDelta);
    if (driveState == DriveState::stopping) ApplyBrake(timeDelta);
    if (EvaluateShouldVehicleStop()) {
        SetToBrake();
    } else {
        SetToAccelerate();
    }
}

void VehicleDrive::ApplyBrake(float timeDelta) {
    CurrentSpeed -= BrakePower() * timeDelta;
    if (CurrentSpeed <= 0.0f) CurrentSpeed = 0.0f;
}

void VehicleDrive::ApplyAccelerate(float timeDelta) {
    CurrentSpeed = std::min(CurrentSpeed + AccelerationSpeed() * timeDelta, TopSpeed());
    if (hasStartedToAccelerateFromStopped && !constantAccelerationDetected && CurrentSpeed >= 0.5f * TopSpeed()) {
        constantAccelerationDetected = true;
        StartedToAccelerateEvent.Raise();
    }
}

void VehicleDrive::Reset() {
    DriveModeEnabled = false;
    CurrentSpeed = 0.0f;
    UpdateVehicleTransform();
}

void VehicleDrive::SetToBrake() {
    driveState = DriveState::stopping;
    if (!hasStartedBrake) {
        hasStartedBrake = true;
        StartedToBrakeEvent.Raise();
    }
    hasStartedToAccelerateFromStopped = false;
}

void VehicleDrive::SetToAccelerate() {
    if (CurrentSpeed < StandstillSpeed) {
        hasStartedToAccelerateFromStopped = true;
        constantAccelerationDetected = false;
    }
    driveState = DriveState::accelerating;
    hasStartedBrake = false;
}

VehicleDriveOnRails::~VehicleDriveOnRails() { RemoveLinkToVehicleInFront(); }

void VehicleDriveOnRails::SetRoute(VehicleRoute* route, float length, float minDistance) {
    commonRoute = route;
    const sys::Vector3 forward = route->NormalizedStartRouteVector();
    if (forward != sys::Vector3::zero) transform->SetRotation(sys::Quaternion::LookRotation(forward));
    // A route of no length would give infinite fractions: it counts as one world unit long here,
    // and the drive ends it at its first step.
    routeWithoutLength = !(route->RouteLength() > 0.0f);
    const float routeLength = routeWithoutLength ? 1.0f : route->RouteLength();
    vehiclePositionToFrontLengthAsFractionOfRoute = length * 0.5f / routeLength;
    vehiclePositionToRearLengthAsFractionOfRoute = -vehiclePositionToFrontLengthAsFractionOfRoute;
    baseTopSpeed = topSpeedInUnitsPerSecond / routeLength;
    accelerationSpeed = TopSpeed() / accelerationTimeToReachTopSpeed;
    brakeSpeed = TopSpeed() / brakeTimeToComeToHaltFromTopSpeed;
    maxBrakeDistance = TopSpeed() * 0.5f * brakeTimeToComeToHaltFromTopSpeed;
    vehicleLength = length;
    minDistanceFromOtherVehicle = minDistance / routeLength;
    stopPositionTarget = 1.0f;
}

float VehicleDriveOnRails::GetTrafficLightStopPosition() {
    return commonRoute->GetNextStoppedTrafficLightStopPosition(VehicleFrontPosition());
}

void VehicleDriveOnRails::SetVehicleInFront(VehicleOnRails* vehicle) {
    vehicleInFront = vehicle;
    if (vehicle != nullptr) {
        vehicleInFrontSubscription =
            vehicle->OnReachedEndOfRoute.Subscribe([this] { RemoveLinkToVehicleInFront(); });
    }
}

void VehicleDriveOnRails::RemoveLinkToVehicleInFront() {
    if (vehicleInFront) vehicleInFront->OnReachedEndOfRoute.Unsubscribe(vehicleInFrontSubscription);
    vehicleInFrontSubscription = 0;
    vehicleInFront = nullptr;
}

float VehicleDriveOnRails::GetOtherVehicleStopPosition() {
    // The leader is looked up once: every vehicle behind another asks this each frame.
    const VehicleOnRails* front = vehicleInFront.get();
    if (front == nullptr) {
        vehicleInFront = nullptr;
        return Infinity;
    }
    if (!front->IsVehicleActive()) {
        RemoveLinkToVehicleInFront();
        return Infinity;
    }
    const float frontSpeed = front->Drive()->CurrentSpeed;
    if (sys::Mathf::Approximately(frontSpeed, 0.0f)) return front->RearPosition() - minDistanceFromOtherVehicle;
    if (frontSpeed > CurrentSpeed || sys::Mathf::Approximately(frontSpeed, CurrentSpeed)) return Infinity;
    return front->RearPosition() - minDistanceFromOtherVehicle;
}

float VehicleDriveOnRails::BrakePower() const {
    if (CurrentSpeed == 0.0f) return 0.0f;
    const float distance = stopPositionTarget - VehicleFrontPosition();
    if (distance > maxBrakeDistance) return 0.0f;
    return (CurrentSpeed / TopSpeed()) * (maxBrakeDistance / distance) * (brakeSpeed * 0.5f);
}

bool VehicleDriveOnRails::EvaluateShouldVehicleStop() {
    stopPositions[0] = GetTrafficLightStopPosition();
    stopPositions[1] = GetOtherVehicleStopPosition();
    stopPositionTarget = std::min(stopPositions[0], stopPositions[1]);
    return EvaluateShouldStopForPositionGivenSpeed(stopPositionTarget);
}

bool VehicleDriveOnRails::EvaluateShouldStopForPositionGivenSpeed(float stopPosition) const {
    const float front = VehicleFrontPosition();
    if (stopPosition > front && CurrentSpeed == 0.0f) return false;
    return stopPosition - front <= maxBrakeDistance * CurrentSpeedFraction();
}

void VehicleDriveOnRails::UpdateCarDrive(float timeDelta) {
    if (routeWithoutLength) {
        // Nothing to drive: the route ends at once.
        fractionAlongRoute = 1.0f;
        UpdateVehicleTransform();
        return;
    }
    VehicleDrive::UpdateCarDrive(timeDelta);
    UpdateVehicleTransform();
    fractionAlongRoute += CurrentSpeed * timeDelta;
    if (stopPositionTarget <= fractionAlongRoute + vehiclePositionToFrontLengthAsFractionOfRoute) {
        fractionAlongRoute = stopPositionTarget - vehiclePositionToFrontLengthAsFractionOfRoute;
        CurrentSpeed = 0.0f;
    }
}

void VehicleDriveOnRails::Reset() {
    fractionAlongRoute = 0.0f;
    VehicleDrive::Reset();
}

void VehicleDriveStraightLine::SetRoute(VehicleRoute* route, float length, float minDistance) {
    VehicleDriveOnRails::SetRoute(route, length, minDistance);
    routeStart = route->RouteStartPosition();
    routeEnd = route->RouteEndPosition();
}

void VehicleDriveStraightLine::UpdateVehicleTransform() {
    // The straight route's own placement (clamped to its ends), from the ends kept at SetRoute.
    if (commonRoute != nullptr) transform->SetPosition(sys::Vector3::Lerp(routeStart, routeEnd, fractionAlongRoute));
}

void VehicleDriveStraightLine::SetVehicleFrontToLights() {
    const float stop = commonRoute->GetNextStoppedTrafficLightStopPosition(0.0f);
    // No light at stop (the crossing light stands at go): the vehicle stays where it is.
    if (!std::isfinite(stop)) return;
    fractionAlongRoute = stop - vehiclePositionToFrontLengthAsFractionOfRoute;
    UpdateVehicleTransform();
}

}  // namespace Fennmoor
