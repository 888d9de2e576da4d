/*
 * Turns one snapshot of facts into an ordered list of reminders, reading no clock or other state,
 * so equal facts give equal plans. Delays are seconds from the snapshot's time; a delay of 0
 * leaves the sheet row's own delay in force.
 */
#include "game/shell/LocalNotificationSchedule.hpp"

#include <algorithm>

namespace Fennmoor {

std::vector<PlannedReminder> PlanReminders(const ReminderFacts& facts) {
    std::vector<PlannedReminder> plan;
    const std::int64_t now = facts.now;
    auto add = [&plan](std::string key, std::int64_t delay, std::string replacement = {}) {
        plan.push_back({std::move(key), delay, std::move(replacement)});
    };

    for (const auto& chest : facts.openingChests) {
        // A chest already due is skipped, since a delay of 0 would fall back to the row's own.
        if (chest.time - now > 0) add("chestunlocked" + chest.name, chest.time - now);
    }
    add("returntogame", 0);
    // Falls 1800 s before the offer ends: with 2000 s left the delay is 200, with 1800 or less
    // there is no reminder.
    if (facts.offerEnd && *facts.offerEnd - now - 1800 > 0) add("introductoryofferexpiring", *facts.offerEnd - now - 1800);

    std::vector<ReminderFacts::Timed> productions;
    for (const auto& slot : facts.productions) {
        if (slot.time >= now) productions.push_back(slot);
    }
    std::stable_sort(productions.begin(), productions.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    // A single production gets only this reminder; the last one needs at least two.
    if (!productions.empty()) add("first_production_finished", productions.front().time - now, productions.front().name);
    if (productions.size() >= 2) add("last_production_finished", productions.back().time - now, productions.back().name);

    if (facts.ownChestCount == facts.maximumChestCount && facts.openingChests.empty()) add("chestslotsfull", 0);
    if (facts.ownChestReady) add("forgottoopenunlockedchest", 0);

    const auto& event = facts.event;
    if (event.calendar && now < event.end) {
        const std::int64_t day = event.adjustedDay;
        if (now < event.start) {
            add("notification_start", event.start - now);
            // With the start one and a half days away, this warning comes in half a day and the
            // two-day one is left out.
            if (now + day < event.start) add("notification_1daywarning", event.start - now - day);
            if (now + 2 * day < event.start) add("notification_2daywarning", event.start - now - 2 * day);
        }
        // A zero day (bad globals) has no daily reminders rather than a division by zero.
        const std::int64_t days = day > 0 ? (event.end - event.start) / day : 0;
        // Whole days only, counted from the start: a 7-day event gives "notification_day2" to
        // "notification_day5", then the penultimate one for d = 6. Days already past are skipped.
        for (std::int64_t d = 2; d < days; ++d) {
            const std::int64_t delay = event.start + d * day - now;
            if (delay <= 0) continue;
            add(d == days - 1 ? std::string("notification_penultimateday") : "notification_day" + std::to_string(d), delay);
        }
    }
    if (event.active) {
        if (event.cooldownEnd && *event.cooldownEnd - now > 0) {
            add("notification_readytoplay" + std::to_string(event.readyRow), *event.cooldownEnd - now);
        }
        if (now < event.end - 86400) add("notification_endwarning", event.endWarningDelay);
    }
    return plan;
}

}  // namespace Fennmoor
