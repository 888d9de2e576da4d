/*
 * Forwards a component's listen, stop and trigger calls to the notification manager that Setup
 * fetched from the initialiser. OnStart searches the loaded scenes for an initialiser to pass to
 * Setup, and OnDestroy ends the component's own subscriptions. Before Setup, calls that go through
 * Bus() throw, while StopListener returns quietly, so a component that found no initialiser can
 * still be destroyed.
 */
#include "framework/core/notifications/BaseNotificationBehaviour.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/notifications/NotificationManager.hpp"

namespace Quorvale {

using NotificationManagement::INotification;
using NotificationManagement::INotificationListener;
using NotificationManagement::NotificationManager;

// The bus and the initialiser are not copied: both fields keep their defaults, so the copy needs
// its own Setup.
BaseNotificationBehaviour<void>::BaseNotificationBehaviour(const BaseNotificationBehaviour& other)
    : NotificationManagement::INotificationListener(), KilnBehaviour(other) {}

NotificationManager& BaseNotificationBehaviour<void>::Bus() const {
    if (!notificationManager) throw sys::NullReferenceException();
    return *notificationManager;
}

void BaseNotificationBehaviour<void>::ListenTrigger(INotificationListener* listener, std::type_index notificationType,
                                                    NotificationManagement::TriggerRef trigger) {
    Bus().ListenTrigger(listener, notificationType, std::move(trigger));
}

bool BaseNotificationBehaviour<void>::IsListeningType(INotificationListener* listener,
                                                      std::type_index notificationType) {
    return Bus().IsListeningType(listener, notificationType);
}

void BaseNotificationBehaviour<void>::StopListenerType(INotificationListener* listener,
                                                       std::type_index notificationType) {
    Bus().StopListenerType(listener, notificationType);
}

void BaseNotificationBehaviour<void>::StopListener(INotificationListener* listener) {
    if (!notificationManager) return;
    notificationManager->StopListener(listener);
}

void BaseNotificationBehaviour<void>::Trigger(const INotification& notification) { Bus().Trigger(notification); }

void BaseNotificationBehaviour<void>::Setup(IInitialiser* initialiser) {
    // Checked before either field is written, so a null argument leaves an earlier setup intact.
    if (!initialiser) throw sys::ArgumentNullException("initialiser");
    initialiser_ = initialiser;
    notificationManager = initialiser->GetManager<NotificationManager>();
}

void BaseNotificationBehaviour<void>::OnStart() {
    for (const auto& scene : engine::Runtime::Current().loadedScenes()) {
        if (!scene->live) continue;
        for (const auto& root : scene->roots) {
            for (Quorvale::Initialiser* found : root->GetComponentsInChildren<Quorvale::Initialiser>()) {
                // Disabled or inactive initialisers are passed over; if none qualifies, the search
                // ends without calling Setup.
                if (found->isActiveAndEnabled()) {
                    Setup(found);
                    return;
                }
            }
        }
    }
}

void BaseNotificationBehaviour<void>::OnDestroy() {
    // The bus keys subscriptions by this object's address, so they must end before the object is
    // gone.
    if (!isQuittingApplication()) StopListener(this);
    KilnBehaviour::OnDestroy();
}

}  // namespace Quorvale
