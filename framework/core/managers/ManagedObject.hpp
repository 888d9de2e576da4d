#pragma once
// A plain object owned by one manager, with update registration and executors of its own once
// registered. Made with BaseManager::CreateManagedObject and held by std::shared_ptr.
#include <memory>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/execution/ObjectWrapper.hpp"
#include "framework/core/managers/IManaged.hpp"
#include "framework/core/managers/ManagedNotificationForwarder.hpp"

namespace Quorvale {

template <class TManager>
class ManagedObject : public virtual IManaged<TManager>,
                      public KilnWrapper::IObjectWrapperEvents,
                      public ManagedNotificationForwarder {
public:
    ~ManagedObject() override = default;
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    TManager* Manager() const final { return manager_.get(); }
    Quorvale::Initialiser* Initialiser() const final {
        TManager* manager = Manager();
        return manager ? manager->Initialiser() : nullptr;
    }
    // Ends the object: its OnShutdown.
    void Dispose() final { OnShutdown(); }

    // Registration by the owner: "Object has already been registered with a manager" when it has one.
    void OnInitialise(TManager* ownerManager) override {
        if (manager_) throw sys::InvalidOperationException("Object has already been registered with a manager");
        manager_ = ownerManager;
        wrapper = std::make_unique<KilnWrapper::ObjectWrapper<ManagedObject>>(this);
    }
    // Ends the update registrations and executors, then the subscriptions, then the ownership.
    void OnShutdown() override {
        if (wrapper) {
            auto ended = std::move(wrapper);
            ended->Dispose();
        }
        StopOwnSubscriptions();
        manager_ = nullptr;
    }

    Execution::UpdateState OnUpdate() override { throw BaseCall(); }
    Execution::UpdateState OnLateUpdate() override { throw BaseCall(); }
    Execution::UpdateState OnFixedUpdate() override { throw BaseCall(); }

    AsyncExecutorCollection& AsynchronousExecutors() final { return Wrapper().AsynchronousExecutors(); }
    bool IsRegisteredForUpdate(Execution::UpdateType updateType) const final {
        return wrapper && wrapper->IsRegisteredForUpdate(updateType);
    }
    void RegisterForUpdate(Execution::UpdateType updateType) final { Wrapper().RegisterForUpdate(updateType, this); }
    void UnregisterForUpdate(Execution::UpdateType updateType) final { Wrapper().UnregisterForUpdate(updateType); }

protected:
    ManagedObject() = default;

    Quorvale::Manager* ForwardingManager() const final { return Manager(); }

private:
    static sys::InvalidOperationException BaseCall() {
        return sys::InvalidOperationException("Don't call down to this base method - it's not necessary.");
    }
    KilnWrapper::ObjectWrapper<ManagedObject>& Wrapper() const {
        if (!wrapper) throw sys::InvalidOperationException("The managed object is not registered with a manager");
        return *wrapper;
    }

    engine::Ref<TManager> manager_;
    std::unique_ptr<KilnWrapper::ObjectWrapper<ManagedObject>> wrapper;
};

}  // namespace Quorvale
