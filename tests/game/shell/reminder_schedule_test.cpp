// The reminders planned at a pause, from plain facts: chests, the offer, productions, chest slots
// and the live event's calendar.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shell/LocalNotificationSchedule.hpp"

namespace Fennmoor::ReminderTests {
namespace {

constexpr std::int64_t T = 1'700'000'000;
// One day in seconds, the unit of all times and delays here.
constexpr std::int64_t D = 86400;

// Keeps the order of the plan, so comparing the result checks the sequence of the reminders as
// well as their presence. The come-back reminder is left out unless skipFixed is false.
std::vector<std::string> Keys(const std::vector<PlannedReminder>& plan, bool skipFixed = true) {
    std::vector<std::string> keys;
    for (const auto& r : plan) {
        if (skipFixed && r.key == "returntogame") continue;
        keys.push_back(r.key);
    }
    return keys;
}

// The result points into the plan that was passed in, so that plan must be kept in a variable
// while it is used. Null means that no reminder has the key.
const PlannedReminder* Find(const std::vector<PlannedReminder>& plan, const std::string& key) {
    for (const auto& r : plan) {
        if (r.key == key) return &r;
    }
    return nullptr;
}

// An event of seven days of equal length, starting at T. The four chest slots, with no chests set,
// keep the full-slots reminder out of the plan.
ReminderFacts SevenDayEvent(std::int64_t now) {
    ReminderFacts facts;
    facts.now = now;
    facts.maximumChestCount = 4;
    facts.event.calendar = true;
    facts.event.start = T;
    facts.event.end = T + 7 * D;
    facts.event.adjustedDay = D;
    return facts;
}

TEST(ReminderSchedule, TheEventCalendarDependsOnWhereThePauseFalls) {
    struct Case {
        const char* what;
        std::int64_t now;
        std::vector<std::string> keys;
    };
    // A reminder is planned only while its moment lies ahead. Three days before the start the
    // two-day warning is still a day away; two days before, its moment is the pause itself and it
    // is missing. At 600 seconds into day index 3, the reminders for days 2 and 3 are past and day
    // 4 is the next.
    const std::vector<Case> cases = {
        {"two adjusted days before the start", T - 2 * D,
         {"notification_start", "notification_1daywarning", "notification_day2", "notification_day3", "notification_day4",
          "notification_day5", "notification_penultimateday"}},
        {"three days before", T - 3 * D,
         {"notification_start", "notification_1daywarning", "notification_2daywarning", "notification_day2",
          "notification_day3", "notification_day4", "notification_day5", "notification_penultimateday"}},
        {"during day index 3", T + 3 * D + 600, {"notification_day4", "notification_day5", "notification_penultimateday"}},
        {"in the last day", T + 6 * D + 1, {}},
        {"after the end", T + 7 * D, {}},
    };
    for (const auto& c : cases) {
        const auto plan = PlanReminders(SevenDayEvent(c.now));
        EXPECT_EQ(Keys(plan), c.keys) << c.what;
    }
    const auto before = PlanReminders(SevenDayEvent(T - 2 * D));
    // Delays count from the pause at T - 2 * D. The start at T is 2 days off, the warning at T - D
    // is 1 day off, and the penultimate-day reminder at T + 6 * D is 8 days off.
    EXPECT_EQ(Find(before, "notification_start")->delay, 2 * D);
    EXPECT_EQ(Find(before, "notification_1daywarning")->delay, D);
    EXPECT_EQ(Find(before, "notification_penultimateday")->delay, 8 * D);
}

TEST(ReminderSchedule, AZeroAdjustedDayGivesNoDailyReminders) {
    // Ten seconds into the event, where days of normal length would still leave reminders ahead;
    // the empty plan is therefore due to the zero length.
    auto facts = SevenDayEvent(T + 10);
    facts.event.adjustedDay = 0;
    EXPECT_EQ(Keys(PlanReminders(facts)), std::vector<std::string>{});
}

TEST(ReminderSchedule, TheOfferWarnsHalfAnHourBeforeItsEnd) {
    struct Case {
        std::int64_t pausedAfter;
        std::vector<std::string> keys;
        std::int64_t delay;
    };
    // The offer ends at T + 3600, so its warning is due at T + 1800. A pause at T + 1000 leaves
    // 1800 - 1000 = 800 seconds, while at T + 2000 the moment has passed and nothing is planned.
    for (const auto& c : std::vector<Case>{{1000, {"introductoryofferexpiring"}, 800}, {2000, {}, 0}}) {
        ReminderFacts facts;
        facts.now = T + c.pausedAfter;
        facts.maximumChestCount = 4;
        facts.offerEnd = T + 3600;
        const auto plan = PlanReminders(facts);
        EXPECT_EQ(Keys(plan), c.keys) << c.pausedAfter;
        if (!c.keys.empty()) {
            // Keys leaves the come-back reminder out but the plan itself still has it, so the
            // offer's entry is at index 1.
            EXPECT_EQ(plan[1].delay, c.delay);
        }
    }
}

TEST(ReminderSchedule, ProductionsAndChests) {
    struct Case {
        const char* what;
        std::function<void(ReminderFacts&)> set;
        std::vector<PlannedReminder> plan;  // without the come-back reminder
    };
    // For productions, an end at T counts with delay 0 and one at T - 1 is dropped. The
    // last-production reminder needs more than one left: of ends at 900, 100 and 500, the first is
    // a and the last is c, while b gets none. The silver chest that ended 5 seconds ago is dropped
    // in the same way.
    const std::vector<Case> cases = {
        {"one production: only the first reminder",
         [](ReminderFacts& f) { f.productions = {{"flour", T + 300}}; },
         {{"first_production_finished", 300, "flour"}}},
        {"a production ending now keeps a zero delay (the row's own)",
         [](ReminderFacts& f) { f.productions = {{"flour", T}, {"bread", T - 1}}; },
         {{"first_production_finished", 0, "flour"}}},
        {"first and last by end time",
         [](ReminderFacts& f) { f.productions = {{"c", T + 900}, {"a", T + 100}, {"b", T + 500}}; },
         {{"first_production_finished", 100, "a"}, {"last_production_finished", 900, "c"}}},
        {"two opening chests of one type share a row",
         [](ReminderFacts& f) { f.openingChests = {{"gold", T + 60}, {"gold", T + 120}, {"silver", T - 5}}; },
         {{"chestunlockedgold", 60, ""}, {"chestunlockedgold", 120, ""}}},
        {"full slots, none opening", [](ReminderFacts& f) { f.ownChestCount = 4; }, {{"chestslotsfull", 0, ""}}},
        {"full slots, one opening",
         [](ReminderFacts& f) {
             // The four slots are as full as in the case before, but one opening chest is enough
             // to drop the full-slots reminder and leave only its own unlock.
             f.ownChestCount = 4;
             f.openingChests = {{"bronze", T + 10}};
         },
         {{"chestunlockedbronze", 10, ""}}},
        {"a ready chest", [](ReminderFacts& f) { f.ownChestReady = true; }, {{"forgottoopenunlockedchest", 0, ""}}},
        {"active event: ready to play and the end warning",
         [](ReminderFacts& f) {
             // The values are given by position, so they depend on the order of the event's
             // fields. T + 40 becomes the delay of 40, the 2 ends the key of the ready-to-play
             // reminder, and the end warning falls at T + 2 * D, one day before the end.
             f.event = {T - D, T + 3 * D, D, false, true, T + 40, 2, 2 * D};
         },
         {{"notification_readytoplay2", 40, ""}, {"notification_endwarning", 2 * D, ""}}},
        {"active event in its last day: no end warning, no cooldown",
         [](ReminderFacts& f) { f.event = {T - D, T + 100, D, false, true, T - 1, 1, 0}; },
         {}},
    };
    for (const auto& c : cases) {
        ReminderFacts facts;
        facts.now = T;
        facts.maximumChestCount = 4;
        // Applied after the common facts, so a case can replace any of them.
        c.set(facts);
        auto plan = PlanReminders(facts);
        // The come-back reminder is in the plan whatever the facts are, so it is removed here and
        // not repeated in every case.
        std::erase_if(plan, [](const PlannedReminder& r) { return r.key == "returntogame"; });
        // Compares whole reminders in order: the key, the delay and the production's name where
        // there is one.
        EXPECT_EQ(plan, c.plan) << c.what;
    }
}

}  // namespace
}  // namespace Fennmoor::ReminderTests
