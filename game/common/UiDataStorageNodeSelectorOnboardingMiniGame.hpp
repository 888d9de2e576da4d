#pragma once
// The junction game's onboarding selector. For now only its states, which onboarding steps name.
#include "engine/lang/enum.hpp"

namespace Fennmoor {

class UiDataStorageNodeSelectorOnboardingMiniGame {
public:
    enum class State { Normal = 0, DisableBackButton = 1 };
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::UiDataStorageNodeSelectorOnboardingMiniGame::State,
         "Fennmoor.UiDataStorageNodeSelectorOnboardingMiniGame+State", Normal, DisableBackButton)
