#include "game/shell/FennmoorLocalNotificationManager.hpp"

namespace Fennmoor {

void FennmoorLocalNotificationManager::OnPause(bool paused) {
    LocalNotificationManager::OnPause(paused);
    if (!paused) {
        CancelAllNotifications();
        return;
    }
    if (!notificationSource) return;
    for (const auto& notification : notificationSource()) ScheduleNotification(notification);
}

}  // namespace Fennmoor
