#pragma once
// An engine component owned by one manager. Concrete classes derive from
// engine::ComponentT<Self, ManagedBehaviour<TManager>> and are registered with
// BaseManager::RegisterManagedBehaviour.
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/IManaged.hpp"
#include "framework/core/managers/ManagedNotificationForwarder.hpp"

namespace Quorvale {

template <class TManager>
class ManagedBehaviour : public KilnBehaviour, public virtual IManaged<TManager>, public ManagedNotificationForwarder {
public:
    TManager* Manager() const final { return manager_.get(); }
    Quorvale::Initialiser* Initialiser() const final {
        TManager* manager = Manager();
        return manager ? manager->Initialiser() : nullptr;
    }
    void Dispose() final { OnShutdown(); }

    void OnInitialise(TManager* ownerManager) override {
        if (manager_) throw sys::InvalidOperationException("Object has already been registered with a manager");
        manager_ = ownerManager;
    }
    // Stops the subscriptions and destroys the component (at the end of the frame; its object stays).
    void OnShutdown() override {
        StopOwnSubscriptions();
        engine::Destroy(static_cast<engine::Object*>(this));
        manager_ = nullptr;
    }

    // Destruction step. A component destroyed while still registered leaves its manager's sets, so
    // that the manager never ends it again.
    void OnDestroy() override {
        if (TManager* manager = Manager()) manager->ForgetManagedObject(static_cast<IManaged<>*>(this));
        manager_ = nullptr;
        KilnBehaviour::OnDestroy();
    }

protected:
    ManagedBehaviour() = default;
    ManagedBehaviour(const ManagedBehaviour& other) : KilnBehaviour(other) {}

    Quorvale::Manager* ForwardingManager() const final { return Manager(); }

private:
    engine::Ref<TManager> manager_;
};

}  // namespace Quorvale
