#pragma once
// What the map HUD asks of the event onboarding: whether it guides and its state. The event
// onboarding manager implements it and binds itself with
// ManagerBinding<IEventFtueManager>::Bind<EventFtueManager>(); unbound, nothing is guided.
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class IEventFtueManager {
public:
    virtual ~IEventFtueManager() = default;
    virtual bool Guided() = 0;
    virtual EventFtueGuidedState CurrentState() = 0;
};

}  // namespace Fennmoor
