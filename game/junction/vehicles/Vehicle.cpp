/*
 * Takes a pooled vehicle from activation to release. SetVehicleDrive hands over a drive, SetRoute
 * gives it a lane, BeginDrive switches it on, and Update steps it until its fraction along the
 * route reaches 1. A straight-line vehicle then deactivates at once, or first follows a spline
 * moved by AfterRouteAnimator, whose end event deactivates it. The base owns the drive while
 * subclasses keep typed raw pointers into it, so a drive has to be set through the virtual
 * SetVehicleDrive, and before SetRoute or BeginDrive.
 */
#include "game/junction/vehicles/Vehicle.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/roads/VehicleRoute.hpp"
#include "game/junction/vehicles/VehicleModel.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"

namespace Fennmoor {

// Only the placeholder reference is copied. Drive, model and cached transforms start empty, so a
// copy needs its own OnInitialise, drive and model.
Vehicle::Vehicle(const Vehicle& other)
    : Quorvale::ManagedBehaviour<VehiclePoolManager>(other), placeholderRenderer(other.placeholderRenderer) {}

Vehicle::~Vehicle() = default;

void Vehicle::OnInitialise(VehiclePoolManager* owner) {
    ManagedBehaviour::OnInitialise(owner);
    VehicleTransform = &transform();
    // Stopping disables the drive but leaves the object active, so the vehicle stays in the scene
    // and is not freed.
    Listen<NotificationStopDriving>(this, [this](const NotificationStopDriving&) { EndDrive(); });
}

void Vehicle::OnShutdown() { ManagedBehaviour::OnShutdown(); }

void Vehicle::SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive) { drive = std::move(vehicleDrive); }

// Requires a drive, while EndDrive and Update simply do nothing without one.
void Vehicle::BeginDrive() {
    drive->Reset();
    drive->EnableDrive(true);
    sceneObject().SetActive(true);
    if (vehicleModel) vehicleModel->StartDriveVfx();
}

void Vehicle::EndDrive() {
    if (drive) drive->EnableDrive(false);
}

void Vehicle::Update() {
    if (drive) drive->UpdateDrive(static_cast<float>(engine::Time::deltaTime()));
}

void Vehicle::InstantiateModelObject(const engine::SceneObject* modelTemplate) {
    engine::SceneObject* model = engine::InstantiateObject(modelTemplate, &sceneObject(), false);
    model->SetActive(true);
    model->transform().SetLocalPosition(sys::Vector3::zero);
    vehicleModelTransform = &model->transform();
    CacheVehicleModelComponent(model);
    if (placeholderRenderer) placeholderRenderer->SetEnabled(false);
}

void Vehicle::CacheVehicleModelComponent(engine::SceneObject* modelObject) {
    // A model without this component leaves vehicleModel null, and its length then counts as 0
    // here and in SetRoute.
    vehicleModel = modelObject->GetComponent<VehicleModel>();
    if (vehicleModel) vehicleModel->Setup(VehicleVfxManager::Of(Initialiser()), this);
}

sys::Vector3 Vehicle::VehicleRearWorldPosition() {
    engine::Transform& model = vehicleModelTransform ? *vehicleModelTransform : transform();
    // extents is half the size: a model 4 long at z = 10 facing forward has its rear at z = 8.
    const float halfLength = vehicleModel ? vehicleModel->LocalBounds().extents.z : 0.0f;
    return model.position() - model.rotation() * sys::Vector3::forward * halfLength;
}

Fennmoor::DataManager* Vehicle::DataManager() const {
    VehiclePoolManager* pool = Manager();
    return pool ? pool->DataManager() : nullptr;
}

const DataStorageMiniGameNode* Vehicle::MiniGameData() const {
    VehiclePoolManager* pool = Manager();
    return pool ? pool->MiniGameData() : nullptr;
}

void Vehicle::ActivateVehicle(bool active) { sceneObject().SetActive(active); }

// ---- on rails ----

