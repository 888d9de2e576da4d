/*
 * Keeps the device's reminders in step with the app being left and resumed: a pause gathers facts
 * about the session, turns them into a plan through PlanReminders and schedules one notification
 * per planned reminder, and a resume cancels them all. Neither happens before Activate has run.
 * While the game is played, an instantly opened chest or a repaired event junction withdraws the
 * reminders it makes pointless. Texts and delays come from data rows looked up by key, and
 * failures are logged so that a reminder problem does not reach the pause or listener code.
 */
#include "game/shell/FennmoorLocalNotificationManager.hpp"

#include <cctype>
#include <chrono>
#include <exception>
#include <regex>

#include "engine/lang/enum.hpp"
#include "engine/lang/random.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/common/Profile.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/shell/CommonInitialiser.hpp"

namespace Fennmoor {
namespace {

// The cast to unsigned char is required: std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// cannot loop forever. The pattern must not be empty; the one caller passes at least "{}".
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

void FennmoorLocalNotificationManager::OnInitialise() {
    LocalNotificationManager::OnInitialise();
    using Common = GameSessionManager::GameSessionCommon;
    Listen<Common::OpenChestAction>(this, [this](const Common::OpenChestAction& action) {
        // The listener finds the chest by its position in the profile's list, so it has to run
        // before the command can change that list.
        if (action.mode == Common::OpenChestAction::Mode::Before && action.Command) {
            ChestOpenedListener(action.Command->instant, action.Command->index);
        }
    });
    Listen<Common::RepairEventJunctionAction>(this, [this](const Common::RepairEventJunctionAction&) { RepairEventJunctionListener(); });
}

// Exceptions end here in the log, so a listener that cancels several rows carries on after one
// fails.
void FennmoorLocalNotificationManager::CancelRow(const std::string& key) {
    try {
        auto* data = Data();
        if (!data) throw sys::InvalidOperationException("Local notifications need the data manager");
        CancelNotifcationFully(data->LocalNotificationData()[key]->notificationId);
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, "The reminder " + key + " cannot be cancelled: " + e.what());
    }
}

// Builds the row key from the chest's type in lower case: a type named Gold would give
// "chestunlockedgold". An opening that is not instant keeps its reminder.
void FennmoorLocalNotificationManager::ChestOpenedListener(bool instant, int index) {
    if (!instant) return;
    try {
        auto* common = dynamic_cast<Fennmoor::CommonInitialiser*>(Initialiser());
        auto* data = Data();
        if (!common || !data || !common->CommandSession()) return;
        const auto& profile = common->CommandSession()->PlayerProfile();
        // The command's index is not taken on trust: a negative one is rejected before the cast to
        // size_t below would turn it into a huge position.
        if (!profile || !profile->ChestList || index < 0 || index >= static_cast<int>(profile->ChestList->size())) return;
        const auto& chest = (*profile->ChestList)[static_cast<std::size_t>(index)];
        if (chest) CancelRow("chestunlocked" + Lower(sys::EnumToString(data->GetChestType(*chest))));
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("A chest's reminder cannot be cancelled: ") + e.what());
    }
}

// The row number drawn in GatherFacts is not kept after the pause, so all three variants are
// cancelled.
void FennmoorLocalNotificationManager::RepairEventJunctionListener() {
    for (const char* key : {"notification_readytoplay1", "notification_readytoplay2", "notification_readytoplay3"}) CancelRow(key);
}

// The first call clears reminders left from before and lets OnPause act; later calls do nothing.
// The flag is set last, so if the cancelling throws, the next call tries again.
void FennmoorLocalNotificationManager::Activate() {
    if (activated) return;
    CancelAllNotifications();
    activated = true;
}

void FennmoorLocalNotificationManager::OnPause(bool paused) {
    LocalNotificationManager::OnPause(paused);
    if (!activated) return;
    // Resuming wipes the whole schedule, so each pause plans from fresh facts and no duplicates
    // build up.
    if (!paused) {
        CancelAllNotifications();
        return;
    }
    IsLeavingGame();
}

