#pragma once
// Damage of what can be hurt in the junction scene: contacts and explosion pushes become a damage
// value against a maximum. Moving and parked vehicles smoke and burn as it rises and explode at the
// maximum; props break.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/event.hpp"
#include "engine/physics/contacts.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/notifications/INotification.hpp"
#include "game/common/CommonManager.hpp"
#include "game/junction/vfx/MiniGameVfxManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace Fennmoor {
class VehicleModel;
}

namespace Fennmoor::MiniGame {

class MiniGameObjectDamage : public Quorvale::ManagedBehaviour<CommonManager>, public engine::ICollisionHandler {
public:
    using ContactPoints = std::vector<engine::ContactPoint>;

    void OnCreate() override;
    virtual float MaxDamage() const = 0;
    virtual float MinDamageIncrement() const = 0;
    virtual void IncrementDamage(float damage, bool fromCollision, bool ignoreMinDamageIncrement);
    virtual void CollisionDetected(float collisionImpulse, const ContactPoints& contacts) = 0;
    virtual void ReceivedExternalForceDamage(float force);
    virtual float GetImpactMagnitudeFromCollision(const engine::Collision& collision) const;
    virtual void OnReachedMaxDamage() = 0;
    virtual void ResetDamage();

    void SetManagers(MiniGameVfxManager* game, VehicleVfxManager* vehicles);
    // Resolves a contact as the contact report does (the moving vehicles feed theirs in by hand).
    void ManuallyCallCollision(const engine::Collision& collision);
    void OnCollisionEnter(const engine::Collision& collision) override;

    float CurrentDamage() const noexcept { return currentDamage; }
    bool HasReachedMaxDamage() const { return currentDamage >= MaxDamage(); }
    float TotalDamageFraction() const { return currentDamage / MaxDamage(); }

    sys::Event<float> hasTakenDamageEvent;
    sys::Event<> onReachedMaxDamageEvent;
    MiniGameVfxManager* miniGameVfxManager = nullptr;
    VehicleVfxManager* vehicleVfxManager = nullptr;
    bool dontUseOnCollisionEnter = false;
    engine::Ref<engine::Rigidbody> cachedRigidbody;

protected:
    MiniGameObjectDamage() = default;
    MiniGameObjectDamage(const MiniGameObjectDamage& other);
    // The component's own messages reach the bus only while it is registered with a manager.
    void RaiseOwn(const Quorvale::NotificationManagement::INotification& notification);

    float currentDamage = 0.0f;
};

class MiniGameObjectDamageWithExplosion : public MiniGameObjectDamage {
public:
    void IncrementDamage(float damage, bool fromCollision, bool ignoreMinDamageIncrement) override;
    void OnReachedMaxDamage() override {}
    virtual sys::Vector3 ExplosionPosition() const;
    virtual void Explode();
    virtual void UpdatePreExplodedAppearance(float fractionTowardExplosion) = 0;
    virtual void ChangeAppearanceToExploded() = 0;

    const std::string& ExplosionID() const noexcept { return explosionId; }
    void SetExplosionType(const std::string& id) { explosionId = id; }
    bool HasExploded() const noexcept { return hasExploded; }

    Quorvale::NotificationManagement::INotifier* notifier = nullptr;
    std::string explosionId;
    bool hasExploded = false;
    float minInstantExplosionDamageIncrement = 0.0f;

protected:
    MiniGameObjectDamageWithExplosion() = default;
    MiniGameObjectDamageWithExplosion(const MiniGameObjectDamageWithExplosion& other);
};

class MiniGameVehicleDamage : public engine::ComponentT<MiniGameVehicleDamage, MiniGameObjectDamageWithExplosion> {
public:
    enum class DamageThresholdCategory { NoVisibleEffect = 0, Smoke = 1, Fire = 2, Explode = 3 };
    static constexpr float minSparkForce = 2.0f;
    static constexpr float autoDamagePerSecondFraction = 0.075f;

    MiniGameVehicleDamage() = default;
    MiniGameVehicleDamage(const MiniGameVehicleDamage& other);

    float MaxDamage() const override { return maxDamage; }
    float MinDamageIncrement() const override { return minDamageIncrement; }
    float GetImpactMagnitudeFromCollision(const engine::Collision& collision) const override;
    void IncrementDamage(float damage, bool fromCollision, bool ignoreMinDamageIncrement) override;
    void CollisionDetected(float collisionImpulse, const ContactPoints& contacts) override;
    void Explode() override;
    void UpdatePreExplodedAppearance(float) override {}
    void ChangeAppearanceToExploded() override {}
    void Update() override;

    void SetVehicleDamageValues(const std::string& id, float maximum, float minimumIncrement,
                                float minimumInstantExplosion);
    void SetExplosionVfx(const VehicleModel* model);
    sys::Vector3 CenteredEffectPosition() const;
    DamageThresholdCategory CurrentCategory() const noexcept { return currentDamageThresholdCategory; }
    // A moving vehicle handed out again by its pool starts undamaged (parked cars keep theirs).
    void ResetForNewLife();

    static void Describe(sys::TypeBuilder<MiniGameVehicleDamage>& t);

    int floorLayerMask = 0;
    float maxDamage = 0.0f;
    float minDamageIncrement = 0.0f;
    VehicleVfxType crashVfx = VehicleVfxType::None;
    std::vector<engine::Ref<engine::Transform>> crashEffectsNodes;
    std::array<float, 4> damageThresholds{0.0f, 0.33f, 0.66f, 1.0f};
    DamageThresholdCategory currentDamageThresholdCategory = DamageThresholdCategory::NoVisibleEffect;
    std::map<DamageThresholdCategory, engine::Ref<engine::SceneObject>> damageThresholdParticles;

private:
    void SwitchToCategory(DamageThresholdCategory category);
    void StopThresholdParticles();
};

// A parked car: "Small", maximum 70, minimum increment 2, instant explosion from 10.
class MiniGameParkedVehicleDamage : public engine::ComponentT<MiniGameParkedVehicleDamage, MiniGameVehicleDamage> {
public:
    MiniGameParkedVehicleDamage() = default;
    MiniGameParkedVehicleDamage(const MiniGameParkedVehicleDamage& other) : ComponentT(other) {}
    void OnCreate() override;
    // Every parked car under the roots reports its explosions through the notifier and takes its
    // effects from the two pools (parked cars register with no manager).
    static void WireAll(const std::vector<engine::SceneObject*>& roots,
                        Quorvale::NotificationManagement::INotifier* notifier, MiniGameVfxManager* game,
                        VehicleVfxManager* vehicles);
    static void Describe(sys::TypeBuilder<MiniGameParkedVehicleDamage>& t);
};

// A prop that breaks at the first contact or push above 2.
class MiniGamePropDamage : public engine::ComponentT<MiniGamePropDamage, MiniGameObjectDamage> {
public:
    MiniGamePropDamage() = default;
    MiniGamePropDamage(const MiniGamePropDamage& other);

    void OnCreate() override;
    void OnStart() override;
    float MaxDamage() const override { return 2.0f; }
    float MinDamageIncrement() const override { return 2.0f; }
    void CollisionDetected(float, const ContactPoints&) override {}
    void OnReachedMaxDamage() override;

    static void Describe(sys::TypeBuilder<MiniGamePropDamage>& t);

    std::vector<engine::Ref<engine::SceneObject>> objectsToEnableOnMaxDamage;
    std::vector<engine::Ref<engine::SceneObject>> objectsToDisableOnMaxDamage;
};

}  // namespace Fennmoor::MiniGame
