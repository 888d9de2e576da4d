#pragma once
// The bus operations of the managed bases: each goes to the owning manager's bus operation of the
// same name. Once the object has no owner (or the owner's scene has no bus any more), stopping
// subscriptions does nothing and the other operations fail as on a null reference.
#include <typeindex>

#include "engine/lang/errors.hpp"
#include "framework/core/notifications/INotification.hpp"

namespace Quorvale {

class Manager;

class ManagedNotificationForwarder : public virtual NotificationManagement::IListenAndNotify {
public:
    using NotificationManagement::INotificationListenerComplete::IsListening;
    using NotificationManagement::INotificationListenerComplete::StopListener;
    using NotificationManagement::INotificationListenerPredicate::Listen;

    void ListenTrigger(NotificationManagement::INotificationListener* listener, std::type_index notificationType,
                       NotificationManagement::TriggerRef trigger) final;
    bool IsListeningType(NotificationManagement::INotificationListener* listener,
                         std::type_index notificationType) final;
    void StopListenerType(NotificationManagement::INotificationListener* listener,
                          std::type_index notificationType) final;
    void StopListener(NotificationManagement::INotificationListener* listener) final;
    void Trigger(const NotificationManagement::INotification& notification) final;

protected:
    // The owning manager as a bus user; null while unregistered.
    virtual Quorvale::Manager* ForwardingManager() const = 0;
    // Stops every subscription of this object while its owner's bus is there.
    void StopOwnSubscriptions();

private:
    Quorvale::Manager& Owner() const;
};

}  // namespace Quorvale
