#pragma once
// Only the enumerations for now (game/common/MetaTypes.hpp, as the event onboarding script's rows
// are written in them).
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class EventFtueManager {
public:
    using GuidedState = EventFtueGuidedState;
    using HudState = EventFtueHudState;
    using PanelMode = EventFtuePanelMode;
};

}  // namespace Fennmoor
