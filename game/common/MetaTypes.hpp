#pragma once
// The meta-game's enumerations that data records name: the condition variables of mission and
// rate-prompt triggers, and the steps and screen states of the two guided first-time flows. The
// managers that run those features name them as their nested types.
#include <cstdint>

#include "engine/lang/enum.hpp"

namespace Fennmoor {

// The rate prompt's has-rated flag: the rate popup stores 1 under it, the prompt stops at it.
inline constexpr const char* HasPreviouslyPressedRateGameKey = "previouslyPressedRate";

// EvaluatingManager::Variable.
enum class EvaluatingVariable : std::int32_t {
    Constant = 0,
    Mode = 1,
    ChestCount = 2,
    OpeningChests = 3,
    Xp = 4,
    CityLevel = 5,
    MapHudInteractable = 6,
    BuildingRadialInteractable = 7,
    TimeSinceDragCamera = 8,
    UpgradableBuildings = 9,
    TimedChestsAvailable = 10,
    BuildBuildings = 11,
    PlayMinigames = 12,
    OpenChests = 13,
    UpgradeBuildingToLevel = 14,
    UpgradeAllBuildingsToLevel = 15,
    EarnCurrency = 16,
    UpgradeFiveBuildingsToLevel = 17,
    CompletedJunction = 18,
    BuildingUpgraded = 19,
};

// EventFtueManager's enumerations. GuidedState is stored as an integer, so the numbers are fixed.
enum class EventFtueGuidedState {
    NotUsing = 0,
    Introduction = 1,
    Minigame = 2,
    FirstTowerMenu = 3,
    SecondTowerMenu = 4,
    WaitingForLeague = 5,
    InLeague = 6,
    ThirdTowerMenu = 7,
    Exiting = 8,
    Done = 9,
};

enum class EventFtueHudState { None = 0, EventJunctionOnly = 1, EventBuildingOnly = 2, NoUi = 3 };

enum class EventFtuePanelMode {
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

// OnboardingManager's enumerations. GuidedState is stored as an integer, so the numbers are fixed;
// the order of the flow comes from the data.
enum class OnboardingGuidedState {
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

enum class OnboardingMode { None = 0, Map = 1, Game = 2 };

enum class OnboardingHudState {
    None = 0,
    JunctionOnly = 1,
    CurrencyOnly = 2,
    ChestJunctionAndCurrency = 3,
    ChestAndCurrency = 4,
    RadialChestAndCurrency = 5,
    Empty = 6,
    BuildMenuOnly = 7,
};

enum class OnboardingPanelMode {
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

enum class OnboardingWholeScreenBehaviour { NextState = 0, DeselectBuilding = 1 };

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::EvaluatingVariable, "EvaluatingManager+Variable", Constant, Mode, ChestCount, OpeningChests, Xp,
         CityLevel, MapHudInteractable, BuildingRadialInteractable, TimeSinceDragCamera, UpgradableBuildings,
         TimedChestsAvailable, BuildBuildings, PlayMinigames, OpenChests, UpgradeBuildingToLevel,
         UpgradeAllBuildingsToLevel, EarnCurrency, UpgradeFiveBuildingsToLevel, CompletedJunction, BuildingUpgraded)
SYS_ENUM(Fennmoor::EventFtueGuidedState, "EventFtueManager+GuidedState", NotUsing, Introduction, Minigame,
         FirstTowerMenu, SecondTowerMenu, WaitingForLeague, InLeague, ThirdTowerMenu, Exiting, Done)
SYS_ENUM(Fennmoor::EventFtueHudState, "EventFtueManager+HudState", None, EventJunctionOnly, EventBuildingOnly, NoUi)
SYS_ENUM(Fennmoor::EventFtuePanelMode, "EventFtueManager+PanelMode", None, BottomRight, BottomLeft, TopLeft, TopRight,
         Tip, TipNoArrow, TipAndPointer, BottomRightNoArrow, MiddleRight)
SYS_ENUM(Fennmoor::OnboardingGuidedState, "OnboardingManager+GuidedState", FirstMinigame, BuildFirstBuilding,
         SecondMinigame, FirstOpenChest, SecondOpenChest, UpgradeBuilding, ThirdMinigame, Exiting, Done, Introduction,
         BuildFirstBuildingTwo, StartProduction, FinishProduction)
SYS_ENUM(Fennmoor::OnboardingMode, "OnboardingManager+Mode", None, Map, Game)
SYS_ENUM(Fennmoor::OnboardingHudState, "OnboardingManager+HudState", None, JunctionOnly, CurrencyOnly,
         ChestJunctionAndCurrency, ChestAndCurrency, RadialChestAndCurrency, Empty, BuildMenuOnly)
SYS_ENUM(Fennmoor::OnboardingPanelMode, "OnboardingManager+PanelMode", None, BottomRight, BottomLeft, TopLeft, TopRight,
         Tip, TipNoArrow, TipAndPointer, BottomRightNoArrow, MiddleRight)
SYS_ENUM(Fennmoor::OnboardingWholeScreenBehaviour, "OnboardingManager+WholeScreenBehaviour", NextState,
         DeselectBuilding)
