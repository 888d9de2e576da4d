/*
 * Schedules and cancels device notifications through a service found in the type registry.
 * Initialisation picks and sets up that service, and a flag raised only at the end of the setup
 * decides whether later calls are passed on or dropped. The Android service turns an absolute fire
 * date into a delay for the platform's scheduler.
 */
#include "framework/platform/notifications/LocalNotificationManager.hpp"

#include "engine/core/time/clock.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"
#include "engine/platform/notifications.hpp"

namespace Quorvale::LocalNotifications {

LocalNotification::Clock::time_point LocalNotification::Now() {
    // The Unix milliseconds become a time point directly, which relies on system_clock counting
    // from the same epoch.
    return Clock::time_point(std::chrono::milliseconds(engine::Clocks::UnixTimeMilliseconds()));
}

LocalNotification::LocalNotification(std::chrono::milliseconds delay, int setId, std::string setTitle,
                                     std::string setMessage)
    : LocalNotification(Now() + delay, setId, std::move(setTitle), std::move(setMessage)) {}

void LocalNotificationServicesAndroid::ScheduleLocalNotification(const LocalNotification& notification) {
    engine::notifications::ScheduledNotification scheduled;
    scheduled.id = notification.id;
    // The scheduler takes a delay, so it is worked out at the moment of scheduling: a notification
    // built with 60,000 ms and scheduled 2,000 ms later is handed over with 58,000. A fire date
    // already past gives a negative delay, passed on as it is.
    scheduled.delay =
        std::chrono::duration_cast<std::chrono::milliseconds>(notification.fireDate - LocalNotification::Now());
    scheduled.title = notification.title;
    scheduled.message = notification.message;
    scheduled.vibrate = true;
    scheduled.vibrationPattern = {800, 200};
    scheduled.mode = engine::notifications::ScheduleMode::Inexact;
    scheduled.smallIcon = SmallIcon;
    engine::notifications::Scheduler().Schedule(scheduled);
}

void LocalNotificationServicesAndroid::CancelLocalNotification(int localNotificationId) {
    engine::notifications::Scheduler().Cancel(localNotificationId);
}

void LocalNotificationServicesAndroid::CancelAllLocalNotifications() { engine::notifications::Scheduler().CancelAll(); }

void LocalNotificationManager::OnInitialise() {
    Manager::OnInitialise();
    // A missing or doubled service is logged, not thrown through the scene's acquisition: the
    // managers acquired after this one must still come up; this one then drops its calls.
    try {
        RegisterForNotifications();
    } catch (const sys::ApplicationException&) {
        engine::Debug::LogException(std::current_exception(), "LocalNotificationManager.OnInitialise");
    }
}

std::vector<const sys::Type*> LocalNotificationManager::ServiceTypes() const {
    return sys::TypeRegistry::Instance().ConcreteSubclassesOf(sys::TypeOf<ILocalNotificationServices>());
}

void LocalNotificationManager::RegisterForNotifications() {
    if (hasFullyInitialised) return;
    const std::vector<const sys::Type*> types = ServiceTypes();
    if (types.empty())
        throw sys::ApplicationException(
            "No implementation of ILocalNotificationServices found. All calls to NotificationManager will error");
    // The service is created and initialised before the check for doubles, so with two
    // implementations the first is set up and kept although the call throws. The flag below then
    // stays false, and schedule and cancel calls are dropped.
    localNotificationServices = types.front()->CreateInstance<ILocalNotificationServices>();
    localNotificationServices->Initialise(this);
    if (types.size() > 1)
        throw sys::ApplicationException(
            "More than one implementation of ILocalNotificationServices found. Only one implementation of "
            "ILocalNotificationServices should be available per platform");
    hasFullyInitialised = true;
}

void LocalNotificationManager::ScheduleNotification(const LocalNotification& notification) {
    if (!hasFullyInitialised) return;
    // Triggered before the service is asked, so it announces the request, not a successful
    // scheduling.
    Trigger(NotificationLocalNotificationScheduled(notification.title));
    localNotificationServices->ScheduleLocalNotification(notification);
}

void LocalNotificationManager::CancelNotification(int notificationId) {
    if (hasFullyInitialised) localNotificationServices->CancelLocalNotification(notificationId);
}

void LocalNotificationManager::CancelAllNotifications() {
    if (hasFullyInitialised) localNotificationServices->CancelAllLocalNotifications();
}

void LocalNotificationManager::OnShutdown() {
    Manager::OnShutdown();
    // Tests the pointer and not the flag, so a service set up before a failed registration is shut
    // down too.
    if (localNotificationServices) localNotificationServices->Shutdown();
}

}  // namespace Quorvale::LocalNotifications
