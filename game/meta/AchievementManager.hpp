#pragma once
// Only the shell for now: the type that names the achievement types; the manager's progress,
// stages and claims come with the meta-game.
#include "game/common/IAchievementManager.hpp"

namespace Fennmoor {

class AchievementManager : public IAchievementManager {
public:
    using AchievementType = Fennmoor::AchievementType;
};

}  // namespace Fennmoor
