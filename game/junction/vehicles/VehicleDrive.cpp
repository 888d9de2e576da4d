/*
 * Turns a vehicle's speed and position along a route into a step per frame. Each step applies the
 * acceleration or brake chosen in the frame before, finds the nearest stop point, chooses the
 * state for the next frame, places the transform and then moves the fraction on. The same work
 * runs through virtual calls from UpdateDrive or over the record in StepStraightLine, so a change
 * to one path must be made in the other. SetRoute has to come first, as it converts lengths and
 * speeds into fractions of the route.
 */
#include "game/junction/vehicles/VehicleDrive.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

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
    // Listeners hear this with DriveModeEnabled already false, and on each call that disables,
    // even when the drive was off before.
    if (!enable) StoppedDrivingEvent.Raise();
    hasStartedToAccelerateFromStopped = false;
}

void VehicleDrive::UpdateDrive(float timeDelta) {
    if (DriveModeEnabled) UpdateCarDrive(timeDelta);
}

void VehicleDrive::UpdateCarDrive(float timeDelta) {
    // driveState still holds the choice of the previous frame here; the evaluation below sets it
    // for the next one.
    if (driveState == DriveState::accelerating) ApplyAccelerate(timeDelta);
    if (driveState == DriveState::stopping) ApplyBrake(timeDelta);
    if (EvaluateShouldVehicleStop()) {
        SetToBrake();
    } else {
        SetToAccelerate();
    }
}

void VehicleDrive::ApplyBrake(float timeDelta) { Brake(BrakePower(), timeDelta); }

void VehicleDrive::ApplyAccelerate(float timeDelta) { Accelerate(AccelerationSpeed(), timeDelta); }

void VehicleDrive::Brake(float power, float timeDelta) {
    state_.CurrentSpeed -= power * timeDelta;
    if (state_.CurrentSpeed <= 0.0f) state_.CurrentSpeed = 0.0f;
}

void VehicleDrive::Accelerate(float acceleration, float timeDelta) {
    State& s = state_;
    s.CurrentSpeed = std::min(s.CurrentSpeed + acceleration * timeDelta, TopSpeed());
    // Raised once per start from standstill, on reaching half of top speed. With a top speed of
    // 0.1 that is at 0.05; the detected flag then blocks repeats until SetToAccelerate sees a
    // standing vehicle again.
    if (s.hasStartedToAccelerateFromStopped && !s.constantAccelerationDetected && s.CurrentSpeed >= 0.5f * TopSpeed()) {
        s.constantAccelerationDetected = true;
        StartedToAccelerateEvent.Raise();
    }
}

void VehicleDrive::Reset() {
    // Set directly and not through EnableDrive, so a reset does not raise StoppedDrivingEvent.
    DriveModeEnabled = false;
    CurrentSpeed = 0.0f;
    UpdateVehicleTransform();
}

// Every frame of every drive calls one of these two: over the record.
void VehicleDrive::SetToBrake() {
    state_.driveState = DriveState::stopping;
    // The flag limits the event to the first frame of a braking phase; SetToAccelerate clears it
    // and so arms the next one.
    if (!state_.hasStartedBrake) {
        state_.hasStartedBrake = true;
        StartedToBrakeEvent.Raise();
    }
    state_.hasStartedToAccelerateFromStopped = false;
}

void VehicleDrive::SetToAccelerate() {
    // Called in each accelerating frame, but the start is armed only while the speed is below the
    // threshold. A vehicle that slows to half speed and picks up again raises no second start
    // event.
    if (state_.CurrentSpeed < StandstillSpeed) {
        state_.hasStartedToAccelerateFromStopped = true;
        state_.constantAccelerationDetected = false;
    }
    state_.driveState = DriveState::accelerating;
    state_.hasStartedBrake = false;
}

VehicleDriveOnRails::~VehicleDriveOnRails() {
    RemoveLinkToVehicleInFront();
    UnlinkLeader();
    // Followers read this record no more; they look at the leader through its vehicle again.
    for (VehicleDriveOnRails* follower : followers) {
        // Clearing the follower's link also keeps its UnlinkLeader from erasing itself from a list
        // that no longer exists.
        follower->linkedLeader = nullptr;
        follower->state_.leaderDrive = nullptr;
        follower->state_.leaderObject = nullptr;
    }
}