// Acquired on first use and then cached. Without an initialiser the result is null and the next
// call tries again, so callers must check it.
Fennmoor::DataManager* FennmoorLocalNotificationManager::Data() {
    if (!dataManager) {
        if (Quorvale::Initialiser* owner = Initialiser()) dataManager = owner->AcquireManager<Fennmoor::DataManager>();
    }
    return dataManager;
}

// A missing text yields the formatted key instead of an empty string; ScheduleNotification looks
// for the "loc_" prefix to recognise that case.
std::string FennmoorLocalNotificationManager::Localised(const std::string& key) {
    const std::string formatted = Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(key);
    auto* data = Data();
    const auto text = data ? data->ConvertLocalisationText(formatted) : std::nullopt;
    return text.value_or(formatted);
}

std::string FennmoorLocalNotificationManager::NameSubstitutions(const std::string& text, const std::string& replacement) {
    if (text.empty()) return text;
    std::string result = text;
    try {
        static const std::regex placeholder(R"(\{(.*?)\})");
        // Matches are taken from the untouched input while the copy is edited, which keeps the
        // iterator valid. The lazy pattern reads "{a} and {b}" as two names, not one. A repeated
        // placeholder is fully replaced on its first match, and an unknown name becomes empty
        // text.
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            std::string value;
            if (name == "event_name") {
                auto* common = dynamic_cast<Fennmoor::CommonInitialiser*>(Initialiser());
                std::optional<std::string> eventId;
                if (common && common->GameSession()) eventId = common->GameSession()->EventId();
                value = Localised("eventlocalisation_" + eventId.value_or("") + "_event_title");
            } else if (name == "resource_name") {
                value = Localised("buildingresources_" + replacement);
            }
            ReplaceAll(result, "{" + name + "}", value);
        }
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("Placeholder substitution stopped: ") + e.what());
    }
    return result;
}

void FennmoorLocalNotificationManager::ScheduleNotification(const std::string& key, std::int64_t delayOverride,
                                                            const std::string& replacement) {
    auto* data = Data();
    if (!data) throw sys::InvalidOperationException("Local notifications need the data manager");
    const auto& row = data->LocalNotificationData()[key];  // a missing key is the caller's data error
    // Zero or a negative override means the row's own delay, in seconds: with a row delay of 3600,
    // an override of 0 gives 3600 and one of 90 gives 90.
    const std::int64_t delay = delayOverride > 0 ? delayOverride : row->delay;
    const std::string title = Localised("notifications_notificationtitle");
    const std::string message = NameSubstitutions(Localised("notifications_localnotification" + row->key), replacement);
    // An untranslated title or message would show a raw key to the player, so nothing is scheduled
    // then.
    if (!title.starts_with("loc_") && !message.starts_with("loc_")) {
        ScheduleNotification(Quorvale::LocalNotifications::LocalNotification(std::chrono::seconds(delay), row->notificationId,
                                                                             title, message));
    }
    if (HasFullyInitialised()) Trigger(NotificationRegisteredForNotifications());
}

// Sends the same notification as scheduling does, so its listeners hear of both kinds of change,
// but only once initialisation is complete.
void FennmoorLocalNotificationManager::CancelNotifcationFully(int notificationId) {
    CancelNotification(notificationId);
    if (HasFullyInitialised()) Trigger(NotificationRegisteredForNotifications());
}

void FennmoorLocalNotificationManager::CheckForNotificationRequest(const std::function<void()>& completion) {
    // Answers before returning. The check matters because calling an empty std::function throws.
    if (completion) completion();
}

void FennmoorLocalNotificationManager::IsLeavingGame() {
    ReminderFacts facts;
    try {
        // A factsSource, when set, replaces the session entirely. If either source throws, this
        // pause schedules nothing.
        facts = factsSource ? factsSource() : GatherFacts();
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("No reminders: the pause's facts failed: ") + e.what());
        return;
    }
    // One bad row costs only its own reminder, not the rest of the pause's schedule.
    for (const auto& reminder : PlanReminders(facts)) {
        try {
            ScheduleNotification(reminder.key, reminder.delay, reminder.replacement);
        } catch (const std::exception& e) {
            Quorvale::DebugLogging::LogError(LogCategory, "The reminder " + reminder.key + " is left out: " + e.what());
        }
    }
}