void VehicleOnRails::SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive) {
    // The cast has to come before the move, which empties the parameter. A drive of another type
    // leaves railsDrive null, and Update falls back to the base step.
    railsDrive = dynamic_cast<VehicleDriveOnRails*>(vehicleDrive.get());
    Vehicle::SetVehicleDrive(std::move(vehicleDrive));
}

void VehicleOnRails::SetRoute(VehicleRoute* route) {
    sceneObject().SetActive(true);
    const DataStorageMiniGameNode* data = MiniGameData();
    const float length = vehicleModel ? vehicleModel->LocalBounds().size().z : 0.0f;
    railsDrive->SetRoute(route, length, data ? data->vehicleMinDistanceFromVehicleInFront : 0.0f);
}

void VehicleOnRails::Update() {
    // Exactly one of the two steps runs per frame, so the vehicle never advances twice.
    if (railsDrive && railsDrive->Record().plainStraightLine) {
        railsDrive->StepStraightLine(static_cast<float>(engine::Time::deltaTime()));
    } else {
        Vehicle::Update();
    }
    // Tested after the step, so an arrival is handled in the frame it happens.
    if (railsDrive && railsDrive->Record().DriveModeEnabled && railsDrive->Record().fractionAlongRoute >= 1.0f) {
        // Listeners run first, while the vehicle has not yet been deactivated or handed to the
        // animation.
        OnReachedEndOfRoute.Raise();
        VehicleReachedEndOfRoute();
    }
}

// ---- after-route animation ----

void AfterRouteAnimator::InitialiseSpline(std::shared_ptr<Quorvale::Maths::HermiteSpline3> spline, float startSpeed) {
    endOfRouteSpline = std::move(spline);
    normalisedTime = 0.0f;
    // Speed becomes a fraction of the spline per second: 10 units per second over 20 units gives
    // 0.5, so the run takes two seconds.
    const float length = endOfRouteSpline ? endOfRouteSpline->Length() : 0.0f;
    // A spline of no length is over at once.
    normalisedSpeed = length > 0.0f ? startSpeed / length : sys::Mathf::Infinity;
}

void AfterRouteAnimator::Update() {
    normalisedTime += static_cast<float>(engine::Time::deltaTime()) * normalisedSpeed;
    // The negated comparison also ends the run on NaN, which infinite speed times a zero frame
    // time produces. The event repeats each update until a subscriber disables the component.
    if (!(normalisedTime < 1.0f) || !endOfRouteSpline) {
        OnAnimationEnded.Raise();
        return;
    }
    const sys::Vector3 gradient = endOfRouteSpline->CalculateGradient(normalisedTime);
    transform().SetPosition(endOfRouteSpline->CalculateValue(normalisedTime));
    // A zero gradient has no direction to look along, so the last rotation is kept.
    if (gradient != sys::Vector3::zero) transform().SetRotation(sys::Quaternion::LookRotation(gradient));
}

// ---- straight line ----

void VehicleStraightLine::SetVehicleDrive(std::unique_ptr<VehicleDrive> vehicleDrive) {
    straightDrive = dynamic_cast<VehicleDriveStraightLine*>(vehicleDrive.get());
    VehicleOnRails::SetVehicleDrive(std::move(vehicleDrive));
}

void VehicleStraightLine::SetRoute(VehicleRoute* route) {
    // Checked before the base call, so a wrong or null route throws before the object is
    // activated.
    if (dynamic_cast<VehicleRouteStraightLine*>(route) == nullptr)
        throw sys::InvalidOperationException("A straight-line vehicle needs a straight-line route");
    VehicleOnRails::SetRoute(route);
}

const std::vector<engine::Ref<engine::Collider>>& VehicleStraightLine::CachedColliders() {
    // Gathered once, so colliders added after the first call are not switched. The flag also
    // remembers an empty result.
    if (!collidersCached) {
        for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) cachedColliders.emplace_back(c);
        collidersCached = true;
    }
    return cachedColliders;
}