void VehicleDriveOnRails::SetRoute(VehicleRoute* route, float length, float minDistance) {
    commonRoute = route;
    const sys::Vector3 forward = route->NormalizedStartRouteVector();
    if (forward != sys::Vector3::zero) transform->SetRotation(sys::Quaternion::LookRotation(forward));
    // A route of no length would give infinite fractions: it counts as one world unit long here,
    // and the drive ends it at its first step.
    state_.routeWithoutLength = !(route->RouteLength() > 0.0f);
    const float routeLength = state_.routeWithoutLength ? 1.0f : route->RouteLength();
    // The transform is the middle of the vehicle. A length of 4 on a route of 100 puts the front
    // at +0.02 and the rear at -0.02.
    vehiclePositionToFrontLengthAsFractionOfRoute = length * 0.5f / routeLength;
    vehiclePositionToRearLengthAsFractionOfRoute = -vehiclePositionToFrontLengthAsFractionOfRoute;
    // The values below read TopSpeed(), so this comes before them. At 10 units per second on a
    // route of 100 it is 0.1; with 2 s to accelerate and 4 s to brake, acceleration is 0.05,
    // brakeSpeed 0.025 and maxBrakeDistance 0.2, or 20 units. A later change of the top speed
    // increment does not alter these three.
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
    UnlinkLeader();
    if (vehicle != nullptr) {
        LinkLeader(vehicle);
        vehicleInFrontSubscription =
            vehicle->OnReachedEndOfRoute.Subscribe([this] { RemoveLinkToVehicleInFront(); });
    }
}

void VehicleDriveOnRails::LinkLeader(VehicleOnRails* vehicle) {
    VehicleDriveOnRails* leader = vehicle->OnRailsDrive();
    // Without a link the record path falls back to the full look-up, so a vehicle with no on-rails
    // drive can still be followed.
    if (leader == nullptr || leader == this) return;
    // The link is kept on both sides so that the leader's destructor can clear the pointers its
    // followers hold.
    leader->followers.push_back(this);
    linkedLeader = leader;
    state_.leaderDrive = leader;
    state_.leaderObject = &vehicle->sceneObject();
}

void VehicleDriveOnRails::UnlinkLeader() {
    if (linkedLeader != nullptr) std::erase(linkedLeader->followers, this);
    linkedLeader = nullptr;
    state_.leaderDrive = nullptr;
    state_.leaderObject = nullptr;
}

void VehicleDriveOnRails::RemoveLinkToVehicleInFront() {
    // The reference is needed to unsubscribe, so it is cleared afterwards.
    if (vehicleInFront) vehicleInFront->OnReachedEndOfRoute.Unsubscribe(vehicleInFrontSubscription);
    vehicleInFrontSubscription = 0;
    vehicleInFront = nullptr;
    UnlinkLeader();
}

float VehicleDriveOnRails::GetOtherVehicleStopPosition() {
    // The leader is looked up once: every vehicle behind another asks this each frame.
    const VehicleOnRails* front = vehicleInFront.get();
    if (front == nullptr) {
        vehicleInFront = nullptr;
        UnlinkLeader();
        return Infinity;
    }
    if (!front->IsVehicleActive()) {
        RemoveLinkToVehicleInFront();
        return Infinity;
    }
    const float frontSpeed = front->Drive()->CurrentSpeed;
    // The standing leader is tested before the speeds are compared: two standing vehicles have
    // equal speeds, and the next line would then report no obstacle. With the leader at 0.5, its
    // rear offset -0.02 and a gap of 0.01, the stop is 0.47.
    if (sys::Mathf::Approximately(frontSpeed, 0.0f)) return front->RearPosition() - minDistanceFromOtherVehicle;
    // A leader that is as fast or faster cannot be caught, so it sets no stop.
    if (frontSpeed > CurrentSpeed || sys::Mathf::Approximately(frontSpeed, CurrentSpeed)) return Infinity;
    return front->RearPosition() - minDistanceFromOtherVehicle;
}

// The same answer from the leader's record while it is linked, alive and active; anything else
// takes the full look-up above.
float VehicleDriveOnRails::OtherVehicleStopPositionFromRecords() {
    const State& s = state_;
    const engine::detail::ControlBlock* block = s.vehicleInFront.controlBlock();
    if (block == nullptr) return Infinity;
    const VehicleDriveOnRails* leader = s.leaderDrive;
    // The qualified call below skips virtual dispatch and also drops links to a leader that is
    // gone or inactive.
    if (block->target == nullptr || leader == nullptr || !s.leaderObject->activeInHierarchy())
        return VehicleDriveOnRails::GetOtherVehicleStopPosition();
    const State& front = leader->state_;
    const float frontSpeed = front.CurrentSpeed;
    const float rear = front.fractionAlongRoute + front.vehiclePositionToRearLengthAsFractionOfRoute;
    if (sys::Mathf::Approximately(frontSpeed, 0.0f)) return rear - s.minDistanceFromOtherVehicle;
    if (frontSpeed > s.CurrentSpeed || sys::Mathf::Approximately(frontSpeed, s.CurrentSpeed)) return Infinity;
    return rear - s.minDistanceFromOtherVehicle;
}

void VehicleDriveOnRails::StepStraightLine(float timeDelta) {
    State& s = state_;
    if (!s.DriveModeEnabled) return;
    if (s.routeWithoutLength) {
        s.fractionAlongRoute = 1.0f;
        PlaceOnStraightRoute();
        return;
    }
    if (s.driveState == DriveState::accelerating) Accelerate(s.accelerationSpeed, timeDelta);
    if (s.driveState == DriveState::stopping) Brake(RecordBrakePower(), timeDelta);
    s.stopPositions[0] = s.commonRoute->GetNextStoppedTrafficLightStopPosition(VehicleFrontPosition());
    s.stopPositions[1] = OtherVehicleStopPositionFromRecords();
    s.stopPositionTarget = std::min(s.stopPositions[0], s.stopPositions[1]);
    if (EvaluateShouldStopForPositionGivenSpeed(s.stopPositionTarget)) {
        SetToBrake();
    } else {
        SetToAccelerate();
    }
    // Placed before the move, so the transform shows the fraction reached in the previous frame.
    PlaceOnStraightRoute();
    Advance(timeDelta);
}

