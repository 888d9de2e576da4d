/*
 * Passes a managed object's bus calls to its owning manager, which passes them on to the scene's
 * bus. The owner is looked up anew on each call, so a call made after the object lost its owner
 * fails instead of reaching the old one.
 */
#include "framework/core/managers/ManagedNotificationForwarder.hpp"

#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale {

using NotificationManagement::INotification;
using NotificationManagement::INotificationListener;

// Throws for a missing owner only; a missing bus is detected further on, in the manager's own
// Bus().
Quorvale::Manager& ManagedNotificationForwarder::Owner() const {
    Quorvale::Manager* manager = ForwardingManager();
    if (manager == nullptr) throw sys::NullReferenceException();
    return *manager;
}

void ManagedNotificationForwarder::ListenTrigger(INotificationListener* listener, std::type_index notificationType,
                                                 NotificationManagement::TriggerRef trigger) {
    Owner().ListenTrigger(listener, notificationType, std::move(trigger));
}

bool ManagedNotificationForwarder::IsListeningType(INotificationListener* listener, std::type_index notificationType) {
    return Owner().IsListeningType(listener, notificationType);
}

void ManagedNotificationForwarder::StopListenerType(INotificationListener* listener, std::type_index notificationType) {
    Owner().StopListenerType(listener, notificationType);
}

void ManagedNotificationForwarder::StopListener(INotificationListener* listener) { Owner().StopListener(listener); }

void ManagedNotificationForwarder::Trigger(const INotification& notification) { Owner().Trigger(notification); }

void ManagedNotificationForwarder::StopOwnSubscriptions() {
    Quorvale::Manager* manager = ForwardingManager();
    if (manager == nullptr) return;
    Quorvale::Initialiser* initialiser = manager->Initialiser();
    // Manager::StopListener throws without a bus, so this is tested first; shutdown can then run
    // in any order with the bus's destruction.
    if (initialiser == nullptr || initialiser->NotificationManager() == nullptr) return;
    manager->StopListener(this);
}

}  // namespace Quorvale
