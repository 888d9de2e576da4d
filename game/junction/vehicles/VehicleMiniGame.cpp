/*
 * Adds physics, damage, scoring facts and notifications to the straight-line vehicle. OnInitialise
 * builds the drive from pool and tuning data and connects its events, while
 * CacheVehicleModelComponent connects the model's loose parts and proximity box to the same damage
 * object and body. During a drive, Update reports the crossing of the junction, and
 * OnCollisionEnter filters contacts before it ends the drive and passes them on to damage. The
 * flag checkCollisionShouldEndDrive, set by BeginDrive and cleared by EndDrive, ties these steps
 * together.
 */
#include "game/junction/vehicles/VehicleMiniGame.hpp"

#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/MiniGameSceneSoundController.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/damage/MiniGameObjectDamage.hpp"
#include "game/junction/game/GameRoads.hpp"
#include "game/junction/game/GameRoadsAndPool.hpp"

namespace Fennmoor {

namespace {

MiniGame::MiniGameVfxManager* GameVfxOf(Quorvale::Initialiser* initialiser) {
    Quorvale::BaseManager* found = nullptr;
    // Without an initialiser, or when the manager is not found, found stays null or is left to the
    // cast, so callers must accept a null result.
    if (initialiser) initialiser->TryGetManagerByType(typeid(MiniGame::MiniGameVfxManager), found);
    return dynamic_cast<MiniGame::MiniGameVfxManager*>(found);
}

}  // namespace

// ---- drive ----

VehicleDriveMiniGame::VehicleDriveMiniGame(engine::Transform* vehicleTransform, float topSpeed, float accelerationTime,
                                           float brakeTime, float minDistance, engine::Rigidbody* body)
    : VehicleDriveStraightLine(vehicleTransform, topSpeed, accelerationTime, brakeTime, minDistance), rigidbody(body) {
    // The drive listens to its own event. The id is kept for the destructor, where the event is
    // still alive because it belongs to a base class.
    brakeSubscription = StartedToBrakeEvent.Subscribe(this, &VehicleDriveMiniGame::OnStartedToBrake);
}

VehicleDriveMiniGame::~VehicleDriveMiniGame() { StartedToBrakeEvent.Unsubscribe(brakeSubscription); }

void VehicleDriveMiniGame::SetRoute(VehicleRoute* newRoute, float length, float minDistance) {
    // Checked before the base call, so a refused route leaves the drive's values as they were. A
    // null route is refused too, since the cast of null gives null.
    auto* game = dynamic_cast<VehicleRouteMiniGame*>(newRoute);
    if (game == nullptr) throw sys::InvalidOperationException("A game vehicle needs a game route");
    VehicleDriveStraightLine::SetRoute(newRoute, length, minDistance);
    route = game;
    const sys::Vector3 forward = game->NormalizedStartRouteVector();
    if (forward != sys::Vector3::zero) transform->SetRotation(sys::Quaternion::LookRotation(forward));
}

void VehicleDriveMiniGame::UpdateCarDrive(float timeDelta) {
    VehicleDriveStraightLine::UpdateCarDrive(timeDelta);
    if (route == nullptr) return;
    const sys::Vector3 forward = route->NormalizedStartRouteVector();
    // CurrentSpeed is in fractions of the route per second, and the length turns it into world
    // units: 0.1 on a route of 100 is a velocity of 10. The base step has run by now, so a vehicle
    // pinned at its stop gets zero velocity.
    if (rigidbody) rigidbody->SetVelocity(forward * (route->RouteLength() * CurrentSpeed));
    if (forward != sys::Vector3::zero) transform->SetRotation(sys::Quaternion::LookRotation(forward));
    // Both tests are needed: a vehicle pulling away is slow as well, but its state is accelerating
    // and its time does not count as waiting.
    if (driveState == DriveState::stopping && CurrentSpeed < TopSpeed() * fractionOfTopSpeedConsideredStationary)
        TotalStationaryTime += timeDelta;
}

void VehicleDriveMiniGame::OnStartedToBrake() {
    // Keeps the division below from a zero distance, which is the value before a route is set.
    if (!(maxBrakeDistance > 0.0f)) return;
    // At top speed, ordinary braking starts about one full brake distance ahead, a ratio near 1. A
    // ratio under 0.55 means the stop appeared late: with maxBrakeDistance 0.2, less than 0.11 is
    // left. The target is fresh, as it is evaluated just before SetToBrake raises the event.
    if (CurrentSpeedFraction() >= 0.95f && (stopPositionTarget - VehicleFrontPosition()) / maxBrakeDistance < 0.55f)
        EmergencyBrakeEvent.Raise();
}

VehicleMiniGame* VehicleDriveMiniGame::VehicleInFront() const {
    // Null both when nothing is in front and when the vehicle in front is of another kind.
    return dynamic_cast<VehicleMiniGame*>(vehicleInFront.get());
}

sys::Vector3 VehicleDriveMiniGame::VehicleFrontWorldPosition() const {
    const sys::Vector3 forward = route ? route->startRouteVector.normalized() : sys::Vector3::zero;
    // Half a length ahead of the middle and raised by 0.1. Without a route the forward part is
    // zero and the point lies above the middle.
    return transform->position() + forward * (vehicleLength * 0.5f) + sys::Vector3::up * 0.1f;
}

bool VehicleDriveMiniGame::HasPassedJunction() const {
    // Measured at the rear, so the whole vehicle has to be through; the traffic light test below
    // uses the front.
    return route != nullptr && VehicleRearPosition() > route->PassedJunctionFractionPositionOnRoute();
}

bool VehicleDriveMiniGame::HasPassedTrafficLight() const {
    return route != nullptr && VehicleFrontPosition() > route->PassedTrafficLightFractionPositionOnRoute();
}

bool VehicleDriveMiniGame::CheckIfCollisionIsValid() const {
    // Compares the middle of the vehicle, not its front, with the current stop target.
    return route != nullptr && route->GetPositionAsFractionOnRoute(transform->position()) <= stopPositionTarget;
}

float VehicleDriveMiniGame::GetOtherVehicleStopPosition() {
    // The ray replaces the linked leader altogether when it is switched on.
    // EvaluateShouldVehicleStop calls this method virtually, so the result feeds the ordinary
    // braking.
    if (!raycastForObstacles) return VehicleDriveStraightLine::GetOtherVehicleStopPosition();
    // A stop found within braking range is held, and no further ray is cast while the flag is set.
    if (raycastResultedInStop) return raycastStopPosition;
    if (route == nullptr) return Infinity;
    const float length = route->RouteLength();
    const sys::Vector3 origin = VehicleFrontWorldPosition();
    engine::RaycastHit hit;
    // The ray sees only the vehicle's own layer; layer 8 gives mask 256. The clamp keeps the shift
    // within the bits of an int.
    const int mask = 1 << std::clamp(transform->sceneObject().layer(), 0, 31);
    if (!engine::Physics::Raycast(origin, (transform->rotation() * sys::Vector3::forward), hit, length, mask))
        return Infinity;
    // The proximity boxes of AddProximityDetector are triggers, so a hit on one must not read as
    // an obstacle.
    if (!hit.collider || hit.collider->isTrigger()) return Infinity;
    const float stop = route->GetPositionAsFractionOnRoute(hit.point) - minDistanceFromOtherVehicle -
                       vehiclePositionToFrontLengthAsFractionOfRoute;
    // maxBrakeDistance is a fraction and the hit distance is in world units: 0.2 on a route of 100
    // reaches 20 units. A hit farther away is reported for this frame but not held.
    if (sys::Vector3::Distance(hit.point, origin) <= maxBrakeDistance * length) {
        raycastResultedInStop = true;
        raycastStopPosition = stop;
    }
    return stop;
}

void VehicleDriveMiniGame::Reset() {
    VehicleDriveStraightLine::Reset();
    TotalStationaryTime = 0.0f;
}

// ---- proximity ----

void MiniGameVehicleProximityDetection::OnTriggerEnter(engine::Collider& other) {
    bool matches = false;
    // One matching tag is enough; with no tags in the list nothing matches.
    for (const auto& tag : matchingCollisionTags) matches = matches || other.CompareTag(tag);
    if (!matches) return;
    // The dot product of two unit directions is the cosine of their angle, so 0.9 is about 26
    // degrees. Vehicles heading nearly the same way are ignored, while crossing (0) and oncoming
    // (-1) ones count.
    if (sys::Vector3::Dot(transform().rotation() * sys::Vector3::forward,
                          other.transform().rotation() * sys::Vector3::forward) < 0.9f)
        VehicleProximityDetectedEvent.Raise();
}

void MiniGameVehicleProximityDetection::Describe(sys::TypeBuilder<MiniGameVehicleProximityDetection>& t) {
    t.Named("Fennmoor.MiniGameVehicleProximityDetection", "game_junction");
}

// ---- loose parts ----

VehicleDynamicObjects::~VehicleDynamicObjects() {
    if (vehicleObjectDamage) vehicleObjectDamage->hasTakenDamageEvent.Unsubscribe(damageSubscription);
}

void VehicleDynamicObjects::OnCreate() {
    KilnBehaviour::OnCreate();
    // Parts start switched off and stay so until the first damage.
    DeactivateDynamicObjects();
}

void VehicleDynamicObjects::Initialise(MiniGame::MiniGameObjectDamage* objectDamage,
                                       engine::Rigidbody* vehicleRigidbody) {
    // The old subscription goes first, so that calling this again does not leave two. Passing null
    // just detaches.
    if (vehicleObjectDamage) vehicleObjectDamage->hasTakenDamageEvent.Unsubscribe(damageSubscription);
    vehicleObjectDamage = objectDamage;
    parentVehicleRigidbody = vehicleRigidbody;
    if (objectDamage)
        damageSubscription = objectDamage->hasTakenDamageEvent.Subscribe(this, &VehicleDynamicObjects::OnDamage);
}

void VehicleDynamicObjects::OnDamage(float damage) {
    if (HasActivated) return;
    // Set before the activation, so the parts are released once even if more damage is reported
    // while it runs.
    HasActivated = true;
    ActivateDynamicObjects(damage);
}

// Members not named in the list take their default initialisers, so a new setting that copies
// should carry has to be added here.
VehicleDynamicObjectsActivateRigidbodies::VehicleDynamicObjectsActivateRigidbodies(
    const VehicleDynamicObjectsActivateRigidbodies& other)
    : ComponentT(other),
      dynamicRigidbodies(other.dynamicRigidbodies),
      initialForceMultiplier(other.initialForceMultiplier),
      multiplyByMass(other.multiplyByMass),
      forceRadius(other.forceRadius) {}

void VehicleDynamicObjectsActivateRigidbodies::DeactivateDynamicObjects() {
    for (const auto& body : dynamicRigidbodies) {
        if (!body) continue;
        // Kinematic and without collisions, the parts are not pushed by physics while they belong
        // to the vehicle.
        body->SetDetectCollisions(false);
        body->SetIsKinematic(true);
    }
}

void VehicleDynamicObjectsActivateRigidbodies::ActivateDynamicObjects(float strength) {
    // The damage amount scales the vehicle's velocity and so the force on the parts. Without a
    // parent body the force is zero, yet the parts are still detached.
    const sys::Vector3 velocity =
        parentVehicleRigidbody ? parentVehicleRigidbody->velocity() * strength : sys::Vector3::zero;
    const sys::Vector3 right = parentVehicleRigidbody
                                   ? parentVehicleRigidbody->transform().rotation() * sys::Vector3::right
                                   : sys::Vector3::right;
    for (const auto& body : dynamicRigidbodies) {
        if (!body) continue;
        body->SetDetectCollisions(true);
        // Detached before physics takes over, so the vehicle's transform no longer carries a part
        // that moves by itself.
        body->transform().SetParent(nullptr, true);
        body->SetIsKinematic(false);
        const float r = random->Range(-1.0f, 1.0f);
        // The burst starts half a radius below the part and up to half a radius to either side.
        // With radius 2 that is 1 down and at most 1 across, about 1.41 away when the vehicle is
        // level, so the part lies inside the radius.
        const sys::Vector3 point =
            body->transform().position() + sys::Vector3::down * (forceRadius * 0.5f) + right * (r * forceRadius * 0.5f);
        // A speed of 10 with damage 2 gives magnitude 20; a multiplier of 3 makes it 60, and a
        // part of mass 0.5 gets 30 when multiplyByMass is set.
        float force = velocity.magnitude() * static_cast<float>(initialForceMultiplier);
        if (multiplyByMass) force *= body->mass();
        body->AddExplosionForce(force, point, forceRadius);
    }
}

void VehicleDynamicObjectsActivateRigidbodies::Describe(sys::TypeBuilder<VehicleDynamicObjectsActivateRigidbodies>& t) {
    t.Named("Fennmoor.VehicleDynamicObjectsActivateRigidbodies", "game_junction");
    engine::DescribeRefList<VehicleDynamicObjectsActivateRigidbodies, engine::Rigidbody>(
        t, "dynamicRigidbodies", &VehicleDynamicObjectsActivateRigidbodies::dynamicRigidbodies);
    t.Field("initialForceMultiplier", &VehicleDynamicObjectsActivateRigidbodies::initialForceMultiplier);
    t.Field("multiplyByMass", &VehicleDynamicObjectsActivateRigidbodies::multiplyByMass);
    t.Field("forceRadius", &VehicleDynamicObjectsActivateRigidbodies::forceRadius);
}

// ---- model ----

VehicleModelMiniGame::VehicleModelMiniGame(const VehicleModelMiniGame& other)
    : ComponentT(other),
      vehicleDynamicObjects(other.vehicleDynamicObjects),
      shadowObject(other.shadowObject),
      mainCollider(other.mainCollider) {}

void VehicleModelMiniGame::OnStart() {
    VehicleModel::OnStart();
    // The height at start is the reference for the shadow test in Update.
    startYPos = transform().position().y;
}

void VehicleModelMiniGame::Update() {
    VehicleModel::Update();
    // A change of height of more than 0.1 either way means the vehicle has left the road level,
    // and a shadow drawn there would no longer fit. Nothing here turns it on again.
    if (shadowObject && std::fabs(transform().position().y - startYPos) > 0.1f) shadowObject->SetActive(false);
}

void VehicleModelMiniGame::InitialiseVehicleComponents(MiniGame::MiniGameObjectDamage* objectDamage,
                                                       engine::Rigidbody* vehicleRigidbody) {
    if (vehicleDynamicObjects) vehicleDynamicObjects->Initialise(objectDamage, vehicleRigidbody);
}

void VehicleModelMiniGame::AddProximityDetector(float proximityDetectionRange) {
    // Without a main collider there is no shape to copy, and near misses are not detected for this
    // model.
    if (!mainCollider) return;
    engine::SceneObject* detector = engine::SceneObject::Create(VehicleMiniGame::ProximityDetectorTag);
    detector->transform().SetParent(mainCollider->transform().parent(), false);
    // Set after the parent, so the detector ends in the collider's world pose whatever the
    // parent's own pose is.
    detector->transform().SetPositionAndRotation(mainCollider->transform().position(),
                                                 mainCollider->transform().rotation());
    detector->SetLayer(mainCollider->sceneObject().layer());
    auto* box = detector->AddComponent<engine::BoxCollider>();
    const sys::Vector3 size = mainCollider->size();
    box->SetCenter(mainCollider->center());
    // The range is added at both ends: a length of 4 with range 1 gives 6, one unit beyond the
    // front and one beyond the rear. Width and height stay the same, and range 0 gives the
    // collider's own size.
    box->SetSize({size.x, size.y, 2.0f * proximityDetectionRange + size.z});
    box->SetIsTrigger(true);
    detector->SetTag(VehicleMiniGame::ProximityDetectorTag);
    vehicleProximityDetection = detector->AddComponent<MiniGameVehicleProximityDetection>();
    // The flag stays set after the contact ends; BeginDrive clears it for the next drive.
    vehicleProximityDetection->VehicleProximityDetectedEvent.Subscribe([this] { HasComeCloseToOtherVehicle = true; });
    // The detector looks for the tag it carries itself, so detectors react to each other and not
    // to bodies with other tags.
    vehicleProximityDetection->AddMatchingCollisionObjectTag(VehicleMiniGame::ProximityDetectorTag);
}

void VehicleModelMiniGame::Describe(sys::TypeBuilder<VehicleModelMiniGame>& t) {
    t.Named("Fennmoor.VehicleModelMiniGame", "game_junction").Base<VehicleModel>();
    t.Field("vehicleDynamicObjects", &VehicleModelMiniGame::vehicleDynamicObjects);
    t.Field("shadowObject", &VehicleModelMiniGame::shadowObject);
    t.Field("mainCollider", &VehicleModelMiniGame::mainCollider);
}

void VehicleModelMiniGameCashVan::OnStart() {
    VehicleModelMiniGame::OnStart();
    // Stopped at start, so that coins appear first when OnCrossedJunction plays them.
    if (coinParticleSystem) coinParticleSystem->Stop(true);
}

void VehicleModelMiniGameCashVan::OnCrossedJunction() {
    if (coinParticleSystem) coinParticleSystem->Play(true);
}

void VehicleModelMiniGameCashVan::Describe(sys::TypeBuilder<VehicleModelMiniGameCashVan>& t) {
    t.Named("Fennmoor.VehicleModelMiniGameCashVan", "game_junction").Base<VehicleModelMiniGame>();
    t.Field("coinParticleSystem", &VehicleModelMiniGameCashVan::coinParticleSystem);
}

// ---- vehicle ----

VehicleMiniGame::VehicleMiniGame(const VehicleMiniGame& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ComponentT(other),
      vehicleRigidbody(other.vehicleRigidbody),
      vehicleDamage(other.vehicleDamage) {}

VehicleMiniGame::~VehicleMiniGame() {
    if (vehicleDamage) vehicleDamage->hasTakenDamageEvent.Unsubscribe(damageSubscription);
}

void VehicleMiniGame::OnInitialise(VehiclePoolManager* owner) {
    VehicleStraightLine::OnInitialise(owner);
    // Looked up before the drive is built, because the drive's constructor takes the body.
    if (!vehicleRigidbody) vehicleRigidbody = GetComponent<engine::Rigidbody>();
    if (!vehicleDamage) vehicleDamage = GetComponent<MiniGame::MiniGameVehicleDamage>();
    auto* pool = dynamic_cast<VehiclePoolManagerGame*>(owner);
    // Static because row is a reference that may be bound to it when the owner is not a game pool.
    static const VehiclePoolManagerGame::Difficulty none;
    const VehiclePoolManagerGame::Difficulty& row = pool ? pool->DifficultyRow() : none;
    const DataStorageMiniGameNode* tuning = MiniGameData();
    // Without tuning data, the times fall back to 1 second and the gap to 0. The drive's
    // constructor stretches the brake time by BrakeTimeFactor, so 1 becomes 2.75 seconds.
    auto drive = std::make_unique<VehicleDriveMiniGame>(
        &transform(), pool ? pool->GetVehicleTopSpeed(row) : row.vehicleTopSpeed,
        tuning ? tuning->vehicleAccelerationTimeToReachTopSpeed : 1.0f,
        tuning ? tuning->vehicleBrakeTimeToComeToHaltFromTopSpeed : 1.0f,
        tuning ? tuning->vehicleMinDistanceFromVehicleInFront : 0.0f, vehicleRigidbody.get());
    drive->EmergencyBrakeEvent.Subscribe(this, &VehicleMiniGame::OnEmergencyBrake);
    drive->StartedToAccelerateEvent.Subscribe(this, &VehicleMiniGame::OnStartedToAccelerate);
    // The plain pointer is taken before the move below, which leaves drive empty. Ownership goes
    // to SetVehicleDrive.
    gameDrive = drive.get();
    SetVehicleDrive(std::move(drive));
    const DataStorageVehicle* data = VehicleData();
    if (vehicleDamage) {
        vehicleDamage->SetManagers(GameVfxOf(Initialiser()), VehicleVfxManager::Of(Initialiser()));
        vehicleDamage->notifier = this;
        // Contacts reach the damage object through OnCollisionEnter of this class, which filters
        // them first.
        vehicleDamage->dontUseOnCollisionEnter = true;
        vehicleDamage->SetVehicleDamageValues(data ? data->explosionId : "Small", data ? data->armour : 0.0f, 5.0f,
                                              3.0f);
        damageSubscription = vehicleDamage->hasTakenDamageEvent.Subscribe(this, &VehicleMiniGame::OnDamage);
    }
    if (vehicleRigidbody && data) vehicleRigidbody->SetMass(static_cast<float>(data->mass));
    Listen<NotificationDisableVehicleCollisions>(
        this, [this](const NotificationDisableVehicleCollisions&) { DisableCollisions(); });
    Listen<NotificationMiniGameFailedDueToCrash>(
        this, [this](const NotificationMiniGameFailedDueToCrash&) { EnableCollisions(); });
    // Vehicles that are already past the light keep the wave in which they went through.
    Listen<NotificationTrafficLightGreen>(this, [this](const NotificationTrafficLightGreen& n) {
        if (gameDrive && !gameDrive->HasPassedTrafficLight()) TrafficLightGoWave = n.totalTimesSetToGreen;
    });
}

void VehicleMiniGame::OnShutdown() {
    // Done before the base shutdown, so that damage reported during it does not reach this
    // vehicle.
    if (vehicleDamage) vehicleDamage->hasTakenDamageEvent.Unsubscribe(damageSubscription);
    VehicleStraightLine::OnShutdown();
}

void VehicleMiniGame::CacheVehicleModelComponent(engine::SceneObject* modelObject) {
    VehicleStraightLine::CacheVehicleModelComponent(modelObject);
    // Needs the body and damage object that OnInitialise looks up. A model of another kind skips
    // this part.
    if (VehicleModelMiniGame* model = VehicleModel()) {
        model->InitialiseVehicleComponents(vehicleDamage.get(), vehicleRigidbody.get());
        const DataStorageMiniGameNode* tuning = MiniGameData();
        model->AddProximityDetector(tuning ? tuning->nearMissProximity : 0.0f);
    }
    if (vehicleDamage) vehicleDamage->SetExplosionVfx(Model());
}

MiniGame::MiniGameVehicleDamage* VehicleMiniGame::VehicleDamage() const { return vehicleDamage.get(); }

VehicleModelMiniGame* VehicleMiniGame::VehicleModel() const { return dynamic_cast<VehicleModelMiniGame*>(Model()); }

const DataStorageVehicle* VehicleMiniGame::VehicleData() {
    // A failed look-up is tried again at the next call; a found record is kept and not looked up
    // again, even if VehicleId changes.
    if (!cachedVehicleData) {
        if (auto* pool = dynamic_cast<VehiclePoolManagerGame*>(Manager()))
            cachedVehicleData = pool->VehicleRecord(VehicleId);
    }
    return cachedVehicleData.get();
}

int VehicleMiniGame::VehicleScoreValue() {
    const DataStorageVehicle* data = VehicleData();
    return data ? data->value : 0;
}

void VehicleMiniGame::BeginDrive() {
    VehicleStraightLine::BeginDrive();
    // Arms the single junction report that Update makes in this drive.
    positionState = PositionState::notPastJunction;
    checkCollisionShouldEndDrive = true;
    // A near miss belongs to the drive that made it.
    if (VehicleModelMiniGame* model = VehicleModel()) model->HasComeCloseToOtherVehicle = false;
}

void VehicleMiniGame::EndDrive() {
    // A vehicle that is past the junction drives on; one that is not is stopped where it stands.
    if (!HasCrossedJunction() && drive) drive->EnableDrive(false);
    checkCollisionShouldEndDrive = false;
}

void VehicleMiniGame::DisableCollisions() {
    if (vehicleRigidbody) vehicleRigidbody->SetIsKinematic(true);
    // Either this flag or collisionsEnabled ends the region test in Update, which would otherwise
    // overwrite the kinematic setting in the next frame.
    collisionsDisabled = true;
}

void VehicleMiniGame::EnableCollisions() {
    if (vehicleRigidbody) vehicleRigidbody->SetIsKinematic(false);
    collisionsEnabled = true;
}

void VehicleMiniGame::PrepareForNewLife() {
    if (vehicleDamage) vehicleDamage->ResetForNewLife();
}

void VehicleMiniGame::ApplyOutsideOfNormalGameRules() {
    // The crossing is then still recorded, but neither the model nor the listeners are told.
    dontTriggerPassedJunctionNotification = true;
    if (gameDrive) gameDrive->raycastForObstacles = true;
}

// The check for a manager keeps an object that is already registered from being registered twice.
void VehicleMiniGame::RegisterDamageWith(VehiclePoolManager* pool) {
    if (pool && vehicleDamage && vehicleDamage->Manager() == nullptr)
        pool->RegisterManagedBehaviour(vehicleDamage.get());
}

void VehicleMiniGame::Update() {
    VehicleStraightLine::Update();
    if (!collisionsEnabled && !collisionsDisabled && ActivePhysicsRegion && vehicleRigidbody) {
        const sys::Bounds region = ActivePhysicsRegion->bounds();
        // Until collisions are switched explicitly, the body takes part in physics just while its
        // middle is inside the region.
        vehicleRigidbody->SetIsKinematic(!region.Contains(transform().position()));
    }
    if (drive && drive->DriveModeEnabled && positionState == PositionState::notPastJunction && HasCrossedJunction()) {
        // Changed before anything is triggered, so the crossing is reported once per drive.
        positionState = PositionState::pastJunction;
        if (!dontTriggerPassedJunctionNotification) {
            if (VehicleModelMiniGame* model = VehicleModel()) model->OnCrossedJunction();
            Trigger(NotificationVehiclePassedJunction(&facts, transform().position(), this));
        }
    }
}

// The amount does not matter: any reported damage ends the drive.
void VehicleMiniGame::OnDamage(float) { EndDrive(); }

void VehicleMiniGame::OnEmergencyBrake() {
    Trigger(MiniGame::NotificationPlayMiniGameSceneSound(MiniGame::MiniGameSceneSoundType::VehicleSkid, nullptr, 0.0f));
}

void VehicleMiniGame::OnStartedToAccelerate() {
    // A mass of exactly 30, or no body at all, gives the generic sound.
    const bool heavy = vehicleRigidbody && vehicleRigidbody->mass() > 30.0f;
    Trigger(MiniGame::NotificationPlayMiniGameSceneSound(heavy ? MiniGame::MiniGameSceneSoundType::AccelerationHeavy
                                                               : MiniGame::MiniGameSceneSoundType::AccelerationGeneric,
                                                         nullptr, 0.0f));
}

bool VehicleMiniGame::CountsAsCollision(const engine::Collision& collision) const {
    if (collision.layer != sceneObject().layer()) return false;
    // While the drive can still be ended, a contact must lie at or before the stop target. After
    // EndDrive this test no longer applies.
    const bool valid = checkCollisionShouldEndDrive ? gameDrive && gameDrive->CheckIfCollisionIsValid() : true;
    const bool driving = drive && drive->DriveModeEnabled;
    if (valid && driving) {
        // While driving, contacts count just for a player-lane vehicle whose front has passed the
        // light; a bump in the queue before it is ignored.
        if (!IsInPlayerLane || !gameDrive->HasPassedTrafficLight()) return false;
        // An obstacle without a body (or with one that is no game vehicle) counts as one that is
        // no player-lane vehicle.
        auto* other = collision.rigidbody ? collision.rigidbody->GetComponent<VehicleMiniGame>() : nullptr;
        // The null test matters: with no vehicle in front both sides would be null, and a plain
        // obstacle would be taken for the leader.
        if (other != nullptr && other == gameDrive->VehicleInFront()) return false;
        if (other != nullptr && other->IsInPlayerLane) return false;
        return true;
    }
    // Reached when the drive is off or the contact is not valid. A vehicle already stopped by
    // EndDrive counts any contact on its layer, so later hits still cause damage.
    return valid;
}

void VehicleMiniGame::OnCollisionEnter(const engine::Collision& collision) {
    if (!CountsAsCollision(collision)) return;
    if (checkCollisionShouldEndDrive) {
        // Cleared first, so the collision is reported once per drive, while each counted contact
        // goes on to damage below. Damage comes last because OnDamage also clears this flag
        // through EndDrive, and the notification could be lost.
        checkCollisionShouldEndDrive = false;
        EndDrive();
        Trigger(NotificationVehicleCollision(&facts, this));
    }
    if (vehicleDamage) vehicleDamage->ManuallyCallCollision(collision);
}

void VehicleMiniGame::Describe(sys::TypeBuilder<VehicleMiniGame>& t) {
    t.Named("Fennmoor.VehicleMiniGame", "game_junction");
    t.Field("vehicleRigidbody", &VehicleMiniGame::vehicleRigidbody);
    t.Field("vehicleDamage", &VehicleMiniGame::vehicleDamage);
}

}  // namespace Fennmoor

namespace Fennmoor {

float VehicleMiniGame::Facts::TotalStationaryTime() const {
    // Read from the drive at each call, so the value can still grow after a notification has
    // handed these facts out.
    return vehicle->gameDrive ? vehicle->gameDrive->TotalStationaryTime : 0.0f;
}

bool VehicleMiniGame::Facts::NearMiss() const {
    const VehicleModelMiniGame* model = vehicle->VehicleModel();
    // Without a game model there is no detector, and the answer is no near miss.
    return model != nullptr && model->HasComeCloseToOtherVehicle;
}

}  // namespace Fennmoor
