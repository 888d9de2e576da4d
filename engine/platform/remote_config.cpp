/*
 * Scripted remote configuration whose fix and fetch complete on a worker thread. Requests queue a
 * completion stamped with a due time; the worker takes them from the front, runs each outside the
 * lock and signals when it ends. One mutex guards the flags, the queue and the call log, and one
 * condition variable serves both the worker and Drain. Values become readable only after a fetch
 * has completed and ActivateFetched is called after it.
 */
#include "engine/platform/remote_config.hpp"

#include <chrono>

#include "engine/platform/service_binding.hpp"

namespace engine::remoteconfig {

namespace {
using Binding = platform_detail::ServiceBinding<IRemoteConfig, ScriptedRemoteConfig>;
// Polling interval while a completion waits on an outside clock (which cannot wake the thread).
constexpr auto kPoll = std::chrono::milliseconds(2);
}  // namespace

IRemoteConfig& RemoteConfig() { return Binding::Get(); }

std::shared_ptr<IRemoteConfig> SetRemoteConfig(std::shared_ptr<IRemoteConfig> service) {
    return Binding::Set(std::move(service));
}

ScriptedRemoteConfig::ScriptedRemoteConfig(Script script, std::function<double()> clock)
    : script_(std::move(script)), clock_(std::move(clock)) {}

ScriptedRemoteConfig::~ScriptedRemoteConfig() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        pending_.clear();
    }
    // A completion already running is not cut short: join waits for it, so it still finds the
    // object alive.
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

double ScriptedRemoteConfig::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DependencyStatus ScriptedRemoteConfig::CheckDependencies() {
    std::lock_guard guard(lock_);
    calls_.push_back("CheckDependencies");
    // The status changes when the fix's completion has run, not when the fix is requested.
    return fixed_ ? script_.statusAfterFix : script_.status;
}

void ScriptedRemoteConfig::FixDependencies(std::function<void()> done) {
    {
        std::lock_guard guard(lock_);
        calls_.push_back("FixDependencies");
    }
    Schedule([this, done = std::move(done)] {
        {
            std::lock_guard guard(lock_);
            fixed_ = true;
        }
        // Called without the lock, as the mutex is not recursive and done may call back into the
        // service, where it already sees statusAfterFix.
        if (done) done();
    });
}

void ScriptedRemoteConfig::Fetch(double cacheSeconds, std::function<void(TaskOutcome)> done) {
    {
        std::lock_guard guard(lock_);
        // The cast drops the fraction, so 0.5 is logged as Fetch(0). The cache time has no other
        // effect here.
        calls_.push_back("Fetch(" + std::to_string(static_cast<long long>(cacheSeconds)) + ")");
    }
    Schedule([this, done = std::move(done)] {
        TaskOutcome outcome;
        {
            std::lock_guard guard(lock_);
            // Set whatever the scripted outcome is, so a faulted fetch also ends the Pending
            // status.
            fetched_ = true;
            outcome = script_.fetchOutcome;
        }
        if (done) done(outcome);
    });
}

FetchStatus ScriptedRemoteConfig::LastFetchStatus() {
    std::lock_guard guard(lock_);
    return fetched_ ? script_.fetchStatus : FetchStatus::Pending;
}

void ScriptedRemoteConfig::ActivateFetched() {
    std::lock_guard guard(lock_);
    calls_.push_back("ActivateFetched");
    // Before the fetch completes this leaves only a log entry; a later fetch does not activate by
    // itself.
    if (fetched_) activated_ = true;
}

std::vector<std::string> ScriptedRemoteConfig::Keys() {
    std::lock_guard guard(lock_);
    std::vector<std::string> keys;
    if (!activated_) return keys;
    for (const auto& [key, value] : script_.values) keys.push_back(key);
    return keys;
}

std::string ScriptedRemoteConfig::StringValue(const std::string& key) {
    std::lock_guard guard(lock_);
    if (!activated_) return "";
    // With duplicate keys the first one wins. An unknown key answers the same as any key before
    // activation.
    for (const auto& [name, value] : script_.values)
        if (name == key) return value;
    return "";
}

void ScriptedRemoteConfig::Schedule(std::function<void()> run) {
    std::lock_guard guard(lock_);
    if (stopping_) return;
    // The delay is the same for every entry, so with a clock that never runs backwards the front
    // is due first. The clock is read under the lock here and must not call into this object.
    pending_.push_back({Now() + script_.delaySeconds, std::move(run)});
    if (!worker_.joinable()) worker_ = std::thread([this] { Loop(); });
    // Drain waits on the same variable, so waking a single thread could miss the worker.
    wake_.notify_all();
}

void ScriptedRemoteConfig::Loop() {
    std::unique_lock guard(lock_);
    while (!stopping_) {
        if (pending_.empty()) {
            wake_.wait(guard);
            continue;
        }
        guard.unlock();
        const double now = Now();
        guard.lock();
        // The destructor may have emptied the queue while the lock was released for the clock.
        if (stopping_ || pending_.empty()) continue;
        const double due = pending_.front().due;
        if (!released_ && now < due) {
            if (clock_) {
                wake_.wait_for(guard, kPoll);
            } else {
                // With due 10.5 and now 10.2 this sleeps at most 0.3 s; a notification ends it
                // sooner and the loop checks again.
                wake_.wait_for(guard, std::chrono::duration<double>(due - now));
            }
            continue;
        }
        auto run = std::move(pending_.front().run);
        pending_.erase(pending_.begin());
        // Counts the completion that has left the queue, so that Drain does not return while it
        // runs.
        ++running_;
        guard.unlock();
        run();
        guard.lock();
        --running_;
        wake_.notify_all();
    }
}

void ScriptedRemoteConfig::Release() {
    {
        std::lock_guard guard(lock_);
        // Never reset, so completions scheduled later skip their delay too.
        released_ = true;
    }
    wake_.notify_all();
}

void ScriptedRemoteConfig::Drain() {
    std::unique_lock guard(lock_);
    // Must not be called from a completion: running_ is then 1 and the wait could end only by
    // destruction.
    wake_.wait(guard, [this] { return stopping_ || (pending_.empty() && running_ == 0); });
}

std::vector<std::string> ScriptedRemoteConfig::Calls() {
    std::lock_guard guard(lock_);
    return calls_;
}

bool ScriptedRemoteConfig::Activated() {
    std::lock_guard guard(lock_);
    return activated_;
}

}  // namespace engine::remoteconfig