// The one place the schedule reads the session and the data.
ReminderFacts FennmoorLocalNotificationManager::GatherFacts() {
    ReminderFacts facts;
    auto* common = dynamic_cast<Fennmoor::CommonInitialiser*>(Initialiser());
    auto* data = Data();
    if (!common || !data || !common->GameSession() || !common->CommandSession()) {
        throw sys::InvalidOperationException("The session is not there");
    }
    auto& accessor = *common->GameSession();
    auto& session = *common->CommandSession();
    const std::int64_t now = accessor.CurrentTime();
    facts.now = now;
    // Two profiles are read: the one in use supplies opening chests, offer, productions and event
    // times, while the original one supplies chest count, readiness and the junction's cooldown.
    const auto inUse = session.PlayerProfile();
    const auto own = session.OriginalPlayerProfile();
    if (!inUse || !own) throw sys::InvalidOperationException("The session has no profile");

    if (inUse->ChestList) {
        for (const auto& chest : *inUse->ChestList) {
            if (!chest || !chest->IsOpening()) continue;
            try {
                facts.openingChests.push_back({Lower(sys::EnumToString(data->GetChestType(*chest))), chest->openTime});
            } catch (const std::exception& e) {
                Quorvale::DebugLogging::LogError(LogCategory, std::string("A chest's reminder is left out: ") + e.what());
                facts.openingChests.push_back({"", 0});  // still opening: the slots are not idle
            }
        }
    }
    if (const auto offer = inUse->CurrentOffer()) {
        std::shared_ptr<DataStorageOffer> row;
        // Widened to 64 bits before adding, so the sum cannot overflow an int. An offer without a
        // data row leaves offerEnd at its default.
        if (data->OfferMap().TryGetValue(offer->offerId, row) && row) facts.offerEnd = std::int64_t{offer->offerDate} + row->duration;
    }
    if (inUse->BuildingList) {
        for (const auto& building : *inUse->BuildingList) {
            if (!building) continue;
            for (const auto& slot : *building->Productions()) {
                if (slot) facts.productions.push_back({slot->id, slot->endTime});
            }
        }
    }
    facts.ownChestCount = own->ChestList ? static_cast<int>(own->ChestList->size()) : 0;
    // With no globals the maximum is -1, which the count above, never below 0, cannot equal.
    facts.maximumChestCount = data->Globals() ? data->Globals()->maximumChestCount : -1;
    if (own->ChestList) {
        for (const auto& chest : *own->ChestList) facts.ownChestReady = facts.ownChestReady || (chest && chest->GetIsReady(static_cast<int>(now)));
    }
    if (const auto& live = inUse->EventData) {
        auto& event = facts.event;
        event.start = live->startTime;
        event.end = live->endTime;
        const auto& globals = data->EventGlobals();
        event.calendar = session.EventId().has_value() && data->EventMetaDataLoaded() && globals;
        if (globals) {
            event.adjustedDay = globals->GetAdjustedDay(live->startTime, live->endTime);
            // Seconds until one day before the event's end: with 100000 left it passes 13600, with
            // 50000 left -36400, so the value turns negative during the last day.
            event.endWarningDelay = globals->GetAdjustedTime(live->startTime, live->endTime,
                                                             static_cast<int>((event.end - 86400) - now));
        }
        event.active = accessor.EventActive();
        if (own->EventsJunction) event.cooldownEnd = own->EventsJunction->cooldownEndTime;
        // Drawn afresh on each call, so the variant can differ from one pause to the next.
        event.readyRow = sys::Random::Range(1, 4);
    }
    return facts;
}

}  // namespace Fennmoor
