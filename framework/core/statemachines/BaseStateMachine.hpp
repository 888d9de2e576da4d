#pragma once
// The common part of the state machines. A request is only remembered; the next Update exits the
// old state, enters the new one, raises onStateChanged(old, new) and then makes it current (the
// last request before an Update wins, and requesting the current state re-enters it). Without a
// request, Update counts one more frame in the current state.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/event.hpp"
#include "framework/core/statemachines/IStateMachine.hpp"
#include "framework/core/time/MonotonicTime.hpp"

namespace Quorvale::StateManagement {

template <class TState = void>
class BaseStateMachine;

template <>
class BaseStateMachine<void> : public virtual IStateMachine<void> {
public:
    using LogCategories = std::vector<std::string>;

    virtual void Setup(LogCategories ownerLogCategories) { this->ownerLogCategories = std::move(ownerLogCategories); }
    void Dispose() override {}

    const LogCategories& OwnerLogCategories() const noexcept { return ownerLogCategories; }

    template <class T>
    static std::shared_ptr<T> Create() {
        return std::make_shared<T>();
    }
    template <class T>
    static std::shared_ptr<T> Create(LogCategories ownerLogCategories) {
        auto machine = std::make_shared<T>();
        machine->Setup(std::move(ownerLogCategories));
        return machine;
    }

protected:
    LogCategories ownerLogCategories;
};

template <class TState>
class BaseStateMachine : public BaseStateMachine<void>, public IStateMachine<TState> {
public:
    using StateChangedHandler = sys::Delegate<void(TState previous, TState next)>;

    using BaseStateMachine<void>::Setup;
    using BaseStateMachine<void>::Create;

    bool hasPendingState() const override { return hasPendingState_; }

    // Enters the initial state; onStateChanged is not raised for it.
    virtual void Setup(LogCategories ownerLogCategories, TState initialState) {
        Setup(std::move(ownerLogCategories));
        EnterState(initialState);
        stateStartTime = Timing::MonotonicTime::now();
        currentState_ = std::move(initialState);
    }
    virtual void Setup(LogCategories ownerLogCategories, TState initialState, StateChangedHandler onStateChanged) {
        Setup(std::move(ownerLogCategories), std::move(initialState));
        this->onStateChanged.Subscribe(std::move(onStateChanged));
    }

    void RequestState(TState newState) override {
        pendingState = std::move(newState);
        hasPendingState_ = true;
    }

    const TState& currentState() const noexcept { return currentState_; }
    // Update calls since the current state was entered, not counting the one that entered it.
    int numFramesInState() const noexcept { return numFramesInState_; }
    sys::TimeSpan timeCurrentInState() const { return Timing::MonotonicTime::now() - stateStartTime; }

    template <class TStateMachine>
    static std::shared_ptr<TStateMachine> Create(LogCategories ownerLogCategories, TState initialState) {
        auto machine = std::make_shared<TStateMachine>();
        machine->Setup(std::move(ownerLogCategories), std::move(initialState));
        return machine;
    }
    template <class TStateMachine>
    static std::shared_ptr<TStateMachine> Create(LogCategories ownerLogCategories, TState initialState,
                                                 StateChangedHandler onStateChanged) {
        auto machine = std::make_shared<TStateMachine>();
        machine->Setup(std::move(ownerLogCategories), std::move(initialState), std::move(onStateChanged));
        return machine;
    }

    // (previous, new), raised while the previous state is still current.
    sys::Event<TState, TState> onStateChanged;

protected:
    virtual void EnterState(const TState& stateToEnter) {
        (void)stateToEnter;
        numFramesInState_ = 0;
        stateStartTime = Timing::MonotonicTime::now();
    }
    virtual void ExitState(const TState& stateToExit) { (void)stateToExit; }

    // Applies a pending request or counts a frame; returns the current state.
    TState UpdatePendingState() {
        if (hasPendingState_) {
            ExitState(currentState_);
            EnterState(pendingState);
            if (!onStateChanged.Empty()) onStateChanged.Raise(currentState_, pendingState);
            currentState_ = std::exchange(pendingState, TState{});
            hasPendingState_ = false;
        } else {
            ++numFramesInState_;
        }
        return currentState_;
    }

    Timing::MonotonicTime stateStartTime;
    TState pendingState{};
    bool hasPendingState_ = false;
    TState currentState_{};
    int numFramesInState_ = 0;
};

}  // namespace Quorvale::StateManagement