engine::Rigidbody* VehicleStraightLine::CachedRigidbody() {
    // The separate flag keeps a vehicle without a body from being searched again on every call.
    if (!rigidbodyLookedUp) {
        cachedRigidbody = GetComponent<engine::Rigidbody>();
        rigidbodyLookedUp = true;
    }
    return cachedRigidbody.get();
}

void VehicleStraightLine::EnableColliders(bool enable) {
    for (const auto& collider : CachedColliders())
        if (collider) collider->SetEnabled(enable);
}

// Undoes the colliders and kinematic state left by a previous end-of-route animation, so a reused
// vehicle starts normally.
void VehicleStraightLine::BeginDrive() {
    VehicleOnRails::BeginDrive();
    EnableColliders(true);
    if (engine::Rigidbody* body = CachedRigidbody()) body->SetIsKinematic(false);
}

// The spline stays set after use: a reused vehicle follows it again unless it is replaced or
// removed.
void VehicleStraightLine::VehicleReachedEndOfRoute() {
    if (!endOfRouteSpline) {
        // Free in the pool at once. The drive ends too, so that the model hands its effects back.
        drive->EnableDrive(false);
        ActivateVehicle(false);
        return;
    }
    engine::Rigidbody* body = CachedRigidbody();
    // Read before the body is made kinematic below.
    float startSpeed = body ? body->velocity().magnitude() : 0.0f;
    // A body the drive moves by its transform reports no speed; the animation would never end.
    if (!(startSpeed > 0.0f)) startSpeed = railsDrive->CurrentSpeed * railsDrive->commonRoute->RouteLength();
    // CurrentSpeed is in route fractions, so 0.25 on a 40-unit route gave 10 above; a vehicle at a
    // standstill gets its top speed instead.
    if (!(startSpeed > 0.0f)) startSpeed = railsDrive->topSpeedInUnitsPerSecond;
    if (body) body->SetIsKinematic(true);
    EnableColliders(false);
    // Added and subscribed once, then reused, so AnimationEnded is not registered again on every
    // trip.
    if (!cachedAfterRouteAnimator) {
        cachedAfterRouteAnimator = sceneObject().AddComponent<AfterRouteAnimator>();
        cachedAfterRouteAnimator->OnAnimationEnded.Subscribe(this, &VehicleStraightLine::AnimationEnded);
    }
    cachedAfterRouteAnimator->SetEnabled(true);
    cachedAfterRouteAnimator->InitialiseSpline(endOfRouteSpline, startSpeed);
    // Switched off only after CurrentSpeed has been read for the animation.
    drive->EnableDrive(false);
}

void VehicleStraightLine::AnimationEnded() {
    cachedAfterRouteAnimator->SetEnabled(false);
    ActivateVehicle(false);
}

// ---- the scenes' plain vehicle ----

void MiniGameVehicleStraightLine::OnInitialise(VehiclePoolManager* owner) {
    // The base goes first so that the owning pool is known when MiniGameData asks for it.
    VehicleStraightLine::OnInitialise(owner);
    const DataStorageMiniGameNode* data = MiniGameData();
    const float acceleration = data ? data->vehicleAccelerationTimeToReachTopSpeed : 1.0f;
    const float brake = data ? data->vehicleBrakeTimeToComeToHaltFromTopSpeed : 1.0f;
    const float gap = data ? data->vehicleMinDistanceFromVehicleInFront : 0.0f;
    SetVehicleDrive(std::make_unique<VehicleDriveStraightLine>(&transform(), topSpeed, acceleration, brake, gap));
}

void MiniGameVehicleStraightLine::Describe(sys::TypeBuilder<MiniGameVehicleStraightLine>& t) {
    t.Named("Fennmoor.MiniGameVehicleStraightLine", "game_junction");
    t.Field("topSpeed", &MiniGameVehicleStraightLine::topSpeed);
}

}  // namespace Fennmoor
