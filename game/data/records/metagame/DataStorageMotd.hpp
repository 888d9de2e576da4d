#pragma once
#include <functional>
#include <string>

#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One message of the day. A message of an event is written in that event's nominal time and
// shown in its live time.
class DataStorageMotd : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    enum class MessageType {
        Maintenance = 1,
        Announcement = 2,
        Event = 4,
        Advert = 8,
        Information = 16,
        ComingSoon = 256,
    };

    // (eventStartTime, eventEndTime, time) -> the time on the live window.
    using AdjustTimeFunction = std::function<int(int, int, int)>;

    std::string messageId;
    MessageType type{};
    bool manual = false;  // shown only on request
    std::string eventId;  // empty for none
    int startTime = 0;    // first second it may show
    int endTime = 0;      // first second it may no longer show
    bool image1Enabled = false;
    sys::Color image1Colour{};
    bool image2Enabled = false;
    sys::Color image2Colour{};
    bool image3Enabled = false;
    sys::Color image3Colour{};

    // messageId, or eventId + "_" + messageId for an event's message.
    std::string Id() const;

    // The adjustment's answer when one is given and the message belongs to currentEventId;
    // otherwise time unchanged.
    int GetAdjustedTime(const std::string& currentEventId, const AdjustTimeFunction& function, int eventStartTime,
                        int eventEndTime, int time) const;
    int GetAdjustedStartTime(const std::string& currentEventId, const AdjustTimeFunction& function, int eventStartTime,
                             int eventEndTime) const;
    int GetAdjustedEndTime(const std::string& currentEventId, const AdjustTimeFunction& function, int eventStartTime,
                           int eventEndTime) const;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageMotd>& t);
};

}  // namespace Fennmoor

SYS_FLAGS_ENUM(Fennmoor::DataStorageMotd::MessageType, "Fennmoor.DataStorageMotd+MessageType", Maintenance,
               Announcement, Event, Advert, Information, ComingSoon)
