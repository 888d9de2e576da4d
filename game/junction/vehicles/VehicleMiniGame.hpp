/*
 * Joins a drive, a model and a colliding vehicle component for the junction game. The vehicle
 * holds a direct pointer to its game drive, which keeps the stationary time and answers the
 * junction queries, while its model holds the main collider, the proximity detector, the near-miss
 * flag and the loose parts. InitialiseVehicleComponents takes a damage object and a rigid body,
 * the same pair that the loose parts' Initialise expects. Game flow and statistics read a vehicle
 * through its Facts adapter, which holds only a pointer back, so the vehicle must outlive its
 * readers.
 */
#pragma once
// The junction game's vehicles: straight-line vehicles with a physical body. A vehicle records what
// the scoring reads (its value, whether it nearly stood, a near miss, its lane and green wave),
// reports passing the junction and the collision that ends the game, and throws its loose parts.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/physics/contacts.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/junction/vehicles/VehicleModel.hpp"
#include "game/junction/game/IMiniGameVehicle.hpp"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace Fennmoor {

class DataStorageVehicle;
class VehicleMiniGame;
class VehicleRouteMiniGame;

namespace MiniGame {
class MiniGameObjectDamage;
class MiniGameVehicleDamage;
}  // namespace MiniGame

class VehicleDriveMiniGame : public VehicleDriveStraightLine {
public:
    static constexpr float fractionOfTopSpeedConsideredStationary = 0.5f;

    VehicleDriveMiniGame(engine::Transform* vehicleTransform, float topSpeed, float accelerationTime, float brakeTime,
                         float minDistance, engine::Rigidbody* body);
    ~VehicleDriveMiniGame() override;

    // The parameter has the base route type, while the route field below has the game's own type.
    // A base pointer does not convert to that type by itself, so code that stores it there has to
    // cast.
    void SetRoute(VehicleRoute* route, float length, float minDistance) override;
    void UpdateCarDrive(float timeDelta) override;
    float GetOtherVehicleStopPosition() override;
    void Reset() override;

    VehicleMiniGame* VehicleInFront() const;
    sys::Vector3 VehicleFrontWorldPosition() const;
    bool HasPassedJunction() const;
    bool HasPassedTrafficLight() const;
    bool CheckIfCollisionIsValid() const;
    // Scales with the vehicle's own top speed, so there is no single speed limit for all vehicles:
    // a top speed of 12 gives a threshold of 6, and one of 8 gives 4.
    float StationaryUpperThreshold() const { return TopSpeed() * fractionOfTopSpeedConsideredStationary; }

    sys::Event<> EmergencyBrakeEvent;
    // A running total, not a flag. HasBeenStationary is true for a value above zero, so even the
    // shortest time added here counts until the total is set back to zero.
    float TotalStationaryTime = 0.0f;
    bool raycastForObstacles = false;
    bool raycastResultedInStop = false;
    // Zero is the starting value and also a possible position, so this number alone cannot show
    // that a ray cast found something. Read it together with raycastResultedInStop.
    float raycastStopPosition = 0.0f;
    VehicleRouteMiniGame* route = nullptr;
    engine::Ref<engine::Rigidbody> rigidbody;

private:
    void OnStartedToBrake();
    // The id that Unsubscribe needs to remove the brake handler again.
    sys::SubscriptionId brakeSubscription = 0;
};

// Marks both vehicles when their lengthened trigger boxes overlap while they head different ways.
class MiniGameVehicleProximityDetection : public engine::ComponentT<MiniGameVehicleProximityDetection>,
                                          public engine::ICollisionHandler {
public:
    MiniGameVehicleProximityDetection() = default;
    // Copies the base part only. A cloned detector starts with no tags and no subscribers, so both
    // have to be added again on the clone.
    MiniGameVehicleProximityDetection(const MiniGameVehicleProximityDetection& other) : ComponentT(other) {}
    // Repeated tags are not filtered out: adding the same tag twice leaves two entries in the
    // list.
    void AddMatchingCollisionObjectTag(const std::string& tag) { matchingCollisionTags.push_back(tag); }
    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(sys::TypeBuilder<MiniGameVehicleProximityDetection>& t);

    sys::Event<> VehicleProximityDetectedEvent;
    std::vector<std::string> matchingCollisionTags;
};

