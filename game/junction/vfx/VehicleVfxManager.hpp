#pragma once
// The vehicles' effects (trails, exhaust, dust, load explosions); acquired by every scene, so it
// loads its templates once and makes fresh copies at the end of every scene's asset loading.
#include "framework/core/managers/Initialiser.hpp"
#include "game/junction/vfx/VfxManager.hpp"

namespace Fennmoor {

enum class VehicleVfxType {
    None = 0,
    MoneyExplosion = 1,
    CementSplat = 2,
    MailExplosion = 3,
    MilkSplat = 4,
    PizzaBoxExplosion = 5,
    FireworksExplosion = 6,
    IceMist = 7,
    HayTrail = 8,
    MailCloud = 9,
    DirtyExhaust = 10,
    ExhaustFlames = 11,
    Dust = 12,
    RubbishExplosion = 13,
};

class VehicleVfxManager : public engine::ComponentT<VehicleVfxManager, VfxManager<VehicleVfxType>> {
public:
    using GameVfxType = VehicleVfxType;

    VehicleVfxManager() = default;
    VehicleVfxManager(const VehicleVfxManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    static int CopiesOf(GameVfxType type);
    // The one the scene's initialiser acquired (every scene acquires it), or null.
    static VehicleVfxManager* Of(Quorvale::Initialiser* initialiser);

protected:
    std::vector<GameVfxType> GetExcludeVfxTypes() override { return {GameVfxType::None}; }
    int GetVfxCachedCopyTotal(GameVfxType type) override { return CopiesOf(type); }
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::VehicleVfxType, "Fennmoor.VehicleVfxManager+GameVfxType", None, MoneyExplosion, CementSplat,
         MailExplosion, MilkSplat, PizzaBoxExplosion, FireworksExplosion, IceMist, HayTrail, MailCloud, DirtyExhaust,
         ExhaustFlames, Dust, RubbishExplosion)
