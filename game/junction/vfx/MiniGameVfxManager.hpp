/*
 * Supplies the shared effect pool with the junction game's effect types: none is excluded, and
 * CopiesOf sets how many copies each type gets.
 */
#pragma once
// The junction game's own effects: sparks, explosions and smoke.
#include "game/junction/vfx/VfxManager.hpp"

namespace Fennmoor::MiniGame {

enum class MiniGameVfxType {
    Sparks = 0,
    ExplosionSmall = 1,
    ExplosionMedium = 2,
    ExplosionLarge = 3,
    ExplosionTapsplosion = 4,
    SmokeAndFireSmall = 5,
    SmokeAndFireMedium = 6,
    SmokeAndFireLarge = 7,
    SmokeSmall = 8,
    SmokeMedium = 9,
    SmokeLarge = 10,
};

class MiniGameVfxManager : public engine::ComponentT<MiniGameVfxManager, VfxManager<MiniGameVfxType>> {
public:
    using GameVfxType = MiniGameVfxType;

    MiniGameVfxManager() = default;
    // The pool's own copy constructor passes on just its Manager part, so a copy starts with no
    // templates or cached copies and has to be initialised itself.
    MiniGameVfxManager(const MiniGameVfxManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    static int CopiesOf(GameVfxType type);

protected:
    std::vector<GameVfxType> GetExcludeVfxTypes() override { return {}; }
    int GetVfxCachedCopyTotal(GameVfxType type) override { return CopiesOf(type); }
};

}  // namespace Fennmoor::MiniGame

// The pool walks these entries: each name is the identifier its template is requested by and part
// of its copies' names, as in vfx_Sparks_0.
SYS_ENUM(Fennmoor::MiniGame::MiniGameVfxType, "Fennmoor.MiniGame.MiniGameVfxManager+GameVfxType", Sparks, ExplosionSmall,
         ExplosionMedium, ExplosionLarge, ExplosionTapsplosion, SmokeAndFireSmall, SmokeAndFireMedium, SmokeAndFireLarge,
         SmokeSmall, SmokeMedium, SmokeLarge)
