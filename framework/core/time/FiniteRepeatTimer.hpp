#pragma once
#include "framework/core/time/BaseTimer.hpp"

namespace Quorvale::Timing::Timer {

// Fires numRepeats + 1 times; the last expiry is followed by onComplete.
class FiniteRepeatTimer : public BaseTimer<FiniteRepeatTimer> {
public:
    class Callbacks : public BaseTimer<FiniteRepeatTimer>::Callbacks {
    public:
        explicit Callbacks(Action onExpiry = {}, Action onComplete = {}, Action onCancel = {})
            : BaseTimer<FiniteRepeatTimer>::Callbacks(std::move(onExpiry), std::move(onCancel)) {
            this->onComplete.Subscribe(std::move(onComplete));
        }
        void HandleComplete(FiniteRepeatTimer& timer) { onComplete.Raise(timer); }

        sys::Event<FiniteRepeatTimer&> onComplete;
    };

    FiniteRepeatTimer(sys::TimeSpan duration, int numRepeats, std::shared_ptr<Callbacks> callbacks)
        : BaseTimer<FiniteRepeatTimer>(duration, callbacks),
          numRepeats(numRepeats),
          repeatsRemaining(numRepeats),
          finiteCallbacks_(std::move(callbacks)) {}

    Callbacks& callbacks() const noexcept { return *finiteCallbacks_; }

    const int numRepeats;
    int repeatsRemaining;

protected:
    TimerState HandleExpiry() override {
        finiteCallbacks_->HandleExpiry(*this);
        if (repeatsRemaining <= 0) {
            finiteCallbacks_->HandleComplete(*this);
            return TimerState::Finished;
        }
        --repeatsRemaining;
        Rearm();
        return TimerState::Updating;
    }

private:
    std::shared_ptr<Callbacks> finiteCallbacks_;
};

}  // namespace Quorvale::Timing::Timer
