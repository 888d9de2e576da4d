#pragma once
// The one engine component that drives the framework's update loop: the engine's per-frame,
// after-frame and physics-step calls each run the update delegates registered for that phase,
// and the executors' routines run on this component's engine routines. A child of the root
// object, found or created through the hierarchy helper.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "engine/core/time/routine.hpp"
#include "framework/collections/deferred/DeferredDictionary.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/execution/UpdateCollection.hpp"
#include "framework/core/execution/UpdateType.hpp"

namespace Quorvale {

class KilnAsyncExecution final : public engine::ComponentT<KilnAsyncExecution> {
public:
    KilnAsyncExecution() = default;
    // A copy starts with nothing registered.
    KilnAsyncExecution(const KilnAsyncExecution& other);

    // The component under the root object (created on first use).
    static KilnAsyncExecution& OfRoot();

    void AddUpdateDelegate(const Execution::UpdateDelegate& delegateToAdd, Execution::UpdateType updateType);
    // A phase that never had a delegate is the dictionary's key-not-found error.
    void RemoveUpdateDelegate(const Execution::UpdateDelegate& delegateToRemove, Execution::UpdateType updateType);

    engine::RoutineHandle CreateCoroutineForExecutor(engine::Routine enumerator, CoroutineExecutor& executor);
    void CancelCoroutineExecutor(CoroutineExecutor& executor);

    // The engine's routine control is refused on this component.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    void StopRoutine(const engine::RoutineHandle& handle);
    void StopAllRoutines();

    // Engine calls.
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // Read-only view of the counters, for tools.
    struct DebugInfo {
        int maxConcurrentCoroutines = 0;
        int totalSpawnedCoroutines = 0;
        int runningCoroutines = 0;
        int updateDelegates[3] = {0, 0, 0};
    };
    DebugInfo GetDebugInfo() const;

    int maxConcurrentCoroutines() const noexcept { return maxConcurrentCoroutines_; }
    int totalSpawnedCoroutines() const noexcept { return totalSpawnedCoroutines_; }
    int runningCoroutineCount() const { return coroutinesByExecutor.Count(); }
    // The phase's collection, or null while the phase never had a delegate.
    UpdateCollection* FindCollection(Execution::UpdateType updateType) const;

private:
    void RunPhase(Execution::UpdateType updateType);

    Collections::Generic::Dictionary<Execution::UpdateType, std::shared_ptr<UpdateCollection>> collectionsByType;
    Collections::Generic::DeferredDictionary<CoroutineExecutor*, engine::RoutineHandle> coroutinesByExecutor;
    int maxConcurrentCoroutines_ = 0;
    int totalSpawnedCoroutines_ = 0;
};

}  // namespace Quorvale
