#pragma once
// Carries out the junction game's explosions: pushes the bodies in the record's sphere, damages the
// damageable ones (which may explode in turn, at once, depth first), leaves smoke on the wreck and
// shows and sounds the blast.
#include <memory>
#include <set>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/common/CommonManager.hpp"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Fennmoor {

class DataManager;
class DataStorageExplosion;

namespace MiniGame {
class MiniGameVfxManager;
}

class ExplosionManager : public engine::ComponentT<ExplosionManager, CommonManager> {
public:
    enum class ExplosionType { Small = 0, Medium = 1, Large = 2 };
    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.ExplosionManager"};

    ExplosionManager() = default;
    ExplosionManager(const ExplosionManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    void Explosion(const std::string& id, const sys::Vector3& position, bool ignoreMass, bool includeSmoke,
                   engine::Transform* smokeParent);
    virtual void ApplyForceToRigidbody(engine::Rigidbody& body, const sys::Vector3& position,
                                       const DataStorageExplosion& record, bool ignoreMass);

protected:
    void OnInitialise() override;
    // The record of the id from the data sheets (tests give their own).
    virtual std::shared_ptr<DataStorageExplosion> ExplosionRecord(const std::string& id) const;
    virtual MiniGame::MiniGameVfxManager* Vfx() const;

private:
    // An id without a record or an effect is logged once and pushes nothing.
    std::set<std::string> reportedIds;
};

}  // namespace Fennmoor
