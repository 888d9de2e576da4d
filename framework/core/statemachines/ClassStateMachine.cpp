#include "framework/core/statemachines/ClassStateMachine.hpp"

namespace Quorvale::StateManagement {

std::shared_ptr<ClassStateMachine> ClassStateMachine::Create(LogCategories ownerLogCategories, StatePtr initialState) {
    return Base::Create<ClassStateMachine>(std::move(ownerLogCategories), std::move(initialState));
}

std::shared_ptr<ClassStateMachine> ClassStateMachine::Create(LogCategories ownerLogCategories, StatePtr initialState,
                                                             StateChangedHandler onStateChanged) {
    return Base::Create<ClassStateMachine>(std::move(ownerLogCategories), std::move(initialState),
                                           std::move(onStateChanged));
}

std::shared_ptr<ClassStateMachine> ClassStateMachine::Create(const std::string& ownerLogCategory,
                                                             StatePtr initialState) {
    return Create(LogCategories{ownerLogCategory}, std::move(initialState));
}

std::shared_ptr<ClassStateMachine> ClassStateMachine::Create(const std::string& ownerLogCategory,
                                                             StatePtr initialState,
                                                             StateChangedHandler onStateChanged) {
    return Create(LogCategories{ownerLogCategory}, std::move(initialState), std::move(onStateChanged));
}

std::shared_ptr<ClassStateMachine> ClassStateMachine::Create(const IDebugLogType& owner, StatePtr initialState) {
    return Create(LogCategories{DebugLogging::GetLogCategory(owner)}, std::move(initialState));
}

std::shared_ptr<ClassStateMachine> ClassStateMachine::Create(const IDebugLogType& owner, StatePtr initialState,
                                                             StateChangedHandler onStateChanged) {
    return Create(LogCategories{DebugLogging::GetLogCategory(owner)}, std::move(initialState),
                  std::move(onStateChanged));
}

void ClassStateMachine::EnterState(const StatePtr& state) {
    if (!state) throw sys::ArgumentNullException("state");
    Base::EnterState(state);
    state->Enter();
}

void ClassStateMachine::ExitState(const StatePtr& state) {
    Base::ExitState(state);
    if (state) {
        state->Exit();
        state->Dispose();
    }
}

void ClassStateMachine::RequestState(StatePtr newState) {
    if (!newState) throw sys::ArgumentNullException("newState");
    if (currentState_ && currentState_->isFinal()) return;
    if (hasPendingState_ && pendingState && pendingState->isFinal()) return;
    if (hasPendingState_) {
        StatePtr replaced = std::exchange(pendingState, nullptr);
        hasPendingState_ = false;
        if (replaced && replaced != newState) replaced->Dispose();
    }
    Base::RequestState(std::move(newState));
}

ClassStateMachine::StatePtr ClassStateMachine::Update() {
    StatePtr state = UpdatePendingState();
    if (state) {
        if (StatePtr next = state->Update()) RequestState(std::move(next));
    }
    return currentState_;
}

void ClassStateMachine::RenderGui() {
    if (currentState_) currentState_->RenderGui();
}

void ClassStateMachine::Dispose() {
    if (currentState_) currentState_->Dispose();
    currentState_ = nullptr;
    if (StatePtr pending = std::exchange(pendingState, nullptr)) pending->Dispose();
    hasPendingState_ = false;
}

}  // namespace Quorvale::StateManagement
