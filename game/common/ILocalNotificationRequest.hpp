#pragma once
// What the town's HUD asks of the local-notification manager (game/shell), which sits above it:
// the last step of the on-arrival popups. The manager implements it and binds itself with
// ManagerBinding<ILocalNotificationRequest>.
#include <functional>

namespace Fennmoor {

class ILocalNotificationRequest {
public:
    virtual ~ILocalNotificationRequest() = default;
    // Runs the completion unless the manager holds it back.
    virtual void CheckForNotificationRequest(const std::function<void()>& completion) = 0;
};

}  // namespace Fennmoor
