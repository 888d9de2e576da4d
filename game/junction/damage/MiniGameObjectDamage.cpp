/*
 * Turns impacts and pushes into accumulated damage and sets off what follows from it. Contacts
 * arrive through ManuallyCallCollision and pushes through ReceivedExternalForceDamage, and both
 * end in the virtual IncrementDamage. There the base adds the value and raises the events, the
 * explosion layer decides whether to explode, and the vehicle layer picks the smoke or fire stage.
 * A smoking vehicle feeds more damage into the same method from Update until it reaches the
 * maximum. Props instead react in OnReachedMaxDamage by swapping objects. The effect pools come
 * from SetManagers, and without them damage still counts but shows no effects.
 */
#include "game/junction/damage/MiniGameObjectDamage.hpp"

#include <cmath>

#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/junction/MiniGameSceneSoundController.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/vehicles/VehicleModel.hpp"

namespace Fennmoor::MiniGame {

// ---- base ----

MiniGameObjectDamage::MiniGameObjectDamage(const MiniGameObjectDamage& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ManagedBehaviour(other),
      dontUseOnCollisionEnter(other.dontUseOnCollisionEnter) {}

void MiniGameObjectDamage::OnCreate() {
    ManagedBehaviour::OnCreate();
    // The body may be absent, so later uses test the reference first. It supplies the mass for
    // impacts and the kinematic switch for props.
    cachedRigidbody = GetComponent<engine::Rigidbody>();
}

// The pointers are stored without taking ownership, so both managers must outlive their use here.
void MiniGameObjectDamage::SetManagers(MiniGameVfxManager* game, VehicleVfxManager* vehicles) {
    miniGameVfxManager = game;
    vehicleVfxManager = vehicles;
}

// A parked car registers with no manager, so its sound and damage notices end here. Its explosion
// still gets out, because Explode uses the separate notifier.
void MiniGameObjectDamage::RaiseOwn(const Quorvale::NotificationManagement::INotification& notification) {
    if (Manager() != nullptr) Trigger(notification);
}

void MiniGameObjectDamage::OnCollisionEnter(const engine::Collision& collision) {
    // With the flag set a contact counts only when it is fed in by hand, which keeps it from being
    // counted twice.
    if (!dontUseOnCollisionEnter) ManuallyCallCollision(collision);
}

// Damage is applied before CollisionDetected, so the contact that reaches the maximum still gets
// its sparks and crash effects, while later contacts return at once. CollisionDetected also runs
// when the impact was too small to count as damage.
void MiniGameObjectDamage::ManuallyCallCollision(const engine::Collision& collision) {
    if (HasReachedMaxDamage()) return;
    const float magnitude = GetImpactMagnitudeFromCollision(collision);
    IncrementDamage(magnitude, true, false);
    CollisionDetected(magnitude, collision.contacts);
}

// Scales the relative speed by the other body's mass over this one's. At speed 6, a body of mass
// 2000 hitting one of 1000 gives 12, and a body of 500 gives 3. Without another body the ratio
// stays 1; without an own body the other's mass itself is the factor.
float MiniGameObjectDamage::GetImpactMagnitudeFromCollision(const engine::Collision& collision) const {
    float ratio = 1.0f;
    if (engine::Rigidbody* other = collision.rigidbody.get()) {
        ratio = cachedRigidbody ? other->mass() / cachedRigidbody->mass() : other->mass();
    }
    return collision.relativeVelocity.magnitude() * ratio;
}

void MiniGameObjectDamage::IncrementDamage(float damage, bool, bool ignoreMinDamageIncrement) {
    if (HasReachedMaxDamage()) return;
    // The comparison is strict: an increment equal to the minimum is ignored, unless the caller
    // asks to skip this test.
    if (!ignoreMinDamageIncrement && !(damage > MinDamageIncrement())) return;
    // The sum is not capped: 65 plus 10 gives 75 against a maximum of 70, so TotalDamageFraction
    // can exceed 1.
    currentDamage += damage;
    hasTakenDamageEvent.Raise(damage);
    // The check at the top stops further increments, so the maximum is reported once until
    // ResetDamage lowers the value again.
    if (HasReachedMaxDamage()) {
        onReachedMaxDamageEvent.Raise();
        OnReachedMaxDamage();
    }
}

// Pushes have to pass the minimum increment just as contacts do.
void MiniGameObjectDamage::ReceivedExternalForceDamage(float force) { IncrementDamage(force, false, false); }

void MiniGameObjectDamage::ResetDamage() { currentDamage = 0.0f; }

// ---- with explosion ----

MiniGameObjectDamageWithExplosion::MiniGameObjectDamageWithExplosion(const MiniGameObjectDamageWithExplosion& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      MiniGameObjectDamage(other),
      explosionId(other.explosionId),
      minInstantExplosionDamageIncrement(other.minInstantExplosionDamageIncrement) {}

// Reaching the maximum is not enough: the increment must also be large enough or skip the minimum
// test. With maximum 70 and instant limit 10, a hit of 8 at 65 reaches 73 without exploding. A
// later push of 12 adds nothing in the base but does explode here.
void MiniGameObjectDamageWithExplosion::IncrementDamage(float damage, bool fromCollision,
                                                        bool ignoreMinDamageIncrement) {
    MiniGameObjectDamage::IncrementDamage(damage, fromCollision, ignoreMinDamageIncrement);
    if (hasExploded || !HasReachedMaxDamage()) return;
    if (damage >= minInstantExplosionDamageIncrement || ignoreMinDamageIncrement) Explode();
}

sys::Vector3 MiniGameObjectDamageWithExplosion::ExplosionPosition() const { return transform().position(); }

void MiniGameObjectDamageWithExplosion::Explode() {
    // Set before the notification goes out, so a listener that answers by pushing this object
    // cannot make it explode a second time.
    hasExploded = true;
    // Without a notifier the explosion still takes place and changes the appearance; it is just
    // not announced.
    if (notifier != nullptr)
        notifier->Trigger(NotificationExplosion(explosionId, ExplosionPosition(), false, true, &transform()));
    ChangeAppearanceToExploded();
}

// ---- vehicle ----

namespace {
using Category = MiniGameVehicleDamage::DamageThresholdCategory;
constexpr Category kCategories[] = {Category::NoVisibleEffect, Category::Smoke, Category::Fire, Category::Explode};
}  // namespace

// Limits are copied, running state is not: the copy starts with damage 0, no visible stage and no
// effect managers, and needs SetExplosionVfx for its crash effects.
MiniGameVehicleDamage::MiniGameVehicleDamage(const MiniGameVehicleDamage& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ComponentT(other),
      floorLayerMask(other.floorLayerMask),
      maxDamage(other.maxDamage),
      minDamageIncrement(other.minDamageIncrement) {}

// While maxDamage is still its initial 0, HasReachedMaxDamage is already true and contacts are
// ignored, so these values must be set before the vehicle can take damage.
void MiniGameVehicleDamage::SetVehicleDamageValues(const std::string& id, float maximum, float minimumIncrement,
                                                   float minimumInstantExplosion) {
    explosionId = id;
    maxDamage = maximum;
    minDamageIncrement = minimumIncrement;
    minInstantExplosionDamageIncrement = minimumInstantExplosion;
    // Indexed by the category's number, as fractions of the maximum. With a maximum of 70, smoke
    // starts at about 23.1 and fire at about 46.2.
    damageThresholds = {0.0f, 0.33f, 0.66f, 1.0f};
    damageThresholdParticles.clear();
    for (Category c : kCategories) damageThresholdParticles[c] = nullptr;
}

void MiniGameVehicleDamage::SetExplosionVfx(const VehicleModel* model) {
    // A null model leaves the previous effect and nodes in place.
    if (model == nullptr) return;
    crashVfx = model->crashVfx;
    crashEffectsNodes = model->crashEffectsNodes;
}

// Averages the nodes' world positions: two nodes at x 2 and 4 give 3. With no nodes the result is
// zero, which avoids dividing by zero.
sys::Vector3 MiniGameVehicleDamage::CenteredEffectPosition() const {
    sys::Vector3 sum = sys::Vector3::zero;
    if (crashEffectsNodes.empty()) return sum;
    const float count = static_cast<float>(crashEffectsNodes.size());
    for (const auto& node : crashEffectsNodes)
        if (node) sum = sum + node->position() / count;
    return sum;
}

float MiniGameVehicleDamage::GetImpactMagnitudeFromCollision(const engine::Collision& collision) const {
    // The range check comes first because shifting by a negative amount or by 32 and more is
    // undefined. Layer 8, for example, matches a mask containing 256.
    const bool onFloor = collision.layer >= 0 && collision.layer < 32 &&
                         (static_cast<unsigned>(floorLayerMask) & (1u << collision.layer)) != 0;
    // Landing on the road is harmless.
    if (onFloor && std::fabs(collision.relativeVelocity.y) < MinDamageIncrement()) return 0.0f;
    return MiniGameObjectDamage::GetImpactMagnitudeFromCollision(collision);
}

// The base call comes first, so the stage is chosen from the new total and an explosion has
// already happened by then.
void MiniGameVehicleDamage::IncrementDamage(float damage, bool fromCollision, bool ignoreMinDamageIncrement) {
    MiniGameObjectDamageWithExplosion::IncrementDamage(damage, fromCollision, ignoreMinDamageIncrement);
    if (currentDamage < maxDamage) {
        // Walks from the highest stage down, so a heavy hit can skip one: 50 of 70 is about 0.71
        // and goes straight to Fire. A stage is taken only if it is above the current one, so
        // further damage never lowers it. Below the maximum the fraction stays under 1, so Explode
        // is not picked here.
        for (int c = 3; c >= 0; --c) {
            if (static_cast<int>(currentDamageThresholdCategory) < c &&
                currentDamage / maxDamage >= damageThresholds[static_cast<std::size_t>(c)]) {
                SwitchToCategory(static_cast<Category>(c));
                break;
            }
        }
    }
    // Tests the increment, not the total. Self-inflicted burning stays silent in normal frames:
    // with maximum 70, a frame of 0.02 s adds about 0.1, far below a minimum of 2.
    if (damage >= minDamageIncrement)
        RaiseOwn(NotificationPlayMiniGameSceneSound(MiniGameSceneSoundType::VehicleImpact, &sceneObject(), 0.0f));
}

void MiniGameVehicleDamage::SwitchToCategory(Category category) {
    // Recorded before the manager check, so a vehicle without an effect pool still burns down in
    // Update.
    currentDamageThresholdCategory = category;
    // The previous stage's particles stop first, so smoke does not keep emitting beside the fire.
    StopThresholdParticles();
    if (miniGameVfxManager == nullptr) return;
    engine::SceneObject* copy = nullptr;
    if (category == Category::Fire) copy = miniGameVfxManager->GetVfxInstance(MiniGameVfxType::SmokeAndFireSmall);
    if (category == Category::Smoke) copy = miniGameVfxManager->GetVfxInstance(MiniGameVfxType::SmokeSmall);
    if (copy == nullptr) return;
    // Stored so that StopThresholdParticles can find the copy later.
    damageThresholdParticles[category] = copy;
    copy->transform().SetParent(&transform(), false);
    copy->transform().SetLocalPosition(sys::Vector3::zero);
    // Activated after it has been placed, so the copy does not appear at its old position.
    copy->SetActive(true);
    if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

void MiniGameVehicleDamage::StopThresholdParticles() {
    for (auto& [category, copy] : damageThresholdParticles) {
        if (!copy) continue;
        if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Stop(true);
    }
}

// From Smoke onwards the vehicle damages itself by 7.5 percent of its maximum per second: 5.25 for
// a maximum of 70, or about nine seconds from the smoke threshold to the end. The last argument
// skips the minimum test, so tiny frame steps count, and it also lets the step that reaches the
// maximum explode.
void MiniGameVehicleDamage::Update() {
    if (currentDamage < maxDamage && currentDamageThresholdCategory >= Category::Smoke)
        IncrementDamage(static_cast<float>(engine::Time::deltaTime()) * autoDamagePerSecondFraction * maxDamage, false,
                        true);
}

void MiniGameVehicleDamage::CollisionDetected(float collisionImpulse, const ContactPoints& contacts) {
    if (!(collisionImpulse > minSparkForce)) return;
    sys::Vector3 point = sys::Vector3::zero;
    for (const auto& contact : contacts) point = point + contact.point;
    // The effect point is the mean of the contacts; the check avoids dividing by zero when there
    // are none.
    if (!contacts.empty()) point = point / static_cast<float>(contacts.size());
    if (miniGameVfxManager != nullptr) {
        if (engine::SceneObject* sparks = miniGameVfxManager->GetVfxInstance(MiniGameVfxType::Sparks)) {
            // Placed at the impact point first, then attached, so the sparks travel with the
            // vehicle.
            sparks->transform().SetPosition(point);
            sparks->transform().SetParent(&transform(), true);
            sparks->SetActive(true);
        }
    }
    RaiseOwn(NotificationVehicleDamage(this, point));
    if (crashVfx == VehicleVfxType::None || vehicleVfxManager == nullptr) return;
    // These three kinds are not attached to the vehicle below, so they stay behind when it moves
    // on.
    const bool staysWhereItLanded = crashVfx == VehicleVfxType::CementSplat || crashVfx == VehicleVfxType::MilkSplat ||
                                    crashVfx == VehicleVfxType::RubbishExplosion;
    // One effect for each node. An empty node or a pool that returns nothing skips just that node.
    for (const auto& node : crashEffectsNodes) {
        if (!node) continue;
        engine::SceneObject* copy = vehicleVfxManager->GetVfxInstance(crashVfx);
        if (copy == nullptr) continue;
        copy->transform().SetPositionAndRotation(node->position(), node->rotation());
        if (!staysWhereItLanded) copy->transform().SetParent(&transform(), true);
        copy->SetActive(true);
    }
}

// The general explosion notice goes out before the vehicle's own. Smoke and fire stop last, and
// IncrementDamage starts no new stage afterwards because the damage is at its maximum.
void MiniGameVehicleDamage::Explode() {
    MiniGameObjectDamageWithExplosion::Explode();
    RaiseOwn(NotificationMiniGameVehicleExploded(this));
    StopThresholdParticles();
}

// The particles must stop before the references are cleared, since the map is how they are
// reached. Limits, explosion id and crash effect are kept for the next life.
void MiniGameVehicleDamage::ResetForNewLife() {
    StopThresholdParticles();
    ResetDamage();
    hasExploded = false;
    currentDamageThresholdCategory = Category::NoVisibleEffect;
    for (auto& [category, copy] : damageThresholdParticles) copy = nullptr;
}

void MiniGameVehicleDamage::Describe(sys::TypeBuilder<MiniGameVehicleDamage>& t) {
    t.Named("Fennmoor.MiniGame.MiniGameVehicleDamage", "game_junction");
    t.Field("floorLayerMask", &MiniGameVehicleDamage::floorLayerMask);
    // The member is declared in a base class, so its pointer has the base's type; the cast gives
    // it the type of the class being described.
    t.Field("dontUseOnCollisionEnter",
            static_cast<bool MiniGameVehicleDamage::*>(&MiniGameObjectDamage::dontUseOnCollisionEnter));
}

// ---- parked vehicle ----

void MiniGameParkedVehicleDamage::OnCreate() {
    MiniGameVehicleDamage::OnCreate();
    // Set at creation so the maximum is not 0 when the first contact arrives.
    SetVehicleDamageValues("Small", 70.0f, 2.0f, 10.0f);
}

// Reaches just the cars found during this call. One added later has no notifier or effect pools
// until it is wired too.
void MiniGameParkedVehicleDamage::WireAll(const std::vector<engine::SceneObject*>& roots,
                                          Quorvale::NotificationManagement::INotifier* notifier,
                                          MiniGameVfxManager* game, VehicleVfxManager* vehicles) {
    for (engine::SceneObject* root : roots) {
        if (root == nullptr) continue;
        for (MiniGameParkedVehicleDamage* car : root->GetComponentsInChildren<MiniGameParkedVehicleDamage>(true)) {
            car->notifier = notifier;
            car->SetManagers(game, vehicles);
        }
    }
}

void MiniGameParkedVehicleDamage::Describe(sys::TypeBuilder<MiniGameParkedVehicleDamage>& t) {
    t.Named("Fennmoor.MiniGame.MiniGameParkedVehicleDamage", "game_junction");
    t.Field("floorLayerMask", static_cast<int MiniGameParkedVehicleDamage::*>(&MiniGameVehicleDamage::floorLayerMask));
}

// ---- prop ----

MiniGamePropDamage::MiniGamePropDamage(const MiniGamePropDamage& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ComponentT(other),
      objectsToEnableOnMaxDamage(other.objectsToEnableOnMaxDamage),
      objectsToDisableOnMaxDamage(other.objectsToDisableOnMaxDamage) {}

void MiniGamePropDamage::OnCreate() {
    MiniGameObjectDamage::OnCreate();
    // A kinematic body is not moved by forces or contacts, so the prop stands still until
    // OnReachedMaxDamage releases it.
    if (cachedRigidbody) cachedRigidbody->SetIsKinematic(true);
}

void MiniGamePropDamage::OnStart() {
    // A scene's references are in place by the first frame (not yet at creation).
    for (const auto& object : objectsToEnableOnMaxDamage)
        if (object) object->SetActive(false);
}

// Maximum and minimum increment are both 2, so the first counted hit, say 2.5, leads here.
// Enabling runs before disabling, so an object in both lists ends up off. ResetDamage clears the
// number but does not undo this swap.
void MiniGamePropDamage::OnReachedMaxDamage() {
    if (cachedRigidbody) cachedRigidbody->SetIsKinematic(false);
    for (const auto& object : objectsToEnableOnMaxDamage)
        if (object) object->SetActive(true);
    for (const auto& object : objectsToDisableOnMaxDamage)
        if (object) object->SetActive(false);
}

void MiniGamePropDamage::Describe(sys::TypeBuilder<MiniGamePropDamage>& t) {
    t.Named("Fennmoor.MiniGame.MiniGamePropDamage", "game_junction");
    engine::DescribeRefList<MiniGamePropDamage, engine::SceneObject>(t, "objectsToEnableOnMaxDamage",
                                                                     &MiniGamePropDamage::objectsToEnableOnMaxDamage);
    engine::DescribeRefList<MiniGamePropDamage, engine::SceneObject>(t, "objectsToDisableOnMaxDamage",
                                                                     &MiniGamePropDamage::objectsToDisableOnMaxDamage);
}

}  // namespace Fennmoor::MiniGame
