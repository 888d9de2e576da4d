#pragma once
// The one-dimensional drive of a vehicle: a speed that rises at a fixed acceleration up to a top
// speed and falls by a brake power that grows as the next stop comes closer. On rails it moves a
// position along the route (a fraction of its length) and stops behind the nearer of the next red
// light and the rear of the vehicle in front.
#include <limits>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/slot_pool.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Fennmoor {

class VehicleOnRails;
class VehicleDriveOnRails;
class VehicleRoute;

class VehicleDrive {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    enum class DriveState { accelerating = 0, stopping = 1 };

    // What a frame's step reads and writes, in one record at the front of the drive: drives lie
    // side by side in their pool in the order they are made, so a frame over the plain
    // straight-line drives walks these records (its own and its leader's) and nothing else of
    // the drives. The fields of the same names below refer into it.
    struct State {
        float fractionAlongRoute = 0.0f;
        float CurrentSpeed = 0.0f;
        float vehiclePositionToFrontLengthAsFractionOfRoute = 0.0f;
        float vehiclePositionToRearLengthAsFractionOfRoute = 0.0f;
        float baseTopSpeed = 0.0f;
        float TopSpeedFractionIncrement = 0.0f;
        float accelerationSpeed = 0.0f;
        float brakeSpeed = 0.0f;
        float maxBrakeDistance = 0.0f;
        float minDistanceFromOtherVehicle = 0.0f;
        float stopPositions[2] = {Infinity, Infinity};
        float stopPositionTarget = Infinity;
        DriveState driveState = DriveState::accelerating;
        bool DriveModeEnabled = false;
        bool hasStartedBrake = false;
        bool hasStartedToAccelerateFromStopped = false;
        bool constantAccelerationDetected = false;
        // The route set has no length (kept at SetRoute: a route does not change while driven).
        bool routeWithoutLength = false;
        // The drive is exactly the straight-line drive, whose step runs over this record alone.
        bool plainStraightLine = false;
        engine::Transform* transform = nullptr;
        VehicleRoute* commonRoute = nullptr;
        engine::Ref<VehicleOnRails> vehicleInFront;
        // The leader's drive and object while linked (null once that drive is gone): its record is
        // read without its component.
        const VehicleDriveOnRails* leaderDrive = nullptr;
        const engine::SceneObject* leaderObject = nullptr;
        // The straight route's ends, kept at SetRoute.
        sys::Vector3 routeStart{0.0f, 0.0f, 0.0f};
        sys::Vector3 routeEnd{0.0f, 0.0f, 0.0f};
    };

