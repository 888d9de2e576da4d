/*
 * Keeps the running timers in a shared Timers record that OnCreate makes and UpdateTimers walks
 * each frame. Start puts a timer straight into the sorted list, or into toPlace while a pass is
 * enumerating; PlaceHeldBack moves toPlace into the list once the pass is over. OnCreate has to
 * come first: Start and UpdateTimers throw without the record, while Unregister and the queries
 * act as if there were no timers.
 */
#include "framework/core/time/TimingManager.hpp"

namespace Quorvale::Timing {

// timers_ is not taken over, so a copy has no list and shares no timers until its own OnCreate
// runs.
TimingManager::TimingManager(const TimingManager& other) : engine::ComponentT<TimingManager, Manager>(other) {}

void TimingManager::OnCreate() {
    Manager::OnCreate();
    timers_ = std::make_shared<Timers>();
}

void TimingManager::Update() { UpdateTimers(MonotonicTime::now()); }

TimingManager::Timers& TimingManager::State() const {
    if (!timers_) throw sys::InvalidOperationException("TimingManager has not been created yet");
    return *timers_;
}

void TimingManager::Start(const TimerPtr& timer) {
    Timers& timers = State();
    // Starting comes before placing, because Place sorts by the expiry that the start sets.
    timers.manipulator.Start(*timer);
    if (timers.InPass()) {
        timers.toPlace.Add(timer);
    } else {
        timers.Place(timer);
    }
    if (timers.timersByExpiryTime.Count() + timers.toPlace.Count() > timers.maxTimers) {
        timers.maxTimers = timers.timersByExpiryTime.Count() + timers.toPlace.Count();
    }
    ++timers.totalTimers;
}

void TimingManager::Unregister(const TimerPtr& timer) {
    if (timers_) timers_->Unregister(timer);
}

void TimingManager::Timers::Place(const TimerPtr& timer) {
    // After every timer that expires earlier, before the first one that expires at the same time.
    const MonotonicTime expiry = timer->expiryTime();
    int low = 0;
    int high = timersByExpiryTime.Count();
    while (low < high) {
        // With expiries 3, 5, 5, 8 and a new 5, mid goes 2, 1, 0 and low ends at 1, before both
        // fives.
        const int mid = low + (high - low) / 2;
        if (timersByExpiryTime[mid]->expiryTime() < expiry) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    timersByExpiryTime.Insert(low, timer);
}

void TimingManager::Timers::PlaceHeldBack() {
    // If a handler runs a nested pass, the outer one is still enumerating when it ends; the outer
    // pass then does the placing.
    if (InPass()) return;
    Collections::Generic::List<TimerPtr> pending;
    std::swap(pending, toPlace);
    for (const auto& timer : pending) Place(timer);
}

void TimingManager::Timers::Unregister(const TimerPtr& timer) {
    timersByExpiryTime.Remove(timer);
    toPlace.Remove(timer);
}

void TimingManager::UpdateTimers(MonotonicTime currentTime) {
    State();
    // A handler may destroy the manager; its list stays until the pass ends.
    const std::shared_ptr<Timers> held = timers_;
    Timers& timers = *held;
    {
        auto enumerator = timers.timersByExpiryTime.GetEnumerator();
        // Applies the held-back removals and placements on every way out, also when a handler
        // raised: the timers behind it wait for the next frame.
        struct EndOfPass {
            std::unique_ptr<Collections::Generic::IEnumerator<TimerPtr>>& enumerator;
            Timers& timers;
            ~EndOfPass() {
                // Dispose must precede PlaceHeldBack, which returns at once while the list still
                // counts an enumerator.
                enumerator->Dispose();
                timers.PlaceHeldBack();
            }
        } endOfPass{enumerator, timers};

        while (enumerator->MoveNext()) {
            TimerPtr timer = enumerator->Current();
            // The list is kept ascending, so the first timer not yet due ends the pass.
            if (timer->expiryTime() > currentTime) break;
            const TimerState state = timers.manipulator.HandleExpiry(*timer);
            // A handler may have cancelled this very timer: then it stays out.
            if (!timers.timersByExpiryTime.Contains(timer)) continue;
            timers.timersByExpiryTime.Remove(timer);
            // The handler may already have started this timer again through Start; the check keeps
            // it from being placed twice.
            if (state == TimerState::Updating && !timers.toPlace.Contains(timer)) timers.toPlace.Add(timer);
        }
    }
}

TimingManager::DebugInfo TimingManager::GetDebugInfo() const {
    DebugInfo info;
    if (!timers_) return info;
    info.maxTimers = timers_->maxTimers;
    info.totalTimers = timers_->totalTimers;
    for (const auto& timer : timers_->timersByExpiryTime) info.timers.Add(timer);
    return info;
}

int TimingManager::Count() const { return timers_ ? timers_->timersByExpiryTime.Count() + timers_->toPlace.Count() : 0; }

bool TimingManager::IsRunning(const TimerPtr& timer) const {
    return timers_ && (timers_->timersByExpiryTime.Contains(timer) || timers_->toPlace.Contains(timer));
}

}  // namespace Quorvale::Timing
