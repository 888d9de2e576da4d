#pragma once
// A state machine over the values of an enumeration; the owner reacts to what Update returns
// (or to onUpdate, raised in every Update with the current state).
#include <string>
#include <type_traits>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/statemachines/BaseStateMachine.hpp"

namespace Quorvale::StateManagement {

template <class TStateEnum>
class EnumStateMachine : public BaseStateMachine<TStateEnum> {
    static_assert(std::is_enum_v<TStateEnum>, "EnumStateMachine needs an enumeration");
    using Base = BaseStateMachine<TStateEnum>;

public:
    using LogCategories = typename Base::LogCategories;
    using StateChangedHandler = typename Base::StateChangedHandler;

    // Sets up and enters the initial state. The owner's log categories as a list, as one name
    // or as the category of a log-type object.
    static std::shared_ptr<EnumStateMachine> Create(LogCategories ownerLogCategories, TStateEnum initialState) {
        return Base::template Create<EnumStateMachine>(std::move(ownerLogCategories), initialState);
    }
    static std::shared_ptr<EnumStateMachine> Create(LogCategories ownerLogCategories, TStateEnum initialState,
                                                    StateChangedHandler onStateChanged) {
        return Base::template Create<EnumStateMachine>(std::move(ownerLogCategories), initialState,
                                                       std::move(onStateChanged));
    }
    static std::shared_ptr<EnumStateMachine> Create(const std::string& ownerLogCategory, TStateEnum initialState) {
        return Create(LogCategories{ownerLogCategory}, initialState);
    }
    static std::shared_ptr<EnumStateMachine> Create(const std::string& ownerLogCategory, TStateEnum initialState,
                                                    StateChangedHandler onStateChanged) {
        return Create(LogCategories{ownerLogCategory}, initialState, std::move(onStateChanged));
    }
    static std::shared_ptr<EnumStateMachine> Create(const IDebugLogType& owner, TStateEnum initialState) {
        return Create(LogCategories{DebugLogging::GetLogCategory(owner)}, initialState);
    }
    static std::shared_ptr<EnumStateMachine> Create(const IDebugLogType& owner, TStateEnum initialState,
                                                    StateChangedHandler onStateChanged) {
        return Create(LogCategories{DebugLogging::GetLogCategory(owner)}, initialState, std::move(onStateChanged));
    }

    TStateEnum Update() override {
        const TStateEnum state = this->UpdatePendingState();
        if (!onUpdate.Empty()) onUpdate.Raise(state);
        return state;
    }
    void RenderGui() override {
        if (!onRenderGui.Empty()) onRenderGui.Raise(this->currentState_);
    }
    void Dispose() override {
        this->currentState_ = TStateEnum{};
        this->pendingState = TStateEnum{};
        Base::Dispose();
    }

    sys::Event<TStateEnum> onUpdate;
    sys::Event<TStateEnum> onRenderGui;
};

}  // namespace Quorvale::StateManagement
