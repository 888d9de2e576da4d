#pragma once
// Only the enumerations and the guided-flow switch for now: the onboarding script's rows are
// written in the enumerations, and the data manager asks whether the flow is running.
#include "engine/core/component.hpp"
#include "engine/lang/enum.hpp"
#include "framework/core/Manager.hpp"

namespace Fennmoor {

class OnboardingManager : public engine::ComponentT<OnboardingManager, Quorvale::Manager> {
public:
    // Stored as an integer, so the numbers are fixed; the order of the flow comes from the data.
    enum class GuidedState {
        FirstMinigame = 0,
        BuildFirstBuilding = 1,
        SecondMinigame = 2,
        FirstOpenChest = 3,
        SecondOpenChest = 4,
        UpgradeBuilding = 5,
        ThirdMinigame = 6,
        Exiting = 7,
        Done = 8,
        Introduction = 9,
        BuildFirstBuildingTwo = 10,
        StartProduction = 11,
        FinishProduction = 12,
    };

    enum class Mode { None = 0, Map = 1, Game = 2 };

    enum class HudState {
        None = 0,
        JunctionOnly = 1,
        CurrencyOnly = 2,
        ChestJunctionAndCurrency = 3,
        ChestAndCurrency = 4,
        RadialChestAndCurrency = 5,
        Empty = 6,
        BuildMenuOnly = 7,
    };

    enum class PanelMode {
        None = 0,
        BottomRight = 1,
        BottomLeft = 2,
        TopLeft = 3,
        TopRight = 4,
        Tip = 5,
        TipNoArrow = 6,
        TipAndPointer = 7,
        BottomRightNoArrow = 8,
        MiddleRight = 9,
    };

    enum class WholeScreenBehaviour { NextState = 0, DeselectBuilding = 1 };

    // The flow's step; Done once the player has finished it.
    GuidedState CurrentState() const noexcept { return currentState; }
    void SetCurrentState(GuidedState state) noexcept { currentState = state; }
    // True while the guided first-time flow is not finished.
    bool Guided() const noexcept { return currentState != GuidedState::Done; }

private:
    // A new player starts at the introduction.
    GuidedState currentState = GuidedState::Introduction;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::OnboardingManager::GuidedState, "OnboardingManager+GuidedState", FirstMinigame, BuildFirstBuilding,
         SecondMinigame, FirstOpenChest, SecondOpenChest, UpgradeBuilding, ThirdMinigame, Exiting, Done, Introduction,
         BuildFirstBuildingTwo, StartProduction, FinishProduction)
SYS_ENUM(Fennmoor::OnboardingManager::Mode, "OnboardingManager+Mode", None, Map, Game)
SYS_ENUM(Fennmoor::OnboardingManager::HudState, "OnboardingManager+HudState", None, JunctionOnly, CurrencyOnly,
         ChestJunctionAndCurrency, ChestAndCurrency, RadialChestAndCurrency, Empty, BuildMenuOnly)
SYS_ENUM(Fennmoor::OnboardingManager::PanelMode, "OnboardingManager+PanelMode", None, BottomRight, BottomLeft, TopLeft,
         TopRight, Tip, TipNoArrow, TipAndPointer, BottomRightNoArrow, MiddleRight)
SYS_ENUM(Fennmoor::OnboardingManager::WholeScreenBehaviour, "OnboardingManager+WholeScreenBehaviour", NextState,
         DeselectBuilding)
