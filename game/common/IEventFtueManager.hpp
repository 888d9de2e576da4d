#pragma once
// What the map and its HUD ask of the event onboarding: whether it guides and its state, and, when
// the map builds the event building, to guide and move on. The event onboarding manager implements
// it and binds itself with ManagerBinding<IEventFtueManager>::Bind<EventFtueManager>(); unbound,
// nothing is guided.
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class IEventFtueManager {
public:
    virtual ~IEventFtueManager() = default;
    virtual bool Guided() = 0;
    virtual EventFtueGuidedState CurrentState() = 0;
    virtual void AllowGuided() {}
    virtual void MoveToNextState() {}
};

}  // namespace Fennmoor
