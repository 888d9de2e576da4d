#pragma once
// Only the shell for now: the daily challenges themselves come with the meta-game.
#include "game/common/IDailyChallengeManager.hpp"

namespace Fennmoor {

class DailyChallengeManager : public IDailyChallengeManager {};

}  // namespace Fennmoor
