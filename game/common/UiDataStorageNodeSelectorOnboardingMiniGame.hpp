#pragma once
// The states of the junction game's onboarding selector (game/ui), which onboarding steps name.
#include "engine/lang/enum.hpp"

namespace Fennmoor {

// UiDataStorageNodeSelectorOnboardingMiniGame::State.
enum class OnboardingMiniGameState { Normal = 0, DisableBackButton = 1 };

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::OnboardingMiniGameState, "Fennmoor.UiDataStorageNodeSelectorOnboardingMiniGame+State", Normal,
         DisableBackButton)