// Loose parts of a model, switched off until the vehicle first takes damage.
class VehicleDynamicObjects : public Quorvale::KilnBehaviour {
public:
    ~VehicleDynamicObjects() override;
    void OnCreate() override;
    void Initialise(MiniGame::MiniGameObjectDamage* objectDamage, engine::Rigidbody* vehicleRigidbody);
    // The damage hook sits in this base class and the subclasses decide how the parts are released
    // and put back, so a new kind of loose part has to supply both of these methods.
    virtual void ActivateDynamicObjects(float strength) = 0;
    virtual void DeactivateDynamicObjects() = 0;

    bool HasActivated = false;
    engine::Ref<MiniGame::MiniGameObjectDamage> vehicleObjectDamage;
    engine::Ref<engine::Rigidbody> parentVehicleRigidbody;

protected:
    VehicleDynamicObjects() = default;
    // Leaves the activation flag, both references and the subscription id at their defaults. A
    // clone therefore starts unactivated and needs its own Initialise, and it does not hold an id
    // that belongs to the source's subscription.
    VehicleDynamicObjects(const VehicleDynamicObjects& other) : KilnBehaviour(other) {}

private:
    void OnDamage(float damage);
    sys::SubscriptionId damageSubscription = 0;
};

// Loose parts that are rigid bodies themselves. Naming VehicleDynamicObjects as the component's
// base lets the model keep this type in its vehicleDynamicObjects reference without knowing the
// concrete class.
class VehicleDynamicObjectsActivateRigidbodies
    : public engine::ComponentT<VehicleDynamicObjectsActivateRigidbodies, VehicleDynamicObjects> {
public:
    VehicleDynamicObjectsActivateRigidbodies() = default;
    VehicleDynamicObjectsActivateRigidbodies(const VehicleDynamicObjectsActivateRigidbodies& other);
    void ActivateDynamicObjects(float strength) override;
    void DeactivateDynamicObjects() override;
    // The draws of the parts' sideways push (seeded, so a crash replays).
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }

    static void Describe(sys::TypeBuilder<VehicleDynamicObjectsActivateRigidbodies>& t);

    std::vector<engine::Ref<engine::Rigidbody>> dynamicRigidbodies;
    int initialForceMultiplier = 4;
    bool multiplyByMass = false;
    float forceRadius = 10.0f;

private:
    // A default-built instance has its own generator seeded with 0, so two such instances draw the
    // same sequence. SetRandom may hand one generator to several instances, and then the order in
    // which they draw changes what each one gets. A null passed there replaces this default.
    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
};

class VehicleModelMiniGame : public engine::ComponentT<VehicleModelMiniGame, VehicleModel> {
public:
    VehicleModelMiniGame() = default;
    VehicleModelMiniGame(const VehicleModelMiniGame& other);

    void OnStart() override;
    void Update() override;
    void InitialiseVehicleComponents(MiniGame::MiniGameObjectDamage* objectDamage, engine::Rigidbody* vehicleRigidbody);
    void AddProximityDetector(float proximityDetectionRange);
    // Empty for ordinary models, so a caller can announce the crossing without asking which model
    // it has. The cash van overrides it.
    virtual void OnCrossedJunction() {}

    static void Describe(sys::TypeBuilder<VehicleModelMiniGame>& t);

    engine::Ref<VehicleDynamicObjects> vehicleDynamicObjects;
    engine::Ref<engine::SceneObject> shadowObject;
    engine::Ref<engine::BoxCollider> mainCollider;
    engine::Ref<MiniGameVehicleProximityDetection> vehicleProximityDetection;
    float startYPos = 0.0f;
    // Stored on the model and not on the vehicle, so code asking about a near miss has to reach
    // the model first and allow for there being none.
    bool HasComeCloseToOtherVehicle = false;
};

class VehicleModelMiniGameCashVan : public engine::ComponentT<VehicleModelMiniGameCashVan, VehicleModelMiniGame> {
public:
    VehicleModelMiniGameCashVan() = default;
    // The coin reference has to be named here, since a handwritten copy constructor that lists
    // only the base would leave it empty in the clone.
    VehicleModelMiniGameCashVan(const VehicleModelMiniGameCashVan& other)
        : ComponentT(other), coinParticleSystem(other.coinParticleSystem) {}
    void OnStart() override;
    void OnCrossedJunction() override;
    static void Describe(sys::TypeBuilder<VehicleModelMiniGameCashVan>& t);

    engine::Ref<engine::ParticleSystem> coinParticleSystem;
};

