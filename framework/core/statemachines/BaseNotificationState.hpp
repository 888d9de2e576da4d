#pragma once
// State objects that use the scene's notification bus. A state subscribes in Enter; leaving it
// (Exit) or disposing it ends every subscription it holds.
#include <memory>
#include <string>
#include <typeindex>

#include "engine/lang/errors.hpp"
#include "framework/core/managers/IInitialiser.hpp"
#include "framework/core/notifications/INotification.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/statemachines/BaseState.hpp"

namespace Quorvale::StateManagement {

class BaseNotificationState : public BaseState, public virtual NotificationManagement::IListenAndNotify {
public:
    using NotificationManagement::INotificationListenerComplete::IsListening;
    using NotificationManagement::INotificationListenerComplete::StopListener;
    using NotificationManagement::INotificationListenerPredicate::Listen;

    // Builds a T through its constructor taking the initialiser.
    template <class T>
    static std::shared_ptr<T> Create(IInitialiser* initialiser) {
        return std::make_shared<T>(initialiser);
    }

    // Takes the bus from the initialiser, then keeps the initialiser.
    virtual void Setup(IInitialiser* initialiser);

    void ListenTrigger(NotificationManagement::INotificationListener* listener, std::type_index notificationType,
                       NotificationManagement::TriggerRef trigger) override;
    bool IsListeningType(NotificationManagement::INotificationListener* listener,
                         std::type_index notificationType) override;
    void StopListenerType(NotificationManagement::INotificationListener* listener,
                          std::type_index notificationType) override;
    void StopListener(NotificationManagement::INotificationListener* listener) override;
    void Trigger(const NotificationManagement::INotification& notification) override;

    // Both end the state's own subscriptions.
    void Exit() override;
    void Dispose() override;

    IInitialiser* initialiser() const noexcept { return initialiser_; }

protected:
    explicit BaseNotificationState(IInitialiser* initialiser) { BaseNotificationState::Setup(initialiser); }

    NotificationManagement::NotificationManager* notificationManager = nullptr;

private:
    NotificationManagement::NotificationManager& Bus() const;
    IInitialiser* initialiser_ = nullptr;
};

// A notification state that works for a proxy object.
template <class TProxy>
class BaseNotificationStateWithProxy : public BaseNotificationState {
public:
    template <class T>
    static std::shared_ptr<T> Create(IInitialiser* initialiser, TProxy proxy) {
        return std::make_shared<T>(initialiser, std::move(proxy));
    }
    template <class T>
    static std::shared_ptr<T> Create(IInitialiser*) {
        throw sys::InvalidOperationException("Call Create(initialiser, proxy) instead.");
    }

    virtual void Setup(IInitialiser* initialiser, TProxy proxy) {
        BaseNotificationState::Setup(initialiser);
        proxy_ = std::move(proxy);
    }
    // The one-argument set-up is not available here.
    void Setup(IInitialiser*) override { throw sys::InvalidOperationException("Call Setup(initialiser, proxy) instead."); }

    const TProxy& proxy() const noexcept { return proxy_; }

protected:
    BaseNotificationStateWithProxy(IInitialiser* initialiser, TProxy proxy) : BaseNotificationState(initialiser) {
        BaseNotificationStateWithProxy::Setup(initialiser, std::move(proxy));
    }

private:
    TProxy proxy_{};
};

}  // namespace Quorvale::StateManagement
