/*
 * Decides which messages are due and keeps their seen marks in the player preferences. Rows
 * supplies the messages and Adjustment the optional event time function; SelectDue then filters by
 * event, window and seen mark, and ShownMessages cuts the result down to what the panel displays.
 * Windows are compared with the time the caller passes in, while seen marks use the device's local
 * date, so the two clocks must not be mixed.
 */
#include "game/data/manager/MotdController.hpp"

#include <ctime>

#include "engine/core/time/clock.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"

namespace Fennmoor {
namespace {

using Prefs = Quorvale::Utilities::PlayerPreferences;
// Seconds in a day.
constexpr std::int64_t Day = 86400;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous year and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: April has month index 1 and (153 + 2) / 5 = 31 days before it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. That date itself
    // gives era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rounds down for negative times too: -1 gives day -1, where plain division would give 0 and merge
// two days.
std::int64_t FloorDay(std::int64_t seconds) { return seconds >= 0 ? seconds / Day : -((-seconds + Day - 1) / Day); }

}  // namespace

std::int64_t MotdController::LocalTimestamp() {
    const std::time_t now = static_cast<std::time_t>(engine::Clocks::UnixTimeMilliseconds() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    // The local calendar fields are converted as if they were UTC, so dividing by Day changes at
    // local midnight. tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday)) * Day +
           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

bool MotdController::CheckSeenToday(const DataStorageMotd& message) {
    const std::string key = GetKey(message);
    if (!Prefs::HasKey(key)) return message.manual;
    // Compares calendar days, not elapsed time: a mark made at 23:50 no longer counts at 00:05.
    return FloorDay(Prefs::GetInt(key)) == FloorDay(LocalTimestamp());
}

void MotdController::MarkSeen(const DataStorageMotd& message) {
    if (message.manual) {
        // Without a mark CheckSeenToday reports a manual message as seen, so deleting the key
        // hides it until MarkUnseen is called.
        Prefs::DeleteKey(GetKey(message));
    } else {
        Prefs::SetInt(GetKey(message), static_cast<int>(LocalTimestamp()));
    }
    Prefs::Save();
}

void MotdController::MarkUnseen(const DataStorageMotd& message) {
    // Yesterday's date makes CheckSeenToday return false for both kinds; deleting the key would
    // instead hide a manual message.
    Prefs::SetInt(GetKey(message), static_cast<int>(LocalTimestamp() - Day));
    Prefs::Save();
}

MotdController::MessageList MotdController::SelectDue(const MessageList& rows, std::int64_t currentTime,
                                                      const std::optional<LiveEvent>& event,
                                                      const DataStorageMotd::AdjustTimeFunction& adjust) {
    MessageList due;
    // With no live event this stays empty, so the test below drops every message tied to an event
    // and keeps those without an eventId.
    const std::string currentEvent = event ? event->eventId : std::string();
    for (const auto& message : rows) {
        if (!message) continue;
        if (!message->eventId.empty() && message->eventId != currentEvent) continue;
        std::int64_t start = message->startTime, end = message->endTime;
        // Without a live event or a time function, the row's own start and end times apply.
        if (event && adjust) {
            start = message->GetAdjustedStartTime(currentEvent, adjust, event->startTime, event->endTime);
            end = message->GetAdjustedEndTime(currentEvent, adjust, event->startTime, event->endTime);
        }
        // The start is inclusive and the end exclusive: a window of 100 to 200 holds 100 but not
        // 200.
        if (currentTime < start || currentTime >= end) continue;
        if (CheckSeenToday(*message)) continue;
        due.push_back(message);
    }
    return due;
}

MotdController::MessageList MotdController::ShownMessages(const MessageList& due) {
    using Type = DataStorageMotd::MessageType;
    MessageList shown;
    // The outer loop sets the section order and the break keeps one message per type: due Event A,
    // Announcement B, Announcement C gives B, A.
    for (Type type : {Type::ComingSoon, Type::Maintenance, Type::Announcement, Type::Event}) {
        for (const auto& message : due) {
            if (message && message->type == type) {
                shown.push_back(message);
                break;
            }
        }
    }
    return shown;
}

DataStorageMotd::AdjustTimeFunction MotdController::Adjustment() {
    DataManager* data = Manager();
    // The tests run in this order so that the globals are asked for only once the event data is
    // loaded. A null result tells callers that no adjustment is possible.
    if (!data || !data->EventMetaDataLoaded() || !data->EventGlobals()) return nullptr;
    auto globals = data->EventGlobals();
    return [globals](int start, int end, int time) { return globals->GetAdjustedTime(start, end, time); };
}

MotdController::MessageList MotdController::Rows() {
    MessageList rows;
    // Without a manager the list is empty, so callers simply find no messages. Null rows are
    // passed on, which is why each caller tests for them.
    if (DataManager* data = Manager()) {
        for (const auto& row : data->MotdDataList()) rows.push_back(row);
    }
    return rows;
}

MotdController::MessageList MotdController::GetActiveMessageList(std::int64_t currentTime, const std::optional<LiveEvent>& event) {
    return SelectDue(Rows(), currentTime, event, Adjustment());
}

// On false, message is left as it was.
bool MotdController::TryGetMessage(const std::string& id, Message& message) {
    for (const auto& row : Rows()) {
        if (row && row->Id() == id) {
            message = row;
            return true;
        }
    }
    return false;
}

bool MotdController::TryGetEventMessage(std::int64_t currentTime, const std::string& eventId,
                                        const std::optional<LiveEvent>& event, Message& message) {
    const auto adjust = Adjustment();
    // Unlike SelectDue, there is no fallback to the row's own times: without a live event or a
    // time function nothing is found.
    if (!event || !adjust) return false;
    for (const auto& row : Rows()) {
        if (!row || row->manual || row->eventId != eventId) continue;
        const int start = row->GetAdjustedStartTime(event->eventId, adjust, event->startTime, event->endTime);
        const int end = row->GetAdjustedEndTime(event->eventId, adjust, event->startTime, event->endTime);
        if (currentTime >= start && currentTime < end) {
            message = row;
            return true;
        }
    }
    return false;
}

}  // namespace Fennmoor