class VehicleMiniGame : public engine::ComponentT<VehicleMiniGame, VehicleStraightLine>,
                        public engine::ICollisionHandler {
public:
    enum class PositionState { notPastJunction = 0, pastJunction = 1 };
    static inline const char* const ProximityDetectorTag = "ProximityDetector";

    VehicleMiniGame() = default;
    VehicleMiniGame(const VehicleMiniGame& other);
    ~VehicleMiniGame() override;

    void OnInitialise(VehiclePoolManager* owner) override;
    void OnShutdown() override;
    void BeginDrive() override;
    void EndDrive() override;
    void Update() override;
    void CacheVehicleModelComponent(engine::SceneObject* modelObject) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void SetIsInPlayerLane(bool inPlayerLane) { IsInPlayerLane = inPlayerLane; }
    void SetLane(int lane) { LaneId = lane; }
    void DisableCollisions();
    void EnableCollisions();
    // A vehicle handed out by its pool: undamaged again (the near-miss flag clears at each drive).
    void PrepareForNewLife();
    // Spawned after a loss: no passing report, and it looks for obstacles by ray cast.
    void ApplyOutsideOfNormalGameRules();
    // The damage's own messages reach the bus through the pool.
    void RegisterDamageWith(VehiclePoolManager* pool);

    // What the game's flow and statistics read of this vehicle (an adapter: a second base would
    // change the component's layout).
    class Facts final : public IMiniGameVehicle {
    public:
        // Keeps a plain pointer without owning the vehicle, so an adapter must not be used after
        // its vehicle is destroyed.
        explicit Facts(const VehicleMiniGame* owner) : vehicle(owner) {}
        // Returns a reference to the vehicle's own string, not a copy. If the vehicle is given
        // another id, the text seen through this reference changes too, so copy it if it has to
        // last.
        const std::string& VehicleTypeId() const override { return vehicle->VehicleId; }
        bool InPlayerLane() const override { return vehicle->IsInPlayerLane; }
        int LaneId() const override { return vehicle->LaneId; }
        float TotalStationaryTime() const override;
        bool NearMiss() const override;
        int TrafficLightGoWave() const override { return vehicle->TrafficLightGoWave; }

    private:
        const VehicleMiniGame* vehicle;
    };
    const IMiniGameVehicle& GameFacts() const noexcept { return facts; }

    VehicleDriveMiniGame* GameDrive() const noexcept { return gameDrive; }
    MiniGame::MiniGameVehicleDamage* VehicleDamage() const;
    const DataStorageVehicle* VehicleData();
    int VehicleScoreValue();
    // Without a drive this query and the next one both answer false, so false can also mean that
    // the vehicle has not been given a drive yet.
    bool HasBeenStationary() const { return gameDrive && gameDrive->TotalStationaryTime > 0.0f; }
    bool HasCrossedJunction() const { return gameDrive && gameDrive->HasPassedJunction(); }
    VehicleModelMiniGame* VehicleModel() const;

    static void Describe(sys::TypeBuilder<VehicleMiniGame>& t);

    engine::Ref<engine::Rigidbody> vehicleRigidbody;
    engine::Ref<MiniGame::MiniGameVehicleDamage> vehicleDamage;
    bool IsInPlayerLane = false;
    int LaneId = 0;
    int TrafficLightGoWave = 0;
    PositionState positionState = PositionState::notPastJunction;
    bool dontTriggerPassedJunctionNotification = false;
    bool checkCollisionShouldEndDrive = true;
    bool collisionsDisabled = false;
    // Not simply the opposite of collisionsDisabled: both start out false, so on a new vehicle
    // neither flag is set. Test the one you mean and do not negate the other.
    bool collisionsEnabled = false;
    engine::Ref<engine::BoxCollider> ActivePhysicsRegion;

private:
    void OnDamage(float damage);
    void OnEmergencyBrake();
    void OnStartedToAccelerate();
    // Whether a collision on the vehicles' layer counts (ends the drive, damages).
    bool CountsAsCollision(const engine::Collision& collision) const;

    VehicleDriveMiniGame* gameDrive = nullptr;
    // Bound to the address of this object. A copied vehicle must build its own adapter, as here,
    // because a copied Facts would go on reporting the source vehicle's values.
    Facts facts{this};
    std::shared_ptr<DataStorageVehicle> cachedVehicleData;
    sys::SubscriptionId damageSubscription = 0;
};

}  // namespace Fennmoor
