/*
 * Runs a model's particle effects by following its vehicle's drive: accelerating plays dust and
 * drive effects, braking pauses them, and stopping hands the attached copies back to the pool.
 * Setup has to come before StartDriveVfx, because it supplies the pool that Attach draws from.
 * Object lists remember what to return and system lists what to play or pause, so both are filled
 * and emptied together. The bounds are measured from the colliders on demand and then kept.
 */
#include "game/junction/vehicles/VehicleModel.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/physics/collider.hpp"
#include "game/junction/vehicles/Vehicle.hpp"

namespace Fennmoor {

// Only the settings and node references are copied. The attached effects, pool, vehicle, followed
// drive, subscription ids and measured bounds start empty, so a clone cannot return or unsubscribe
// something that belongs to its source.
VehicleModel::VehicleModel(const VehicleModel& other)
    : ComponentT(other),
      colliders(other.colliders),
      dustNodes(other.dustNodes),
      exhaustNodes(other.exhaustNodes),
      driveEffectsNodes(other.driveEffectsNodes),
      crashEffectsNodes(other.crashEffectsNodes),
      driveVfx(other.driveVfx),
      exhaustVfx(other.exhaustVfx),
      crashVfx(other.crashVfx) {}

// The event handlers capture this object, so they must be gone before it is; otherwise the drive's
// next event would call into a destroyed model.
VehicleModel::~VehicleModel() { Unsubscribe(); }

void VehicleModel::OnCreate() {
    KilnBehaviour::OnCreate();
    // A list that is already filled, for example by the copy constructor, is kept as it is.
    if (colliders.empty()) {
        for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(false)) colliders.emplace_back(c);
    }
    ClearEffectLists();
}

// Drops the references without returning anything. Copies still attached must go through
// ReturnDriveVfx first, or nothing here remembers them.
void VehicleModel::ClearEffectLists() {
    for (Objects* list : {&dustParticleObjects, &exhaustParticleObjects, &driveParticleObjects}) list->clear();
    for (ParticleSystems* list : {&dustParticleSystems, &exhaustParticleSystems, &driveParticleSystems}) list->clear();
}

void VehicleModel::Setup(VehicleVfxManager* effects, Vehicle* owner) {
    // Must run before followedDrive is overwritten, since the old handlers can only be removed
    // through the old drive. This also makes a second Setup replace the handlers instead of
    // doubling them.
    Unsubscribe();
    vehicleVfxManager = effects;
    vehicle = owner;
    followedDrive = owner->Drive();
    if (followedDrive == nullptr) throw sys::InvalidOperationException("The vehicle's drive must exist before its model is set up");
    accelerateSubscription = followedDrive->StartedToAccelerateEvent.Subscribe([this] { EnableVehicleMovingVfx(true); });
    brakeSubscription = followedDrive->StartedToBrakeEvent.Subscribe([this] { EnableVehicleMovingVfx(false); });
    stoppedSubscription = followedDrive->StoppedDrivingEvent.Subscribe([this] { ReturnDriveVfx(); });
}

void VehicleModel::Unsubscribe() {
    // A null drive means nothing is subscribed, so repeated calls do nothing.
    if (followedDrive == nullptr) return;
    followedDrive->StartedToAccelerateEvent.Unsubscribe(accelerateSubscription);
    followedDrive->StartedToBrakeEvent.Unsubscribe(brakeSubscription);
    followedDrive->StoppedDrivingEvent.Unsubscribe(stoppedSubscription);
    followedDrive = nullptr;
}

void VehicleModel::StartDriveVfx() {
    // Copies still attached from an earlier drive go back first, so the pool never loses them.
    ReturnDriveVfx();
    ClearEffectLists();
    // Dust has no type setting to turn it off; a model goes without it by having no dust nodes.
    Attach(VehicleVfxType::Dust, dustNodes, dustParticleObjects, dustParticleSystems);
    if (exhaustVfx != VehicleVfxType::None) Attach(exhaustVfx, exhaustNodes, exhaustParticleObjects, exhaustParticleSystems);
    if (driveVfx != VehicleVfxType::None) Attach(driveVfx, driveEffectsNodes, driveParticleObjects, driveParticleSystems);
    EnableVehicleMovingVfx(true);
}

// Hangs one copy on each usable node and skips the rest: with three nodes, one of them empty, and
// a pool that returns null for one request, a single copy is attached.
void VehicleModel::Attach(VehicleVfxType type, const std::vector<engine::Ref<engine::Transform>>& nodes, Objects& objects,
                          ParticleSystems& systems) {
    if (!vehicleVfxManager) return;
    for (const auto& node : nodes) {
        if (!node) continue;
        engine::SceneObject* copy = vehicleVfxManager->GetVfxInstance(type);
        if (copy == nullptr) continue;
        objects.emplace_back(copy);
        copy->transform().SetParent(node.get(), false);
        // The local position is relative to the parent, so it is zeroed after the reparenting to
        // put the copy exactly on its node.
        copy->transform().SetLocalPosition(sys::Vector3::zero);
        for (engine::ParticleSystem* system : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) systems.emplace_back(system);
    }
}

// Exhaust is left out of both branches, so braking does not pause it.
void VehicleModel::EnableVehicleMovingVfx(bool enable) {
    if (enable) {
        VfxManagerSupport::PlayAllParticleSystems(dustParticleSystems);
        VfxManagerSupport::PlayAllParticleSystems(driveParticleSystems);
    } else {
        VfxManagerSupport::PauseAllParticleSystems(dustParticleSystems);
        VfxManagerSupport::PauseAllParticleSystems(driveParticleSystems);
    }
}

void VehicleModel::ReturnDriveVfx() {
    EnableVehicleMovingVfx(false);
    for (Objects* list : {&dustParticleObjects, &exhaustParticleObjects, &driveParticleObjects}) {
        for (const auto& copy : *list)
            if (copy && vehicleVfxManager) vehicleVfxManager->ReturnVfxToOriginalParent(copy.get());
    }
    ClearEffectLists();
}

const sys::Bounds& VehicleModel::LocalBounds() {
    // A zero size stands for not yet measured. Once the size is not zero, later changes to the
    // colliders are not picked up.
    if (localBounds.size() == sys::Vector3::zero) {
        engine::Transform& t = transform();
        const sys::Quaternion saved = t.rotation();
        // Measured with the rotation removed, because an axis-aligned box around a turned model
        // comes out larger than the model. The saved rotation is put back afterwards.
        t.SetRotation(sys::Quaternion::identity);
        localBounds = sys::Bounds(sys::Vector3::zero, sys::Vector3::zero);
        for (const auto& collider : colliders)
            if (collider) localBounds.Encapsulate(collider->bounds());
        t.SetRotation(saved);
    }
    return localBounds;
}

// Colliders are not among the described fields; OnCreate finds them when the list is empty.
void VehicleModel::Describe(sys::TypeBuilder<VehicleModel>& t) {
    t.Named("Fennmoor.VehicleModel", "game_junction");
    engine::DescribeRefList(t, "dustNodes", &VehicleModel::dustNodes);
    engine::DescribeRefList(t, "exhaustNodes", &VehicleModel::exhaustNodes);
    engine::DescribeRefList(t, "driveEffectsNodes", &VehicleModel::driveEffectsNodes);
    engine::DescribeRefList(t, "crashEffectsNodes", &VehicleModel::crashEffectsNodes);
    t.Field("driveVfx", &VehicleModel::driveVfx);
    t.Field("exhaustVfx", &VehicleModel::exhaustVfx);
    t.Field("crashVfx", &VehicleModel::crashVfx);
}

}  // namespace Fennmoor
