#pragma once
// Local notifications: scheduled and cancelled through the one implementation of
// ILocalNotificationServices the program carries. Calls made before the service is set up are
// dropped.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Quorvale::LocalNotifications {

class LocalNotificationManager;

// One notification. The fire date is on the clock of engine::Clocks (the device's clock).
class LocalNotification {
public:
    using Clock = std::chrono::system_clock;
    LocalNotification(Clock::time_point setFireDate, int setId, std::string setTitle, std::string setMessage)
        : fireDate(setFireDate), id(setId), title(std::move(setTitle)), message(std::move(setMessage)) {}
    // Fires the delay after now.
    LocalNotification(std::chrono::milliseconds delay, int setId, std::string setTitle, std::string setMessage);
    static Clock::time_point Now();

    Clock::time_point fireDate;
    int id;
    std::string title;
    std::string message;
};

class ILocalNotificationServices {
public:
    virtual ~ILocalNotificationServices() = default;
    virtual void Initialise(LocalNotificationManager* manager) = 0;
    virtual void Shutdown() = 0;
    virtual void CancelAllLocalNotifications() = 0;
    virtual void CancelLocalNotification(int localNotificationId) = 0;
    virtual void ScheduleLocalNotification(const LocalNotification& notification) = 0;

    static void Describe(sys::TypeBuilder<ILocalNotificationServices>& t) {
        t.Named("Quorvale.LocalNotifications.ILocalNotificationServices", "Quorvale");
    }
};

// Over the device's scheduler: vibration 800, 200 ms, inexact timing, the game's small icon.
class LocalNotificationServicesAndroid final : public ILocalNotificationServices {
public:
    static constexpr const char* SmallIcon = "notification_icon_small";
    void Initialise(LocalNotificationManager*) override {}
    void Shutdown() override {}
    void CancelAllLocalNotifications() override;
    void CancelLocalNotification(int localNotificationId) override;
    void ScheduleLocalNotification(const LocalNotification& notification) override;

    static void Describe(sys::TypeBuilder<LocalNotificationServicesAndroid>& t) {
        t.Named("Quorvale.LocalNotifications.LocalNotificationServicesAndroid", "Quorvale")
            .Base<ILocalNotificationServices>();
    }
};

class NotificationLocalNotificationScheduled : public BaseNotification {
public:
    explicit NotificationLocalNotificationScheduled(std::string scheduledTitle) : title(std::move(scheduledTitle)) {}
    const std::string title;
};

// The application was opened from a local notification.
class NotificationLocalNotificationOpened : public BaseNotification {
public:
    explicit NotificationLocalNotificationOpened(std::string openedTitle) : title(std::move(openedTitle)) {}
    const std::string title;
};

class LocalNotificationManager : public Manager {
public:
    // Finds and initialises the service. None or more than one implementation is a
    // sys::ApplicationException (at initialisation it is logged and the manager drops its calls).
    void RegisterForNotifications();
    void ScheduleNotification(const LocalNotification& notification);
    void CancelNotification(int notificationId);
    void CancelAllNotifications();
    bool HasFullyInitialised() const { return hasFullyInitialised; }

protected:
    LocalNotificationManager() = default;
    LocalNotificationManager(const LocalNotificationManager& other) : Manager(other) {}

    void OnInitialise() override;
    void OnShutdown() override;
    // Every registered concrete implementation of ILocalNotificationServices.
    virtual std::vector<const sys::Type*> ServiceTypes() const;

private:
    std::shared_ptr<ILocalNotificationServices> localNotificationServices;
    bool hasFullyInitialised = false;
};

}  // namespace Quorvale::LocalNotifications
