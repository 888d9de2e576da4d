#pragma once
// Only the shell for now: the daily challenges themselves come with the meta-game. The amounts a
// junction game gathers (challengeAmounts) and IsAChallengeReadyToCollect are the interface's.
#include "game/common/IDailyChallengeManager.hpp"

namespace Fennmoor {

class DailyChallengeManager : public IDailyChallengeManager {};

}  // namespace Fennmoor
