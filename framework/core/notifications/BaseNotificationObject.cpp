/*
 * Forwards a data asset's listen, stop and trigger calls to the notification manager that Setup
 * took from the initialiser. The calls all pass through Bus(), which throws while there is no
 * manager. Dispose ends the asset's own subscriptions on that same bus before the base class is
 * disposed.
 */
#include "framework/core/notifications/BaseNotificationObject.hpp"

#include "framework/core/notifications/NotificationManager.hpp"

namespace Quorvale {

using NotificationManagement::INotification;
using NotificationManagement::INotificationListener;
using NotificationManagement::NotificationManager;

NotificationManager& BaseNotificationObject<void>::Bus() const {
    if (!notificationManager) throw sys::NullReferenceException();
    return *notificationManager;
}

void BaseNotificationObject<void>::ListenTrigger(INotificationListener* listener, std::type_index notificationType,
                                                 NotificationManagement::TriggerRef trigger) {
    Bus().ListenTrigger(listener, notificationType, std::move(trigger));
}

bool BaseNotificationObject<void>::IsListeningType(INotificationListener* listener, std::type_index notificationType) {
    return Bus().IsListeningType(listener, notificationType);
}

void BaseNotificationObject<void>::StopListenerType(INotificationListener* listener,
                                                    std::type_index notificationType) {
    Bus().StopListenerType(listener, notificationType);
}

void BaseNotificationObject<void>::StopListener(INotificationListener* listener) { Bus().StopListener(listener); }

void BaseNotificationObject<void>::Trigger(const INotification& notification) { Bus().Trigger(notification); }

void BaseNotificationObject<void>::Setup(IInitialiser* initialiser) {
    if (!initialiser) throw sys::ArgumentNullException("initialiser");
    initialiser_ = initialiser;
    // The result is not checked here; an empty reference shows up as the exception from the next
    // Bus() call.
    notificationManager = initialiser->GetManager<NotificationManager>();
}

void BaseNotificationObject<void>::Dispose() {
    // Runs first because the bus holds this object's address as a key and would keep calling its
    // handlers.
    StopListener(this);
    KilnScriptableObject::Dispose();
}

}  // namespace Quorvale
