/*
 * Runs the delegates registered for each update phase and keeps a record of the engine routines
 * started for executors. Delegates sit in one collection per phase, made at the first registration
 * and run by RunPhase from the engine's calls. Routines sit in coroutinesByExecutor under the
 * executor's address: CreateCoroutineForExecutor adds the entry and CancelCoroutineExecutor
 * removes it. A routine's first step may cancel its own executor, so the entry exists before the
 * start and is checked again after it.
 */
#include "framework/core/execution/KilnAsyncExecution.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/managers/HierarchyHelper.hpp"

namespace Quorvale {

using Execution::UpdateDelegate;
using Execution::UpdateType;

namespace {
[[noreturn]] void Refused() { throw sys::NotSupportedException("Method is not supported in the Quorvale engine."); }
}  // namespace

KilnAsyncExecution::KilnAsyncExecution(const KilnAsyncExecution& other) : ComponentT(other) {}

KilnAsyncExecution& KilnAsyncExecution::OfRoot() {
    // Every behaviour's registration asks for it, and the root's tree holds every manager: the one
    // found is kept while it lives, active, under the root, instead of searching the tree each time.
    // Never destroyed, so that no Ref outlives the engine's pools at exit.
    static auto* kept = new engine::Ref<KilnAsyncExecution>();
    if (KilnAsyncExecution* found = kept->get();
        found && found->sceneObject().activeInHierarchy() &&
        found->transform().root() == &HierarchyHelper::quorvaleRoot()->transform())
        return *found;
    KilnAsyncExecution* found = HierarchyHelper::GetChildOfQuorvaleRoot<KilnAsyncExecution>();
    *kept = found;
    return *found;
}

void KilnAsyncExecution::AddUpdateDelegate(const UpdateDelegate& delegateToAdd, UpdateType updateType) {
    std::shared_ptr<UpdateCollection> collection;
    // Once made, a phase's collection stays in the dictionary even when its last delegate is
    // removed, so FindCollection goes on returning it.
    if (!collectionsByType.TryGetValue(updateType, collection)) {
        collection = KilnScriptableObject::CreateInstance<UpdateCollection>();
        collectionsByType.Add(updateType, collection);
    }
    collection->AddDelegate(delegateToAdd);
}

void KilnAsyncExecution::RemoveUpdateDelegate(const UpdateDelegate& delegateToRemove, UpdateType updateType) {
    collectionsByType.Item(updateType)->RemoveDelegate(delegateToRemove);
}

engine::RoutineHandle KilnAsyncExecution::CreateCoroutineForExecutor(engine::Routine enumerator,
                                                                     CoroutineExecutor& executor) {
    // The record is in place before the first step runs (inside the engine's start).
    coroutinesByExecutor.SetItem(&executor, engine::RoutineHandle{});
    // The new entry is counted already: with 2 others present the peak becomes at least 3. It does
    // not fall when entries leave.
    if (coroutinesByExecutor.Count() > maxConcurrentCoroutines_) maxConcurrentCoroutines_ = coroutinesByExecutor.Count();
    engine::RoutineHandle handle;
    try {
        // The qualified name is needed, because this class's own StartRoutine raises.
        handle = engine::Behaviour::StartRoutine(std::move(enumerator));
    } catch (...) {
        coroutinesByExecutor.Remove(&executor);
        throw;
    }
    // Reached when the start did not raise, so failed starts are not part of the total.
    ++totalSpawnedCoroutines_;
    // The entry is gone if the first step led to CancelCoroutineExecutor, which had only the empty
    // handle and could not stop the routine. Without the stop below, the routine would run on with
    // no record of it.
    if (coroutinesByExecutor.ContainsKey(&executor)) {
        coroutinesByExecutor.SetItem(&executor, handle);
    } else if (handle.IsRunning()) {
        // Cancelled during its first step, before the handle existed.
        engine::Behaviour::StopRoutine(handle);
    }
    return handle;
}

void KilnAsyncExecution::CancelCoroutineExecutor(CoroutineExecutor& executor) {
    engine::RoutineHandle handle;
    if (!coroutinesByExecutor.TryGetValue(&executor, handle)) return;
    // The handle is still empty during the routine's first step; then just the entry is removed,
    // and CreateCoroutineForExecutor does the stopping.
    if (executor.IsExecuting() && handle) engine::Behaviour::StopRoutine(handle);
    coroutinesByExecutor.Remove(&executor);
}

engine::RoutineHandle KilnAsyncExecution::StartRoutine(engine::Routine) { Refused(); }
void KilnAsyncExecution::StopRoutine(const engine::RoutineHandle&) { Refused(); }
void KilnAsyncExecution::StopAllRoutines() { Refused(); }

void KilnAsyncExecution::Update() { RunPhase(UpdateType::Update); }
void KilnAsyncExecution::LateUpdate() { RunPhase(UpdateType::LateUpdate); }
void KilnAsyncExecution::FixedUpdate() { RunPhase(UpdateType::FixedUpdate); }

void KilnAsyncExecution::RunPhase(UpdateType updateType) {
    std::shared_ptr<UpdateCollection> collection;
    // The local shared_ptr keeps the collection alive for the whole pass. A phase without a
    // collection does nothing.
    if (collectionsByType.TryGetValue(updateType, collection)) collection->Update();
}

UpdateCollection* KilnAsyncExecution::FindCollection(UpdateType updateType) const {
    std::shared_ptr<UpdateCollection> collection;
    return collectionsByType.TryGetValue(updateType, collection) ? collection.get() : nullptr;
}

KilnAsyncExecution::DebugInfo KilnAsyncExecution::GetDebugInfo() const {
    DebugInfo info;
    info.maxConcurrentCoroutines = maxConcurrentCoroutines_;
    info.totalSpawnedCoroutines = totalSpawnedCoroutines_;
    // Counts entries, not live routines: an entry leaves through CancelCoroutineExecutor or a
    // failed start.
    info.runningCoroutines = coroutinesByExecutor.Count();
    for (int i = 0; i < 3; ++i) {
        // Place i belongs to the phase whose UpdateType value is i; a phase without a collection
        // keeps 0.
        if (UpdateCollection* c = FindCollection(static_cast<UpdateType>(i))) info.updateDelegates[i] = c->Count();
    }
    return info;
}

}  // namespace Quorvale
