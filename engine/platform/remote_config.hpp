#pragma once
// The remote-configuration service: a dependency check and fix, a fetch, the last fetch status and
// the fetched keys with their values as text. No such service exists on this machine: the bound
// stand-in is ScriptedRemoteConfig, whose answers a test or the program sets, and which completes
// the fix and the fetch on a thread of its own after a set delay, as the real service would.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::remoteconfig {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdating,
    UnavailableOther
};
enum class FetchStatus { Success = 0, Failure, Pending };
// How an asynchronous task ended.
enum class TaskOutcome { Completed = 0, Cancelled, Faulted };

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual DependencyStatus CheckDependencies() = 0;
    // done runs on the service's thread, whatever the fix's outcome.
    virtual void FixDependencies(std::function<void()> done) = 0;
    // Values cached for less than cacheSeconds are reused; done runs on the service's thread.
    virtual void Fetch(double cacheSeconds, std::function<void(TaskOutcome)> done) = 0;
    virtual FetchStatus LastFetchStatus() = 0;
    // Makes the fetched values the ones the keys answer.
    virtual void ActivateFetched() = 0;
    virtual std::vector<std::string> Keys() = 0;
    virtual std::string StringValue(const std::string& key) = 0;
};

IRemoteConfig& RemoteConfig();
// Null puts the stand-in back; returns the previous binding.
std::shared_ptr<IRemoteConfig> SetRemoteConfig(std::shared_ptr<IRemoteConfig> service);

// The scripted stand-in. Its answers are set before use; the completions run on one thread of its
// own, each after `delaySeconds` of the waiting clock (the steady clock unless one is given) or as
// soon as Release is called. Destruction wakes and joins the thread; completions not yet run are
// dropped.
class ScriptedRemoteConfig final : public IRemoteConfig {
public:
    struct Script {
        DependencyStatus status = DependencyStatus::Available;
        DependencyStatus statusAfterFix = DependencyStatus::Available;
        TaskOutcome fetchOutcome = TaskOutcome::Completed;
        FetchStatus fetchStatus = FetchStatus::Success;
        // Key and value, in the service's order.
        std::vector<std::pair<std::string, std::string>> values;
        double delaySeconds = 0.0;
    };

    ScriptedRemoteConfig() = default;
    explicit ScriptedRemoteConfig(Script script, std::function<double()> clock = nullptr);
    ~ScriptedRemoteConfig() override;
    ScriptedRemoteConfig(const ScriptedRemoteConfig&) = delete;
    ScriptedRemoteConfig& operator=(const ScriptedRemoteConfig&) = delete;

    DependencyStatus CheckDependencies() override;
    void FixDependencies(std::function<void()> done) override;
    void Fetch(double cacheSeconds, std::function<void(TaskOutcome)> done) override;
    FetchStatus LastFetchStatus() override;
    void ActivateFetched() override;
    std::vector<std::string> Keys() override;
    std::string StringValue(const std::string& key) override;

    // Runs the waiting completions now, without their delay.
    void Release();
    // Blocks until no completion waits or runs (for tests).
    void Drain();
    // The calls in order: "CheckDependencies", "FixDependencies", "Fetch(0)", ...
    std::vector<std::string> Calls();
    bool Activated();

private:
    struct Pending {
        double due;
        std::function<void()> run;
    };
    void Schedule(std::function<void()> run);
    void Loop();
    double Now() const;

    Script script_;
    std::function<double()> clock_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::vector<Pending> pending_;
    std::vector<std::string> calls_;
    bool fixed_ = false, fetched_ = false, activated_ = false, released_ = false, stopping_ = false;
    int running_ = 0;
    std::thread worker_;
};

}  // namespace engine::remoteconfig
