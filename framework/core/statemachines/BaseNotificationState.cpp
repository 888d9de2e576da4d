#include "framework/core/statemachines/BaseNotificationState.hpp"

namespace Quorvale::StateManagement {

using NotificationManagement::INotification;
using NotificationManagement::INotificationListener;
using NotificationManagement::NotificationManager;

void BaseNotificationState::Setup(IInitialiser* initialiser) {
    if (!initialiser) throw sys::ArgumentNullException("initialiser");
    notificationManager = initialiser->GetManager<NotificationManager>();
    initialiser_ = initialiser;
}

NotificationManager& BaseNotificationState::Bus() const {
    if (!notificationManager) throw sys::NullReferenceException();
    return *notificationManager;
}

void BaseNotificationState::ListenTrigger(INotificationListener* listener, std::type_index notificationType,
                                          NotificationManagement::TriggerRef trigger) {
    Bus().ListenTrigger(listener, notificationType, std::move(trigger));
}

bool BaseNotificationState::IsListeningType(INotificationListener* listener, std::type_index notificationType) {
    return Bus().IsListeningType(listener, notificationType);
}

void BaseNotificationState::StopListenerType(INotificationListener* listener, std::type_index notificationType) {
    Bus().StopListenerType(listener, notificationType);
}

void BaseNotificationState::StopListener(INotificationListener* listener) { Bus().StopListener(listener); }

void BaseNotificationState::Trigger(const INotification& notification) { Bus().Trigger(notification); }

void BaseNotificationState::Exit() { StopListener(this); }

void BaseNotificationState::Dispose() { StopListener(this); }

}  // namespace Quorvale::StateManagement
