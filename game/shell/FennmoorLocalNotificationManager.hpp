#pragma once
// The game's local notifications: scheduled when the application pauses, all cancelled when it
// resumes (the player is back, so none of them should fire).
#include <functional>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "framework/platform/notifications/LocalNotificationManager.hpp"

namespace Fennmoor {

class FennmoorLocalNotificationManager
    : public engine::ComponentT<FennmoorLocalNotificationManager, Quorvale::LocalNotifications::LocalNotificationManager> {
public:
    using NotificationSource = std::function<std::vector<Quorvale::LocalNotifications::LocalNotification>()>;

    FennmoorLocalNotificationManager() = default;
    FennmoorLocalNotificationManager(const FennmoorLocalNotificationManager& other) : ComponentT(other) {}

    // What to schedule at a pause: the game's features say (none by default).
    void SetNotificationSource(NotificationSource source) { notificationSource = std::move(source); }

protected:
    void OnPause(bool paused) override;

private:
    NotificationSource notificationSource;
};

}  // namespace Fennmoor
