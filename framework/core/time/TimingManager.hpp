#pragma once
// Fires timers once per frame. Running timers are kept in one list in ascending order of expiry;
// each frame's pass handles, from the front, every timer whose expiry has come: a finished timer
// leaves the list, a re-armed one is placed again by its new expiry when the pass ends. Each
// timer is handled at most once per pass, so a repeating timer that fell behind (a long frame)
// catches up one expiry per frame. Timers started or cancelled by handlers take effect when the
// pass ends; a timer cancelled before its turn is skipped.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "framework/collections/deferred/DeferredList.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/time/BaseTimer.hpp"

namespace Quorvale::Timing {

class TimingManager : public engine::ComponentT<TimingManager, Manager> {
public:
    using TimerPtr = std::shared_ptr<Timer::BaseTimer<>>;

    // What nothing in the program reads: the counters and the running timers.
    struct DebugInfo {
        int maxTimers = 0;
        int totalTimers = 0;
        Collections::Generic::List<TimerPtr> timers;
    };

    TimingManager() = default;
    TimingManager(const TimingManager& other);

    // Creation step: the manager's, then the list.
    void OnCreate() override;
    // The engine's per-frame call: handles the due timers.
    void Update() override;

    // Starts the timer (now + duration) and keeps it until it finishes or is cancelled.
    template <class TTimer>
    void StartTimer(const std::shared_ptr<TTimer>& timer);
    // Takes the timer out without calling anything.
    template <class TTimer>
    void UnregisterTimer(const std::shared_ptr<TTimer>& timer) {
        Unregister(std::static_pointer_cast<Timer::BaseTimer<>>(timer));
    }

    // One pass against the given time.
    void UpdateTimers(MonotonicTime currentTime);

    DebugInfo GetDebugInfo() const;
    int Count() const;
    bool IsRunning(const TimerPtr& timer) const;

private:
    // Lives as long as the manager; the cancel handlers hold it weakly.
    struct Timers {
        Timer::BaseTimer<>::Manipulator manipulator;
        Collections::Generic::DeferredList<TimerPtr> timersByExpiryTime;
        Collections::Generic::List<TimerPtr> toPlace;  // started or re-armed during a pass
        int maxTimers = 0;
        int totalTimers = 0;

        bool InPass() const { return timersByExpiryTime.referenceCount() != 0; }
        void Place(const TimerPtr& timer);
        void PlaceHeldBack();
        void Unregister(const TimerPtr& timer);
    };

    void Start(const TimerPtr& timer);
    void Unregister(const TimerPtr& timer);
    Timers& State() const;

    std::shared_ptr<Timers> timers_;
};

template <class TTimer>
void TimingManager::StartTimer(const std::shared_ptr<TTimer>& timer) {
    if (!timer) throw sys::ArgumentNullException("timer");
    TimerPtr untyped = std::static_pointer_cast<Timer::BaseTimer<>>(timer);
    Start(untyped);
    std::weak_ptr<Timers> weakTimers = timers_;
    std::weak_ptr<Timer::BaseTimer<>> weakTimer = untyped;
    timer->callbacks().onCancel.Subscribe([weakTimers, weakTimer](TTimer&) {
        auto timers = weakTimers.lock();
        auto cancelled = weakTimer.lock();
        if (timers && cancelled) timers->Unregister(cancelled);
    });
}

}  // namespace Quorvale::Timing
