#pragma once
// A manager that listens to and raises notifications: every bus operation goes to the scene's
// NotificationManager (the one its initialiser holds), with the caller's listener.
#include "framework/core/managers/BaseManager.hpp"
#include "framework/core/notifications/INotification.hpp"

namespace Quorvale {

namespace NotificationManagement {
class NotificationManager;
}

class Manager : public BaseManager, public virtual NotificationManagement::IListenAndNotify {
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
    Manager() = default;
    Manager(const Manager&) = default;

    // Stops the manager's own subscriptions, then the base shutdown.
    void OnShutdown() override;

private:
    NotificationManagement::NotificationManager& Bus() const;
};

}  // namespace Quorvale
