#pragma once
// Only the sound types for now (game/common/JunctionTypes.hpp, as the audio records are keyed by
// them).
#include "game/common/JunctionTypes.hpp"

namespace Fennmoor::MiniGame {

class MiniGameSceneSoundController {
public:
    using MiniGameSceneSoundType = MiniGame::MiniGameSceneSoundType;
};

}  // namespace Fennmoor::MiniGame
