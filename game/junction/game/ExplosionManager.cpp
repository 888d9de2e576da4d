/*
 * Turns each explosion notification into pushes, damage, smoke, a blast effect and a sound. The
 * listener set up at initialisation passes straight on to Explosion, which needs both a data
 * record and an effect for the id and otherwise does nothing but log. Smoke is placed first, then
 * the bodies are pushed and damaged, and the blast and its sound come last, so an explosion set
 * off by the damage finishes before the blast of the one that caused it is shown.
 */
#include "game/junction/game/ExplosionManager.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/enum.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageExplosion.hpp"
#include "game/junction/MiniGameSceneSoundController.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/damage/MiniGameObjectDamage.hpp"
#include "game/junction/vfx/MiniGameVfxManager.hpp"

namespace Fennmoor {

void ExplosionManager::OnInitialise() {
    CommonManager::OnInitialise();
    Listen<NotificationExplosion>(this, [this](const NotificationExplosion& n) {
        Explosion(n.ExplosionId, n.Position, n.IgnoreMass, n.IncludeSmoke, n.ObjectTransform.get());
    });
}

std::shared_ptr<DataStorageExplosion> ExplosionManager::ExplosionRecord(const std::string& id) const {
    // Stays null when there is no data manager, which Explosion treats like an unknown id.
    std::shared_ptr<DataStorageExplosion> record;
    if (auto* data = AcquiredManager<Fennmoor::DataManager>()) data->ExplosionMap().TryGetValue(id, record);
    return record;
}

MiniGame::MiniGameVfxManager* ExplosionManager::Vfx() const { return AcquiredManager<MiniGame::MiniGameVfxManager>(); }

void ExplosionManager::ApplyForceToRigidbody(engine::Rigidbody& body, const sys::Vector3& position,
                                             const DataStorageExplosion& record, bool ignoreMass) {
    // An impulse changes velocity by force divided by mass, so multiplying by the mass cancels it.
    // With force 10 and mass 4 the body gains 10 before falloff when mass is ignored, and 2.5
    // otherwise.
    const float force = ignoreMass ? record.force * body.mass() : record.force;
    body.AddExplosionForce(force, position, record.radius, record.upwardsModifier, engine::ForceMode::Impulse);
}

void ExplosionManager::Explosion(const std::string& id, const sys::Vector3& position, bool ignoreMass,
                                 bool includeSmoke, engine::Transform* smokeParent) {
    using MiniGame::MiniGameVfxType;
    const std::shared_ptr<DataStorageExplosion> record = ExplosionRecord(id);
    // One name serves two enums: the id "Large" gives "ExplosionLarge", looked up as an effect
    // here and as a sound at the end.
    const std::string effectName = "Explosion" + id;
    MiniGameVfxType effect{};
    if (!record || !sys::EnumTryParse(effectName, effect)) {
        if (reportedIds.insert(id).second)
            Quorvale::DebugLogging::LogError(LogCategory, "No explosion record or effect for the id '" + id + "'");
        return;
    }
    MiniGame::MiniGameVfxManager* vfx = Vfx();
    if (includeSmoke && vfx != nullptr) {
        // Effects other than the large and medium ones get the small smoke.
        const MiniGameVfxType smoke = effect == MiniGameVfxType::ExplosionLarge    ? MiniGameVfxType::SmokeAndFireLarge
                                      : effect == MiniGameVfxType::ExplosionMedium ? MiniGameVfxType::SmokeAndFireMedium
                                                                                   : MiniGameVfxType::SmokeAndFireSmall;
        if (engine::SceneObject* copy = vfx->GetVfxInstance(smoke)) {
            copy->transform().SetParent(smokeParent, false);
            copy->transform().SetLocalPosition(sys::Vector3::zero);
            copy->SetActive(true);
        }
    }
    // Every explosion keeps its own lists: a chained one runs inside this loop.
    std::vector<const engine::Rigidbody*> handled;
    std::vector<engine::Ref<engine::Rigidbody>> affected;
    for (const engine::Ref<engine::Collider>& collider : engine::Physics::OverlapSphere(position, record->radius)) {
        // The overlap list is taken once, so a chained explosion may have destroyed a collider
        // before its turn comes.
        if (!collider) continue;
        engine::Rigidbody* body = collider->attachedRigidbody();
        // A body with several colliders is handled once, and the first collider found sets its
        // distance.
        if (body == nullptr || std::find(handled.begin(), handled.end(), body) != handled.end()) continue;
        handled.push_back(body);
        // Taken before the damage, which may destroy the body, and tested afterwards so that only
        // survivors are reported.
        engine::Ref<engine::Rigidbody> held(body);
        ApplyForceToRigidbody(*body, position, *record, ignoreMass);
        auto* damage = body->GetComponent<MiniGame::MiniGameObjectDamage>();
        if (damage == nullptr) continue;
        const float d = sys::Vector3::Distance(position, collider->transform().position());
        // Damage falls off linearly: at distance 2.5 in a radius of 10 the fraction is 0.25 and
        // 75% of the force is dealt. The clamp covers a collider that reaches into the sphere
        // while its origin lies outside, which gives zero damage.
        const float fraction = record->radius > 0.0f ? std::clamp(d / record->radius, 0.0f, 1.0f) : 0.0f;
        damage->ReceivedExternalForceDamage((1.0f - fraction) * record->force);
        if (held) affected.push_back(held);
    }
    engine::SceneObject* blast = vfx ? vfx->GetVfxInstance(effect) : nullptr;
    if (blast != nullptr) {
        blast->transform().SetPosition(position);
        blast->SetActive(true);
        Trigger(NotificationRigidbodiesHitByExplosion(position, affected));
    }
    MiniGame::MiniGameSceneSoundType sound{};
    // An id without a matching sound stays silent; without a blast object the sound is still
    // requested, with a null source.
    if (sys::EnumTryParse(effectName, sound)) Trigger(MiniGame::NotificationPlayMiniGameSceneSound(sound, blast, 0.0f));
}

}  // namespace Fennmoor