    VehicleDrive(engine::Transform* vehicleTransform, float topSpeed) {
        state_.transform = vehicleTransform;
        state_.baseTopSpeed = topSpeed;
    }
    virtual ~VehicleDrive() = default;
    VehicleDrive(const VehicleDrive&) = delete;
    VehicleDrive& operator=(const VehicleDrive&) = delete;
    // Drives sit side by side in pools (one per size), as their vehicles' components do, instead of
    // between the other allocations of each vehicle's making: the frame steps every one.
    static void* operator new(std::size_t size) { return sys::TakeSized(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { sys::GiveSized(memory, size); }

    virtual float AccelerationSpeed() const = 0;
    virtual float BrakePower() const = 0;
    virtual void EnableDrive(bool enable);
    virtual void UpdateDrive(float timeDelta);
    virtual void UpdateCarDrive(float timeDelta);
    virtual void ApplyBrake(float timeDelta);
    virtual void ApplyAccelerate(float timeDelta);
    virtual bool EvaluateShouldVehicleStop() = 0;
    virtual void UpdateVehicleTransform() = 0;
    virtual void Reset();

    const State& Record() const noexcept { return state_; }
    float TopSpeed() const noexcept {
        return state_.baseTopSpeed + state_.baseTopSpeed * state_.TopSpeedFractionIncrement;
    }
    float CurrentSpeedFraction() const noexcept { return state_.CurrentSpeed / TopSpeed(); }
    DriveState CurrentDriveState() const noexcept { return state_.driveState; }
    void SetTopSpeedFractionIncrement(float increment) noexcept { state_.TopSpeedFractionIncrement = increment; }
    void SetToBrake();
    void SetToAccelerate();

protected:
    // One frame's acceleration (with the start-from-standstill event) and brake, over the record.
    void Accelerate(float acceleration, float timeDelta);
    void Brake(float power, float timeDelta);

    State state_;

public:
    sys::Event<> StartedToBrakeEvent;
    sys::Event<> StartedToAccelerateEvent;
    sys::Event<> StoppedDrivingEvent;

    engine::Transform*& transform = state_.transform;
    float& baseTopSpeed = state_.baseTopSpeed;
    float& TopSpeedFractionIncrement = state_.TopSpeedFractionIncrement;
    float& CurrentSpeed = state_.CurrentSpeed;
    bool& DriveModeEnabled = state_.DriveModeEnabled;
    DriveState& driveState = state_.driveState;
    bool& hasStartedBrake = state_.hasStartedBrake;
    bool& hasStartedToAccelerateFromStopped = state_.hasStartedToAccelerateFromStopped;
    bool& constantAccelerationDetected = state_.constantAccelerationDetected;
};

class VehicleDriveOnRails : public VehicleDrive {
public:
    // Data brake times are stretched by this factor.
    static constexpr float BrakeTimeFactor = 2.75f;

    VehicleDriveOnRails(engine::Transform* vehicleTransform, float topSpeedUnitsPerSecond, float accelerationTime,
                        float brakeTime, float minDistance)
        : VehicleDrive(vehicleTransform, topSpeedUnitsPerSecond),
          topSpeedInUnitsPerSecond(topSpeedUnitsPerSecond),
          accelerationTimeToReachTopSpeed(accelerationTime),
          brakeTimeToComeToHaltFromTopSpeed(brakeTime * BrakeTimeFactor) {
        state_.minDistanceFromOtherVehicle = minDistance;
    }
    ~VehicleDriveOnRails() override;

    virtual void SetRoute(VehicleRoute* route, float length, float minDistance);
    virtual float GetTrafficLightStopPosition();
    virtual void SetFractionAlongRoute(float fraction) { state_.fractionAlongRoute = fraction; }
    virtual void SetVehicleInFront(VehicleOnRails* vehicle);
    virtual float GetOtherVehicleStopPosition();

    float AccelerationSpeed() const override { return state_.accelerationSpeed; }
    float BrakePower() const override;
    bool EvaluateShouldVehicleStop() override;
    void UpdateCarDrive(float timeDelta) override;
    void Reset() override;

    float VehicleFrontPosition() const noexcept {
        return state_.fractionAlongRoute + state_.vehiclePositionToFrontLengthAsFractionOfRoute;
    }
    float VehicleRearPosition() const noexcept {
        return state_.fractionAlongRoute + state_.vehiclePositionToRearLengthAsFractionOfRoute;
    }
    bool EvaluateShouldStopForPositionGivenSpeed(float stopPosition) const;
    void RemoveLinkToVehicleInFront();
    // The frame's step of the plain straight-line drive over its record: what UpdateDrive does
    // through the virtual steps, in the same order and arithmetic.
    void StepStraightLine(float timeDelta);

    VehicleRoute*& commonRoute = state_.commonRoute;
    float& fractionAlongRoute = state_.fractionAlongRoute;
    float& vehiclePositionToFrontLengthAsFractionOfRoute = state_.vehiclePositionToFrontLengthAsFractionOfRoute;
    float& vehiclePositionToRearLengthAsFractionOfRoute = state_.vehiclePositionToRearLengthAsFractionOfRoute;
    float vehicleLength = 0.0f;
    float topSpeedInUnitsPerSecond;
    float accelerationTimeToReachTopSpeed;
    float brakeTimeToComeToHaltFromTopSpeed;
    float& minDistanceFromOtherVehicle = state_.minDistanceFromOtherVehicle;
    float& accelerationSpeed = state_.accelerationSpeed;
    float& brakeSpeed = state_.brakeSpeed;
    float& maxBrakeDistance = state_.maxBrakeDistance;
    float (&stopPositions)[2] = state_.stopPositions;
    float& stopPositionTarget = state_.stopPositionTarget;
    engine::Ref<VehicleOnRails>& vehicleInFront = state_.vehicleInFront;

protected:
    // Between the ends kept by the straight-line drive's SetRoute.
    void PlaceOnStraightRoute();

private:
    float OtherVehicleStopPositionFromRecords();
    float RecordBrakePower() const;
    // The move of one frame and the pin at the stop point.
    void Advance(float timeDelta);
    // The leader's record as read by the followers: cleared with the link, and in the followers
    // when the leader's drive goes.
    void LinkLeader(VehicleOnRails* vehicle);
    void UnlinkLeader();

    sys::SubscriptionId vehicleInFrontSubscription = 0;
    VehicleDriveOnRails* linkedLeader = nullptr;
    std::vector<VehicleDriveOnRails*> followers;
};

class VehicleDriveStraightLine : public VehicleDriveOnRails {
public:
    using VehicleDriveOnRails::VehicleDriveOnRails;

    // Also keeps the route's two ends: a route does not move while a vehicle drives it.
    void SetRoute(VehicleRoute* route, float length, float minDistance) override;
    void UpdateVehicleTransform() override;
    // Puts the front on the first red light's stop point.
    void SetVehicleFrontToLights();
};

}  // namespace Fennmoor
