/*
 * Ties a data asset's lifetime to its manager: registration stores the owner, and both OnShutdown
 * and Dispose end in the same clean-up. Bus calls reach the manager through ForwardingManager,
 * which reads that stored owner.
 */
#pragma once
// A data asset owned by one manager; made with KilnScriptableObject::CreateInstance and registered
// with BaseManager::RegisterManagedScriptableObject.
#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/managers/IManaged.hpp"
#include "framework/core/managers/ManagedNotificationForwarder.hpp"

namespace Quorvale {

template <class TManager>
class ManagedScriptableObject : public KilnScriptableObject,
                                public virtual IManaged<TManager>,
                                public ManagedNotificationForwarder {
public:
    TManager* Manager() const final { return manager_.get(); }
    Quorvale::Initialiser* Initialiser() const final {
        TManager* manager = Manager();
        return manager ? manager->Initialiser() : nullptr;
    }
    void OnInitialise(TManager* ownerManager) final {
        // One owner at a time; the check passes again once Dispose has cleared the reference.
        if (manager_) throw sys::InvalidOperationException("Object has already been registered with a manager");
        manager_ = ownerManager;
    }
    void OnShutdown() final { Dispose(); }

    // Stops the subscriptions, drops the owner, then ends registrations and executors.
    void Dispose() override {
        // Must come before the owner is cleared: it finds the bus through manager_ and would
        // silently do nothing with a null one, leaving the subscriptions in place.
        StopOwnSubscriptions();
        manager_ = nullptr;
        KilnScriptableObject::Dispose();
    }

protected:
    ManagedScriptableObject() = default;

    Quorvale::Manager* ForwardingManager() const final { return Manager(); }

private:
    engine::Ref<TManager> manager_;
};

}  // namespace Quorvale
