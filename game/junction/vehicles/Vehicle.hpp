#pragma once
// A pooled vehicle: a blank object with a model under it, a drive and (on a lane) a route. It is
// free in its pool while its object is inactive.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/event.hpp"
#include "framework/collections/maths/HermiteSpline3.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/junction/vehicles/VehicleDrive.hpp"
#include "game/junction/vehicles/VehicleModel.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace Fennmoor {

class DataManager;
class DataStorageMiniGameNode;
class VehicleRoute;
class VehicleRouteStraightLine;

class Vehicle : public Quorvale::ManagedBehaviour<VehiclePoolManager> {
public:
    ~Vehicle() override;

    void OnInitialise(VehiclePoolManager* owner) override;
    void OnShutdown() override;
    virtual void SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive);
    virtual void BeginDrive();
    virtual void EndDrive();
    void Update() override;
    virtual void InstantiateModelObject(const engine::SceneObject* modelTemplate);
    virtual void CacheVehicleModelComponent(engine::SceneObject* modelObject);

    VehicleDrive* Drive() const noexcept { return drive.get(); }
    // The model's rear: its position less its forward times the model's half length.
    sys::Vector3 VehicleRearWorldPosition();
    // Inline: every vehicle behind another asks it of its leader each frame.
    bool IsVehicleActive() const { return sceneObject().activeInHierarchy(); }
    Fennmoor::DataManager* DataManager() const;
    // The tuning record of the owning pool (none without a pool).
    const DataStorageMiniGameNode* MiniGameData() const;
    void ActivateVehicle(bool active);
    VehicleModel* Model() const { return vehicleModel.get(); }

    engine::Transform* VehicleTransform = nullptr;
    std::string VehicleId;
    engine::Ref<engine::Behaviour> placeholderRenderer;

protected:
    Vehicle() = default;
    Vehicle(const Vehicle& other);

    std::unique_ptr<VehicleDrive> drive;
    engine::Ref<VehicleModel> vehicleModel;
    engine::Ref<engine::Transform> vehicleModelTransform;
};

class VehicleOnRails : public Vehicle {
public:
    virtual void VehicleReachedEndOfRoute() = 0;
    virtual void SetRoute(VehicleRoute* route);
    void SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive) override;
    void Update() override;

    VehicleDriveOnRails* OnRailsDrive() const noexcept { return railsDrive; }
    float RearPosition() const { return railsDrive->VehicleRearPosition(); }
    void SetFractionAlongRoute(float fraction) { railsDrive->SetFractionAlongRoute(fraction); }
    void SetVehicleInFront(VehicleOnRails* vehicle) { railsDrive->SetVehicleInFront(vehicle); }

    sys::Event<> OnReachedEndOfRoute;

protected:
    VehicleOnRails() = default;
    VehicleOnRails(const VehicleOnRails& other) : Vehicle(other) {}

    VehicleDriveOnRails* railsDrive = nullptr;
};

// Moves a vehicle along a spline after its route end, at a constant speed.
class AfterRouteAnimator : public engine::ComponentT<AfterRouteAnimator> {
public:
    AfterRouteAnimator() = default;
    AfterRouteAnimator(const AfterRouteAnimator& other) : ComponentT(other) {}

    void InitialiseSpline(std::shared_ptr<Quorvale::Maths::HermiteSpline3> spline, float startSpeed);
    void Update() override;

    std::shared_ptr<Quorvale::Maths::HermiteSpline3> endOfRouteSpline;
    float normalisedTime = 0.0f;
    float normalisedSpeed = 0.0f;
    sys::Event<> OnAnimationEnded;
};

class VehicleStraightLine : public VehicleOnRails {
public:
    void SetEndOfRouteSpline(std::shared_ptr<Quorvale::Maths::HermiteSpline3> spline) { endOfRouteSpline = std::move(spline); }
    void RemoveEndOfRouteSpline() { endOfRouteSpline.reset(); }
    void EnableColliders(bool enable);

    void VehicleReachedEndOfRoute() override;
    void SetRoute(VehicleRoute* route) override;
    void SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive) override;
    void BeginDrive() override;

    VehicleDriveStraightLine* StraightLineDrive() const noexcept { return straightDrive; }
    engine::Rigidbody* CachedRigidbody();

protected:
    VehicleStraightLine() = default;
    VehicleStraightLine(const VehicleStraightLine& other) : VehicleOnRails(other) {}

    std::shared_ptr<Quorvale::Maths::HermiteSpline3> endOfRouteSpline;
    VehicleDriveStraightLine* straightDrive = nullptr;

private:
    void AnimationEnded();
    const std::vector<engine::Ref<engine::Collider>>& CachedColliders();

    std::vector<engine::Ref<engine::Collider>> cachedColliders;
    bool collidersCached = false;
    engine::Ref<engine::Rigidbody> cachedRigidbody;
    bool rigidbodyLookedUp = false;
    engine::Ref<AfterRouteAnimator> cachedAfterRouteAnimator;
};

// The plain straight-line vehicle of the scenes' blank vehicle template: its drive takes the
// pool's tuning record and the top speed set with the template.
class MiniGameVehicleStraightLine : public engine::ComponentT<MiniGameVehicleStraightLine, VehicleStraightLine> {
public:
    MiniGameVehicleStraightLine() = default;
    MiniGameVehicleStraightLine(const MiniGameVehicleStraightLine& other) : ComponentT(other), topSpeed(other.topSpeed) {}

    void OnInitialise(VehiclePoolManager* owner) override;

    static void Describe(sys::TypeBuilder<MiniGameVehicleStraightLine>& t);

    // World units per second.
    float topSpeed = 10.0f;
};

}  // namespace Fennmoor
