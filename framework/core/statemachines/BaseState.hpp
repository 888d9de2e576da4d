#pragma once
// A base for state objects of a ClassStateMachine: it records when it was entered.
#include <memory>
#include <string>

#include "framework/collections/types/TypeHelper.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/statemachines/IStateMachine.hpp"
#include "framework/core/time/MonotonicTime.hpp"

namespace Quorvale::StateManagement {

class BaseState : public IState, public IDebugLogType {
public:
    // The object's debug text.
    virtual std::string ToString() const { return TypeHelper::GetDebugString(*this); }
    bool isFinal() const override { return false; }
    void Enter() override { stateEntryTime_ = Timing::MonotonicTime::now(); }
    void Exit() override {}

    Timing::MonotonicTime stateEntryTime() const noexcept { return stateEntryTime_; }
    sys::TimeSpan timeInState() const { return Timing::MonotonicTime::now() - stateEntryTime_; }

private:
    Timing::MonotonicTime stateEntryTime_;
};

}  // namespace Quorvale::StateManagement
