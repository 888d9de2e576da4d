/*
 * Binds an object's per-phase update methods to executors and tracks which phases are running.
 * Registering builds the callbacks for the phase, wraps them in an executor, files that under its
 * phase and hands it to the collection that runs it. Unregistering only cancels: the entry leaves
 * the map through the outcome callbacks subscribed at registration, just as when an update
 * finishes or fails. The map and the collection are made on demand, and Dispose ends the executors
 * before it lets go of the map.
 */
#pragma once
// The per-object bookkeeping of update registrations and executors behind KilnBehaviour and
// KilnScriptableObject: at most one UpdateExecutor per phase, and the object's executor collection.
#include <memory>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/execution/UpdateExecutor.hpp"
#include "framework/core/execution/UpdateType.hpp"

namespace Quorvale::KilnWrapper {

template <class TObject>
class ObjectWrapper {
public:
    using PhaseMap = Collections::Generic::Dictionary<Execution::UpdateType, std::shared_ptr<UpdateExecutor>>;

    explicit ObjectWrapper(TObject* owner) : owner(owner) {}
    ObjectWrapper(const ObjectWrapper&) = delete;
    ObjectWrapper& operator=(const ObjectWrapper&) = delete;
    virtual ~ObjectWrapper() = default;

    // Created on first request.
    AsyncExecutorCollection& AsynchronousExecutors() {
        if (!asynchronousExecutors) asynchronousExecutors = std::make_unique<AsyncExecutorCollection>();
        return *asynchronousExecutors;
    }

    bool IsRegisteredForUpdate(Execution::UpdateType updateType) const {
        // A map not made yet means that no phase is registered; asking does not create it.
        return updateExecutorsByUpdateType && updateExecutorsByUpdateType->ContainsKey(updateType);
    }

    std::shared_ptr<UpdateExecutor> RegisterForUpdate(Execution::UpdateType updateType, TObject* instance) {
        IObjectWrapperEvents* events = instance;
        auto callbacks = std::make_shared<UpdateExecutor::Callbacks>();
        const char* methodName = nullptr;
        switch (updateType) {
            case Execution::UpdateType::Update:
                callbacks->onUpdate = Execution::UpdateDelegate::Of<&IObjectWrapperEvents::OnUpdate>(events);
                methodName = ".OnUpdate()";
                break;
            case Execution::UpdateType::LateUpdate:
                callbacks->onUpdate = Execution::UpdateDelegate::Of<&IObjectWrapperEvents::OnLateUpdate>(events);
                methodName = ".OnLateUpdate()";
                break;
            case Execution::UpdateType::FixedUpdate:
                callbacks->onUpdate = Execution::UpdateDelegate::Of<&IObjectWrapperEvents::OnFixedUpdate>(events);
                methodName = ".OnFixedUpdate()";
                break;
            default:
                // Thrown before the map or the collection is touched, so an unknown phase leaves
                // the wrapper as it was.
                throw sys::ArgumentException("Unexpected update-type " + sys::ToString(updateType), "updateType");
        }
        // For a polymorphic TObject, typeid of the dereferenced pointer gives the run-time class,
        // so the sample names the derived type.
        callbacks->profiler.sampleName = engine::detail::TypeName(typeid(*instance)) + methodName;
        auto executor = UpdateExecutor::Create(std::move(callbacks), updateType);
        // Weak, because the map owns the executor and the executor owns these callbacks: a shared
        // pointer here would close a cycle that keeps them all alive. Once the map is gone the
        // lock fails and forget does nothing.
        std::weak_ptr<PhaseMap> weakMap = PhasePointer();
        auto forget = [weakMap, updateType]() {
            if (auto map = weakMap.lock()) map->Remove(updateType);
        };
        auto& outcomes = executor->callbacks();
        // Every outcome has to free the phase. With one left out, the ended executor would stay in
        // the map, IsRegisteredForUpdate would go on answering true and the next registration of
        // that phase would fail.
        outcomes.onComplete.Subscribe([forget](UpdateExecutor&) { forget(); });
        outcomes.onCancel.Subscribe([forget](UpdateExecutor&) { forget(); });
        outcomes.onFailed.Subscribe([forget](UpdateExecutor&, const std::shared_ptr<IError>&) { forget(); });
        outcomes.onException.Subscribe([forget](UpdateExecutor&, std::exception_ptr) { forget(); });
        // A phase already registered fails here and the new executor never starts.
        Phases().Add(updateType, executor);
        AsynchronousExecutors().StartExecutor(executor);
        return executor;
    }

    // Not registered: the dictionary's key-not-found error.
    void UnregisterForUpdate(Execution::UpdateType updateType) {
        // Held by value, as the cancel outcome removes the map's own reference while the executor
        // is still in use.
        std::shared_ptr<UpdateExecutor> executor = Phases().Item(updateType);
        AsynchronousExecutors().CancelExecutor(*executor);
    }

    // Cancels every executor, then drops the phase map and the owner.
    void Dispose() {
        if (asynchronousExecutors) {
            // Moved out first, so a nested Dispose reached from a callback finds the member empty
            // and skips this block.
            auto executors = std::move(asynchronousExecutors);
            executors->Dispose();
        }
        updateExecutorsByUpdateType.reset();
        owner = nullptr;
    }

    TObject* Owner() const noexcept { return owner; }

private:
    // The phase map is made on the first registration: most objects never register.
    const std::shared_ptr<PhaseMap>& PhasePointer() {
        if (!updateExecutorsByUpdateType) updateExecutorsByUpdateType = std::make_shared<PhaseMap>();
        return updateExecutorsByUpdateType;
    }
    PhaseMap& Phases() { return *PhasePointer(); }

    std::unique_ptr<AsyncExecutorCollection> asynchronousExecutors;
    std::shared_ptr<PhaseMap> updateExecutorsByUpdateType;
    // Not owned; null after Dispose.
    TObject* owner;
};

// The wrapper a KilnBehaviour holds.
template <class TBehaviour>
class BehaviourWrapper final : public ObjectWrapper<TBehaviour> {
public:
    using ObjectWrapper<TBehaviour>::ObjectWrapper;
};

}  // namespace Quorvale::KilnWrapper
