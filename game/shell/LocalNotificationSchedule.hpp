#pragma once
// The reminders to schedule when the player leaves the game, worked out from plain facts of the
// profile, the data and the live event (FennmoorLocalNotificationManager gathers the facts and
// turns each reminder into a notification from its sheet row).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Fennmoor {

struct ReminderFacts {
    struct Timed {
        std::string name;  // the chest type (lower case) or the production id
        std::int64_t time = 0;
    };
    struct Event {
        std::int64_t start = 0, end = 0;
        std::int64_t adjustedDay = 0;  // the event globals' adjusted day for this event
        bool calendar = false;         // the session has an event id and the event's sheets are loaded
        bool active = false;           // the session's event is active
        std::optional<std::int64_t> cooldownEnd;  // the own event junction's cooldown end
        int readyRow = 1;                         // which ready-to-play row (1-3), drawn by the caller
        std::int64_t endWarningDelay = 0;         // the globals' adjusted time to one day before the end
    };

    std::int64_t now = 0;  // the session's time, seconds since 1970
    std::vector<Timed> openingChests;  // the profile in use's opening chests, by open time
    std::optional<std::int64_t> offerEnd;  // offer date + the offer row's duration
    std::vector<Timed> productions;  // every production slot of the profile in use, by end time
    int ownChestCount = 0, maximumChestCount = 0;
    bool ownChestReady = false;
    Event event;
};

struct PlannedReminder {
    std::string key;              // the "Local Notifications" row
    std::int64_t delay = 0;       // above 0 overrides the row's own delay
    std::string replacement;      // fills "{resource_name}"

    bool operator==(const PlannedReminder&) const = default;
};

// In the order they are scheduled.
std::vector<PlannedReminder> PlanReminders(const ReminderFacts& facts);

}  // namespace Fennmoor
