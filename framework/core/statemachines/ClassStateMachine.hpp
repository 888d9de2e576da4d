#pragma once
// A state machine whose states are objects that run themselves: Update runs the current state's
// Update and requests the successor it names, which becomes current one Update later. A state is
// disposed when it is left or when a later request replaces it while pending; a final state, once
// current or pending, can no longer be displaced.
#include <memory>
#include <string>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/statemachines/BaseStateMachine.hpp"

namespace Quorvale::StateManagement {

class ClassStateMachine : public BaseStateMachine<std::shared_ptr<IState>> {
    using Base = BaseStateMachine<std::shared_ptr<IState>>;

public:
    using StatePtr = std::shared_ptr<IState>;

    static std::shared_ptr<ClassStateMachine> Create(LogCategories ownerLogCategories, StatePtr initialState);
    static std::shared_ptr<ClassStateMachine> Create(LogCategories ownerLogCategories, StatePtr initialState,
                                                     StateChangedHandler onStateChanged);
    static std::shared_ptr<ClassStateMachine> Create(const std::string& ownerLogCategory, StatePtr initialState);
    static std::shared_ptr<ClassStateMachine> Create(const std::string& ownerLogCategory, StatePtr initialState,
                                                     StateChangedHandler onStateChanged);
    static std::shared_ptr<ClassStateMachine> Create(const IDebugLogType& owner, StatePtr initialState);
    static std::shared_ptr<ClassStateMachine> Create(const IDebugLogType& owner, StatePtr initialState,
                                                     StateChangedHandler onStateChanged);

    // Ignored while the current or the pending state is final; otherwise a pending state is
    // disposed and replaced.
    void RequestState(StatePtr newState) override;
    StatePtr Update() override;
    void RenderGui() override;
    // Disposes the current state (without Exit) and the pending one; the machine is unusable after.
    void Dispose() override;

protected:
    void EnterState(const StatePtr& state) override;
    void ExitState(const StatePtr& state) override;
};

}  // namespace Quorvale::StateManagement
