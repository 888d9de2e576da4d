#pragma once
// Asks the remote-configuration service which experiment variants this player is in and activates
// them in the data manager. The start-session sequence starts it, waits for Ready and gives up
// with Abort after its time limit. The service completes on threads of its own; each completion is
// handed to the main thread through the execution queue, and one that arrives after shut-down (the
// queue refuses it) is dropped. Header-only, so the meta-game's folder needs no target for it.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/scene/component.hpp"
#include "engine/lang/errors.hpp"
#include "engine/platform/remote_config.hpp"
#include "framework/core/execution/ExecutionManager.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/common/CommonManager.hpp"
#include "game/data/manager/DataManager.hpp"

namespace Fennmoor {

class ExperimentManager : public engine::ComponentT<ExperimentManager, CommonManager> {
public:
    enum class State : std::int32_t { Uninitialised = 0, Initialising = 1, Initialised = 2 };
    static inline const Quorvale::DebugLogging::Category LogCategory{"ExperimentManager"};

    ExperimentManager() = default;
    ExperimentManager(const ExperimentManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    State CurrentState() const noexcept { return state; }
    bool Ready() const noexcept { return state != State::Initialising; }

    void Initialise() {
        if (state != State::Uninitialised) return;
        state = State::Initialising;
        auto& service = engine::remoteconfig::RemoteConfig();
        if (service.CheckDependencies() == engine::remoteconfig::DependencyStatus::Available) return Fetch();
        service.FixDependencies(Handed(std::function<void()>([this] {
            if (state != State::Initialising) return;
            if (engine::remoteconfig::RemoteConfig().CheckDependencies() !=
                engine::remoteconfig::DependencyStatus::Available) {
                return Fail("the dependencies are not available");
            }
            Fetch();
        })));
    }

    void Abort() {
        if (state == State::Initialising) state = State::Uninitialised;
    }

protected:
    void OnRegister() override {
        CommonManager::OnRegister();
        dataManager = AcquiredManager<Fennmoor::DataManager>();
        auto* execution = Initialiser() ? Initialiser()->AcquireManager<Quorvale::ExecutionManager>() : nullptr;
        delivery->Open(execution ? execution->SharedQueue() : nullptr);
    }
    void OnShutdown() override {
        Abort();
        delivery->Close();
        CommonManager::OnShutdown();
    }

private:
    // The main thread's queue as the service's threads see it: closed at shut-down, and a queue
    // that has shut down refuses the work, which is then dropped.
    class Delivery : public std::enable_shared_from_this<Delivery> {
    public:
        void Open(std::shared_ptr<Quorvale::Execution::ExecutionQueue> queue) {
            std::lock_guard guard(lock);
            target = std::move(queue);
        }
        void Close() { Open(nullptr); }
        bool IsOpen() {
            std::lock_guard guard(lock);
            return target != nullptr;
        }
        bool Enqueue(std::function<void()> work) {
            std::lock_guard guard(lock);
            if (!target || target->IsShutdown()) return false;
            try {
                target->Enqueue(std::make_shared<Work>(shared_from_this(), std::move(work)));
                return true;
            } catch (const sys::InvalidOperationException&) {
                return false;
            }
        }

    private:
        // Work taken before the close but run after it would reach a manager that is gone.
        struct Work final : Quorvale::Execution::IExecutable {
            Work(std::shared_ptr<Delivery> owner, std::function<void()> run)
                : owner(std::move(owner)), run(std::move(run)) {}
            void Execute() override {
                if (owner->IsOpen()) run();
            }
            std::shared_ptr<Delivery> owner;
            std::function<void()> run;
        };
        std::mutex lock;
        std::shared_ptr<Quorvale::Execution::ExecutionQueue> target;
    };

    // Completions for the service's thread that run `step` on the main thread, or drop it.
    std::function<void()> Handed(std::function<void()> step) {
        return [delivery = delivery, step = std::move(step)] { delivery->Enqueue(step); };
    }
    std::function<void(engine::remoteconfig::TaskOutcome)> Handed(
        std::function<void(engine::remoteconfig::TaskOutcome)> step) {
        return [delivery = delivery, step = std::move(step)](engine::remoteconfig::TaskOutcome outcome) {
            delivery->Enqueue([step, outcome] { step(outcome); });
        };
    }

    void Fetch() {
        using engine::remoteconfig::FetchStatus;
        using engine::remoteconfig::TaskOutcome;
        // A cache age of zero: cached values are never reused.
        engine::remoteconfig::RemoteConfig().Fetch(
            0.0, Handed(std::function<void(TaskOutcome)>([this](TaskOutcome outcome) {
                if (outcome != TaskOutcome::Completed) return Fail("the fetch was cancelled or faulted");
                auto& service = engine::remoteconfig::RemoteConfig();
                if (service.LastFetchStatus() != FetchStatus::Success) return Fail("the fetch did not succeed");
                service.ActivateFetched();
                // A fetch that ends after Abort or shut-down changes nothing here.
                if (state != State::Initialising) return;
                for (const auto& key : service.Keys()) {
                    const std::string value = service.StringValue(key);
                    if (value.empty()) continue;
                    if (dataManager) dataManager->ActivateExperimentVariant(key + "_" + value);
                }
                state = State::Initialised;
            })));
    }
    void Fail(const std::string& why) {
        if (state == State::Initialising) state = State::Uninitialised;
        Quorvale::DebugLogging::Log(LogCategory, "No experiments: " + why);
    }

    State state = State::Uninitialised;
    Fennmoor::DataManager* dataManager = nullptr;
    std::shared_ptr<Delivery> delivery = std::make_shared<Delivery>();
};

}  // namespace Fennmoor
