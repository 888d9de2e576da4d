/*
 * Sends a manager's notification calls to the bus held by its current initialiser. Bus() resolves
 * that on each call, so a manager taken over by the next scene uses the new scene's bus without
 * any rebinding.
 */
#include "framework/core/managers/Manager.hpp"

#include "engine/lang/errors.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/notifications/NotificationManager.hpp"

namespace Quorvale {

using NotificationManagement::INotification;
using NotificationManagement::INotificationListener;

// Throws both before a manager has an initialiser and while that initialiser has no bus, for
// example before its OnInitialise acquired one.
NotificationManagement::NotificationManager& Manager::Bus() const {
    Quorvale::Initialiser* initialiser = Initialiser();
    if (initialiser == nullptr || initialiser->NotificationManager() == nullptr) throw sys::NullReferenceException();
    return *initialiser->NotificationManager();
}

void Manager::ListenTrigger(INotificationListener* listener, std::type_index notificationType,
                            NotificationManagement::TriggerRef trigger) {
    Bus().ListenTrigger(listener, notificationType, std::move(trigger));
}

bool Manager::IsListeningType(INotificationListener* listener, std::type_index notificationType) {
    return Bus().IsListeningType(listener, notificationType);
}

void Manager::StopListenerType(INotificationListener* listener, std::type_index notificationType) {
    Bus().StopListenerType(listener, notificationType);
}

void Manager::StopListener(INotificationListener* listener) { Bus().StopListener(listener); }

void Manager::Trigger(const INotification& notification) { Bus().Trigger(notification); }

void Manager::OnShutdown() {
    Quorvale::Initialiser* initialiser = Initialiser();
    // Tested here because StopListener goes through Bus(), which would throw and keep the base
    // shutdown from running.
    if (initialiser != nullptr && initialiser->NotificationManager() != nullptr) StopListener(this);
    BaseManager::OnShutdown();
}

}  // namespace Quorvale
