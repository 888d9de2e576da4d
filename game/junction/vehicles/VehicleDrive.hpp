#pragma once
// The one-dimensional drive of a vehicle: a speed that rises at a fixed acceleration up to a top
// speed and falls by a brake power that grows as the next stop comes closer. On rails it moves a
// position along the route (a fraction of its length) and stops behind the nearer of the next red
// light and the rear of the vehicle in front.
#include <limits>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/slot_pool.hpp"

namespace Fennmoor {

class VehicleOnRails;
class VehicleRoute;

class VehicleDrive {
public:
    enum class DriveState { accelerating = 0, stopping = 1 };

    VehicleDrive(engine::Transform* vehicleTransform, float topSpeed)
        : transform(vehicleTransform), baseTopSpeed(topSpeed) {}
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

    float TopSpeed() const noexcept { return baseTopSpeed + baseTopSpeed * TopSpeedFractionIncrement; }
    float CurrentSpeedFraction() const noexcept { return CurrentSpeed / TopSpeed(); }
    DriveState CurrentDriveState() const noexcept { return driveState; }
    void SetTopSpeedFractionIncrement(float increment) noexcept { TopSpeedFractionIncrement = increment; }
    void SetToBrake();
    void SetToAccelerate();

    sys::Event<> StartedToBrakeEvent;
    sys::Event<> StartedToAccelerateEvent;
    sys::Event<> StoppedDrivingEvent;

    engine::Transform* transform;
    float baseTopSpeed;
    float TopSpeedFractionIncrement = 0.0f;
    float CurrentSpeed = 0.0f;
    bool DriveModeEnabled = false;
    DriveState driveState = DriveState::accelerating;
    bool hasStartedBrake = false;
    bool hasStartedToAccelerateFromStopped = false;
    bool constantAccelerationDetected = false;
};

class VehicleDriveOnRails : public VehicleDrive {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Data brake times are stretched by this factor.
    static constexpr float BrakeTimeFactor = 2.75f;

    VehicleDriveOnRails(engine::Transform* vehicleTransform, float topSpeedUnitsPerSecond, float accelerationTime,
                        float brakeTime, float minDistance)
        : VehicleDrive(vehicleTransform, topSpeedUnitsPerSecond),
          topSpeedInUnitsPerSecond(topSpeedUnitsPerSecond),
          accelerationTimeToReachTopSpeed(accelerationTime),
          brakeTimeToComeToHaltFromTopSpeed(brakeTime * BrakeTimeFactor),
          minDistanceFromOtherVehicle(minDistance) {}
    ~VehicleDriveOnRails() override;

    virtual void SetRoute(VehicleRoute* route, float length, float minDistance);
    virtual float GetTrafficLightStopPosition();
    virtual void SetFractionAlongRoute(float fraction) { fractionAlongRoute = fraction; }
    virtual void SetVehicleInFront(VehicleOnRails* vehicle);
    virtual float GetOtherVehicleStopPosition();

    float AccelerationSpeed() const override { return accelerationSpeed; }
    float BrakePower() const override;
    bool EvaluateShouldVehicleStop() override;
    void UpdateCarDrive(float timeDelta) override;
    void Reset() override;

    float VehicleFrontPosition() const noexcept { return fractionAlongRoute + vehiclePositionToFrontLengthAsFractionOfRoute; }
    float VehicleRearPosition() const noexcept { return fractionAlongRoute + vehiclePositionToRearLengthAsFractionOfRoute; }
    bool EvaluateShouldStopForPositionGivenSpeed(float stopPosition) const;
    void RemoveLinkToVehicleInFront();

    VehicleRoute* commonRoute = nullptr;
    float fractionAlongRoute = 0.0f;
    float vehiclePositionToFrontLengthAsFractionOfRoute = 0.0f;
    float vehiclePositionToRearLengthAsFractionOfRoute = 0.0f;
    float vehicleLength = 0.0f;
    float topSpeedInUnitsPerSecond;
    float accelerationTimeToReachTopSpeed;
    float brakeTimeToComeToHaltFromTopSpeed;
    float minDistanceFromOtherVehicle;
    float accelerationSpeed = 0.0f;
    float brakeSpeed = 0.0f;
    float maxBrakeDistance = 0.0f;
    float stopPositions[2] = {Infinity, Infinity};
    float stopPositionTarget = Infinity;
    engine::Ref<VehicleOnRails> vehicleInFront;

private:
    sys::SubscriptionId vehicleInFrontSubscription = 0;
    // The route set has no length (kept at SetRoute: a route does not change while driven).
    bool routeWithoutLength = false;
};

class VehicleDriveStraightLine : public VehicleDriveOnRails {
public:
    using VehicleDriveOnRails::VehicleDriveOnRails;

    // Also keeps the route's two ends: a route does not move while a vehicle drives it.
    void SetRoute(VehicleRoute* route, float length, float minDistance) override;
    void UpdateVehicleTransform() override;
    // Puts the front on the first red light's stop point.
    void SetVehicleFrontToLights();

private:
    sys::Vector3 routeStart{0.0f, 0.0f, 0.0f};
    sys::Vector3 routeEnd{0.0f, 0.0f, 0.0f};
};

}  // namespace Fennmoor