void VehicleDriveOnRails::Advance(float timeDelta) {
    State& s = state_;
    s.fractionAlongRoute += s.CurrentSpeed * timeDelta;
    // A step that would reach or pass the stop is cut back to put the front on it. With target
    // 0.47 and front offset 0.02, a fraction of 0.4506 becomes 0.45 and the speed 0. An infinite
    // target never pins.
    if (s.stopPositionTarget <= s.fractionAlongRoute + s.vehiclePositionToFrontLengthAsFractionOfRoute) {
        s.fractionAlongRoute = s.stopPositionTarget - s.vehiclePositionToFrontLengthAsFractionOfRoute;
        s.CurrentSpeed = 0.0f;
    }
}

float VehicleDriveOnRails::BrakePower() const { return RecordBrakePower(); }

float VehicleDriveOnRails::RecordBrakePower() const {
    const State& s = state_;
    // Leaving here at standstill also avoids zero times infinity, which is NaN, when the front
    // rests on the stop and the distance is 0.
    if (s.CurrentSpeed == 0.0f) return 0.0f;
    const float distance = s.stopPositionTarget - VehicleFrontPosition();
    if (distance > s.maxBrakeDistance) return 0.0f;
    // Power rises as the distance shrinks. At top speed with maxBrakeDistance 0.2 and brakeSpeed
    // 0.025 it is 0.0125 at distance 0.2 and 0.025 at 0.1.
    return (s.CurrentSpeed / TopSpeed()) * (s.maxBrakeDistance / distance) * (s.brakeSpeed * 0.5f);
}

bool VehicleDriveOnRails::EvaluateShouldVehicleStop() {
    stopPositions[0] = GetTrafficLightStopPosition();
    stopPositions[1] = GetOtherVehicleStopPosition();
    stopPositionTarget = std::min(stopPositions[0], stopPositions[1]);
    return EvaluateShouldStopForPositionGivenSpeed(stopPositionTarget);
}

bool VehicleDriveOnRails::EvaluateShouldStopForPositionGivenSpeed(float stopPosition) const {
    const float front = VehicleFrontPosition();
    if (stopPosition > front && state_.CurrentSpeed == 0.0f) return false;
    // The braking distance scales with speed: with maxBrakeDistance 0.2, braking starts 0.2 before
    // the stop at top speed and 0.1 before it at half speed. An infinite stop gives false.
    return stopPosition - front <= state_.maxBrakeDistance * CurrentSpeedFraction();
}

void VehicleDriveOnRails::UpdateCarDrive(float timeDelta) {
    if (state_.routeWithoutLength) {
        // Nothing to drive: the route ends at once.
        fractionAlongRoute = 1.0f;
        UpdateVehicleTransform();
        return;
    }
    VehicleDrive::UpdateCarDrive(timeDelta);
    UpdateVehicleTransform();
    Advance(timeDelta);
}

void VehicleDriveOnRails::Reset() {
    // Set before the base call, which places the transform from this fraction.
    fractionAlongRoute = 0.0f;
    VehicleDrive::Reset();
}

void VehicleDriveStraightLine::SetRoute(VehicleRoute* route, float length, float minDistance) {
    VehicleDriveOnRails::SetRoute(route, length, minDistance);
    state_.routeStart = route->RouteStartPosition();
    state_.routeEnd = route->RouteEndPosition();
    // A class derived further has steps of its own.
    state_.plainStraightLine = typeid(*this) == typeid(VehicleDriveStraightLine);
}

void VehicleDriveStraightLine::UpdateVehicleTransform() { PlaceOnStraightRoute(); }

void VehicleDriveOnRails::PlaceOnStraightRoute() {
    // The straight route's own placement (clamped to its ends), from the ends kept at SetRoute.
    const State& s = state_;
    if (s.commonRoute != nullptr)
        s.transform->SetPosition(sys::Vector3::Lerp(s.routeStart, s.routeEnd, s.fractionAlongRoute));
}

void VehicleDriveStraightLine::SetVehicleFrontToLights() {
    const float stop = commonRoute->GetNextStoppedTrafficLightStopPosition(0.0f);
    // No light at stop (the crossing light stands at go): the vehicle stays where it is.
    if (!std::isfinite(stop)) return;
    // The stop is meant for the front, so the middle goes half a length behind it: stop 0.47 with
    // offset 0.02 gives 0.45.
    fractionAlongRoute = stop - vehiclePositionToFrontLengthAsFractionOfRoute;
    UpdateVehicleTransform();
}

}  // namespace Fennmoor
