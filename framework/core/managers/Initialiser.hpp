#pragma once
// The one initialiser of a scene: at its start step it takes over from the previous scene's
// initialiser, acquires the scene's managers through the registry and activates them.
#include <typeindex>
#include <typeinfo>

#include "engine/core/scene/component.hpp"
#include "framework/collections/generic/IEnumerable.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/IInitialiser.hpp"
#include "framework/core/managers/ManagerRoot.hpp"
#include "framework/core/notifications/INotification.hpp"

namespace Quorvale {

namespace NotificationManagement {
class NotificationManager;
}
class ExecutionManager;

class Initialiser : public KilnBehaviour,
                    public virtual NotificationManagement::INotificationListener,
                    public IInitialiser {
public:
    BaseManager* GetManagerByType(std::type_index managerType) const final;
    bool TryGetManagerByType(std::type_index managerType, BaseManager*& manager) const final;

    // Allowed only while the acquisition is open: in OnInitialise, and in the OnInitialise and
    // OnRegister of the managers acquired from there.
    template <class TManager>
    TManager* AcquireManager() {
        return Root().AcquireManager<TManager>(this);
    }
    template <class TManager>
    TManager* AcquireManager(std::type_index managerType) {
        return Root().AcquireManager<TManager>(this, managerType);
    }
    template <class TInterface>
    Collections::Generic::List<TInterface*> GetManagerImplementerList() const {
        return Root().GetManagerImplementerList<TInterface>();
    }
    bool InInitialise() const;

    // The scene's main-thread execution queue; null before OnInitialise.
    Quorvale::ExecutionManager* ExecutionManager() const noexcept;
    // The scene's bus; null before OnInitialise (or once the bus is destroyed).
    NotificationManagement::NotificationManager* NotificationManager() const noexcept;
    ManagerRoot* managerRoot() const noexcept { return managerRoot_.get(); }

    // Creation step: finds or creates the registry.
    void OnCreate() override;
    // Start step: deactivation, take-over, acquisition, activation.
    void OnStart() override;
    // Destruction step: OnShutdown.
    void OnDestroy() override;

protected:
    Initialiser() = default;
    Initialiser(const Initialiser&) = default;

    // Acquires the framework's managers; overrides call the base first and then acquire their own.
    virtual void OnInitialise();
    // After every manager of the scene is active.
    virtual void OnActivate() {}
    // When the next scene's initialiser takes over.
    virtual void OnDeactivate() {}
    // Stops the initialiser's own bus subscriptions.
    virtual void OnShutdown();

    // The registry's managers in acquisition order.
    Collections::Generic::List<BaseManager*> AcquiredManagers() const;

private:
    ManagerRoot& Root() const;
    Initialiser* FindTransferInitialiser() const;

    engine::Ref<ManagerRoot> managerRoot_;
    engine::Ref<engine::Component> executionManager_;
    engine::Ref<engine::Component> notificationManager_;
};

}  // namespace Quorvale
