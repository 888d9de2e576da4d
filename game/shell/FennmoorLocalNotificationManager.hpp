#pragma once
// The game's local notifications: once activated, each pause schedules the reminders of the
// profile, the data and the live event (LocalNotificationSchedule.hpp), each from its row of the
// "Local Notifications" sheet; each resume cancels them all (the player is back).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/platform/notifications/LocalNotificationManager.hpp"
#include "game/common/ILocalNotificationRequest.hpp"
#include "game/shell/LocalNotificationSchedule.hpp"

namespace Fennmoor {

class DataManager;

class FennmoorLocalNotificationManager
    : public engine::ComponentT<FennmoorLocalNotificationManager, Quorvale::LocalNotifications::LocalNotificationManager>,
      public ILocalNotificationRequest {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"FennmoorLocalNotificationManager"};
    using FactsSource = std::function<ReminderFacts()>;

    FennmoorLocalNotificationManager() = default;
    FennmoorLocalNotificationManager(const FennmoorLocalNotificationManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // Called by the start-session sequence once the session started, the guided onboarding over:
    // cancels what an earlier run left and lets pauses schedule.
    void Activate();
    bool Activated() const noexcept { return activated; }

    // The data manager for the rows and texts (default: the one the scene's initialiser acquired).
    void SetDataManager(Fennmoor::DataManager* manager) { dataManager = manager; }
    // The facts of a pause (default: the common initialiser's session and data, GatherFacts).
    void SetFactsSource(FactsSource source) { factsSource = std::move(source); }

    // Schedules the row's notification: delayOverride above 0 replaces the row's delay; the
    // replacement fills "{resource_name}". A text not found schedules nothing.
    void ScheduleNotification(const std::string& key, std::int64_t delayOverride, const std::string& replacement);
    using LocalNotificationManager::ScheduleNotification;
    void CancelNotifcationFully(int notificationId);
    // The last step of the map's on-arrival popups: always completes.
    void CheckForNotificationRequest(const std::function<void()>& completion) override;
    // "{event_name}" and "{resource_name}" filled; other names become empty.
    std::string NameSubstitutions(const std::string& text, const std::string& replacement);

protected:
    void OnInitialise() override;
    void OnPause(bool paused) override;

private:
    // A chest opened at once loses its reminder; an event-junction repair, the ready-to-play ones.
    void ChestOpenedListener(bool instant, int index);
    void RepairEventJunctionListener();
    void CancelRow(const std::string& key);
    Fennmoor::DataManager* Data();
    std::string Localised(const std::string& key);
    void IsLeavingGame();
    ReminderFacts GatherFacts();

    Fennmoor::DataManager* dataManager = nullptr;
    FactsSource factsSource;
    bool activated = false;
};

}  // namespace Fennmoor
