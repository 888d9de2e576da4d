#pragma once
// Which messages of the day are due: in their window (an event's messages on the live event's
// window) and not seen on the device's current local calendar day. The seen marks are stored
// preferences ("motd_seen_" + the message's Id) holding the local date and time of marking, read
// as if it were UTC. The data manager owns one controller per activation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/managers/ManagedObject.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageMotd.hpp"

namespace Fennmoor {

class MotdController : public Quorvale::ManagedObject<DataManager> {
public:
    static inline const char* const KeyPrefix = "motd_seen_";
    using Message = std::shared_ptr<DataStorageMotd>;
    using MessageList = std::vector<Message>;
    // The shown profile's live event.
    struct LiveEvent {
        std::string eventId;
        int startTime = 0;
        int endTime = 0;
    };

    MotdController() = default;

    static std::string GetKey(const DataStorageMotd& message) { return KeyPrefix + message.Id(); }
    // No mark: true for a manual message, false otherwise; a mark: whether it is of today's local date.
    static bool CheckSeenToday(const DataStorageMotd& message);
    // A manual message loses its mark; any other is marked now.
    static void MarkSeen(const DataStorageMotd& message);
    // Marked one day ago: due again (within its window), manual or not.
    static void MarkUnseen(const DataStorageMotd& message);
    // The device's local date and time now, in seconds since 1970 as if it were UTC.
    static std::int64_t LocalTimestamp();

    // The due messages in sheet order, for the session time and the shown profile's live event.
    MessageList GetActiveMessageList(std::int64_t currentTime, const std::optional<LiveEvent>& event);
    bool TryGetMessage(const std::string& id, Message& message);
    // The first non-manual message of the event whose adjusted window holds the time; seen marks
    // are not consulted. Needs the live event and its loaded data (false otherwise).
    bool TryGetEventMessage(std::int64_t currentTime, const std::string& eventId, const std::optional<LiveEvent>& event,
                            Message& message);

    // What the message panel shows of a due list: the first message of each shown type, in the
    // panel's section order (coming soon, maintenance, announcement, event); adverts and
    // information are not shown. Only these are to be marked seen, so the others stay due.
    static MessageList ShownMessages(const MessageList& due);

    // The due list over given rows; adjust is null when the event's data is not loaded.
    static MessageList SelectDue(const MessageList& rows, std::int64_t currentTime, const std::optional<LiveEvent>& event,
                                 const DataStorageMotd::AdjustTimeFunction& adjust);

private:
    DataStorageMotd::AdjustTimeFunction Adjustment();
    MessageList Rows();
};

}  // namespace Fennmoor
