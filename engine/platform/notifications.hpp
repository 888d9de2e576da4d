#pragma once
// The device's local-notification scheduler. No such scheduler exists on this machine: the bound
// one is RecordingNotificationScheduler, a stand-in that keeps what is scheduled and cancelled.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::notifications {

enum class ScheduleMode { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };

// One notification as the scheduler takes it.
struct ScheduledNotification {
    int id = 0;
    std::chrono::milliseconds delay{0};
    std::string title;
    std::string message;
    bool vibrate = false;
    std::vector<std::int64_t> vibrationPattern;  // milliseconds
    bool sound = true;
    bool lights = true;
    ScheduleMode mode = ScheduleMode::Inexact;
    std::string smallIcon;
};

class ILocalNotificationScheduler {
public:
    virtual ~ILocalNotificationScheduler() = default;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

ILocalNotificationScheduler& Scheduler();
std::shared_ptr<ILocalNotificationScheduler> SetScheduler(std::shared_ptr<ILocalNotificationScheduler> scheduler);

class RecordingNotificationScheduler final : public ILocalNotificationScheduler {
public:
    void Schedule(const ScheduledNotification& notification) override { scheduled.push_back(notification); }
    void Cancel(int id) override { cancelled.push_back(id); }
    void CancelAll() override { ++cancelledAll; }

    std::vector<ScheduledNotification> scheduled;
    std::vector<int> cancelled;
    int cancelledAll = 0;
};

}  // namespace engine::notifications
