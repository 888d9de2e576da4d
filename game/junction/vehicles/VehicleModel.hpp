#pragma once
// The model under a vehicle: its colliders, its extent, and the nodes its trail, exhaust and dust
// effects hang from. It takes effect copies from the vehicle effect pool for each drive and hands
// them back whenever the drive ends.
#include <vector>

#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "game/junction/vehicles/VehicleDrive.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"

namespace engine {
class Collider;
}

namespace Fennmoor {

class Vehicle;

class VehicleModel : public engine::ComponentT<VehicleModel, Quorvale::KilnBehaviour> {
public:
    using ParticleSystems = std::vector<engine::Ref<engine::ParticleSystem>>;
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;

    VehicleModel() = default;
    VehicleModel(const VehicleModel& other);
    ~VehicleModel() override;

    void OnCreate() override;
    // Keeps both and follows the vehicle's drive events (the drive must exist).
    void Setup(VehicleVfxManager* effects, Vehicle* owner);
    // Attaches fresh dust, exhaust and drive effects, handing back any still attached first.
    void StartDriveVfx();
    void EnableVehicleMovingVfx(bool enable);
    // Every attached effect back to the pool (moving effects off first).
    void ReturnDriveVfx();
    const sys::Bounds& LocalBounds();

    static void Describe(sys::TypeBuilder<VehicleModel>& t);

    Vehicle* vehicle = nullptr;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Transform>> dustNodes, exhaustNodes, driveEffectsNodes, crashEffectsNodes;
    VehicleVfxType driveVfx = VehicleVfxType::None;
    VehicleVfxType exhaustVfx = VehicleVfxType::None;
    VehicleVfxType crashVfx = VehicleVfxType::None;
    engine::Ref<VehicleVfxManager> vehicleVfxManager;
    Objects dustParticleObjects, exhaustParticleObjects, driveParticleObjects;
    ParticleSystems dustParticleSystems, exhaustParticleSystems, driveParticleSystems;
    sys::Bounds localBounds;

private:
    void Attach(VehicleVfxType type, const std::vector<engine::Ref<engine::Transform>>& nodes, Objects& objects,
                ParticleSystems& systems);
    void Unsubscribe();
    void ClearEffectLists();

    VehicleDrive* followedDrive = nullptr;
    sys::SubscriptionId accelerateSubscription = 0, brakeSubscription = 0, stoppedSubscription = 0;
};

}  // namespace Fennmoor
