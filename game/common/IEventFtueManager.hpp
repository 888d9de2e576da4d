#pragma once
// What the map, its HUD and the analytics ask of the event onboarding: whether it guides, its state
// and whether that state ignores analytics, and, when the map builds the event building, to guide
// and move on. The event onboarding manager implements
// it and binds itself with ManagerBinding<IEventFtueManager>::Bind<EventFtueManager>(); unbound,
// nothing is guided.
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class IEventFtueManager {
public:
    virtual ~IEventFtueManager() = default;
    virtual bool Guided() = 0;
    virtual EventFtueGuidedState CurrentState() = 0;
    // The current state lets ordinary analytics events keep their plain names.
    virtual bool AnalyticsIgnore() { return false; }
    virtual void AllowGuided() {}
    virtual void MoveToNextState() {}
};

}  // namespace Fennmoor
