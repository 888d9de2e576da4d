#pragma once
// State machines: one current state and at most one pending request, which takes effect at the
// machine's next Update (the owner calls it once per frame).
#include <memory>

namespace Quorvale::StateManagement {

template <class TState = void>
class IStateMachine;

template <>
class IStateMachine<void> {
public:
    virtual ~IStateMachine() = default;
    virtual void Dispose() = 0;
};

template <class TState>
class IStateMachine : public virtual IStateMachine<void> {
public:
    // Replaces any earlier request; applied at the next Update.
    virtual void RequestState(TState newState) = 0;
    virtual bool hasPendingState() const = 0;
    virtual TState Update() = 0;
    virtual void RenderGui() = 0;
};

// A state object of a ClassStateMachine: it runs itself and names its successor.
class IState {
public:
    virtual ~IState() = default;
    virtual bool isFinal() const = 0;
    virtual void Enter() = 0;
    // The next state, or null to stay.
    virtual std::shared_ptr<IState> Update() = 0;
    virtual void RenderGui() = 0;
    virtual void Exit() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Quorvale::StateManagement
