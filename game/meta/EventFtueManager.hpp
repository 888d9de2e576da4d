#pragma once
// Only the enumerations for now: the event onboarding script's rows are written in them.
#include "engine/lang/enum.hpp"

namespace Fennmoor {

class EventFtueManager {
public:
    // Stored as an integer, so the numbers are fixed.
    enum class GuidedState {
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

    enum class HudState { None = 0, EventJunctionOnly = 1, EventBuildingOnly = 2, NoUi = 3 };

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
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::EventFtueManager::GuidedState, "EventFtueManager+GuidedState", NotUsing, Introduction, Minigame,
         FirstTowerMenu, SecondTowerMenu, WaitingForLeague, InLeague, ThirdTowerMenu, Exiting, Done)
SYS_ENUM(Fennmoor::EventFtueManager::HudState, "EventFtueManager+HudState", None, EventJunctionOnly, EventBuildingOnly,
         NoUi)
SYS_ENUM(Fennmoor::EventFtueManager::PanelMode, "EventFtueManager+PanelMode", None, BottomRight, BottomLeft, TopLeft,
         TopRight, Tip, TipNoArrow, TipAndPointer, BottomRightNoArrow, MiddleRight)
