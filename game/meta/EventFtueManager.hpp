#pragma once
// Only the shell for now: a manager every game scene acquires (so order and carry-over hold), and
// the enumerations the event onboarding script's rows are written in (game/common/MetaTypes.hpp).
// The event onboarding itself comes with the meta-game: until then it is never guided.
#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class EventFtueManager : public engine::ComponentT<EventFtueManager, CommonManager> {
public:
    using GuidedState = EventFtueGuidedState;
    using HudState = EventFtueHudState;
    using PanelMode = EventFtuePanelMode;

    EventFtueManager() = default;
    EventFtueManager(const EventFtueManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    bool Guided() const noexcept { return false; }
    // The new scene's initialiser has activated its managers.
    virtual void ProcessSceneChange() {}
};

}  // namespace Fennmoor
