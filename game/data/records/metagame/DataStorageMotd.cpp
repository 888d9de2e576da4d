/*
 * Builds a message's id and maps its start and end times from an event's nominal window to the
 * live one. The start and end getters both pass their stored time to GetAdjustedTime, which
 * decides whether the caller's function applies. The stored times never change, so each call
 * starts again from the nominal values.
 */
#include "game/data/records/metagame/DataStorageMotd.hpp"

namespace Fennmoor {

// With eventId "race" and messageId "m1" this gives "race_m1"; without an event it gives "m1".
std::string DataStorageMotd::Id() const { return eventId.empty() ? messageId : eventId + "_" + messageId; }

int DataStorageMotd::GetAdjustedTime(const std::string& currentEventId, const AdjustTimeFunction& function,
                                     int eventStartTime, int eventEndTime, int time) const {
    // The function is tested first because calling an empty std::function throws. The ids are
    // compared as plain strings, case included.
    if (function && eventId == currentEventId) return function(eventStartTime, eventEndTime, time);
    return time;
}

int DataStorageMotd::GetAdjustedStartTime(const std::string& currentEventId, const AdjustTimeFunction& function,
                                          int eventStartTime, int eventEndTime) const {
    return GetAdjustedTime(currentEventId, function, eventStartTime, eventEndTime, startTime);
}

// Goes through the same rule as the start time, so with the same arguments both ends are adjusted
// or neither is.
int DataStorageMotd::GetAdjustedEndTime(const std::string& currentEventId, const AdjustTimeFunction& function,
                                        int eventStartTime, int eventEndTime) const {
    return GetAdjustedTime(currentEventId, function, eventStartTime, eventEndTime, endTime);
}

// Uses the combined id, so messages of different events with the same messageId get different
// labels.
std::string DataStorageMotd::GetDisplayName(int, const DataStorageNodeList&) const { return Id(); }

void DataStorageMotd::Describe(sys::TypeBuilder<DataStorageMotd>& t) {
    t.Named("Fennmoor.DataStorageMotd", "Fennmoor")
        .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageMotd>);
    t.Field("messageId", &DataStorageMotd::messageId);
    t.Field("type", &DataStorageMotd::type).EnumAsString("", true);
    t.Field("manual", &DataStorageMotd::manual);
    t.Field("eventId", &DataStorageMotd::eventId);
    t.Field("startTime", &DataStorageMotd::startTime);
    t.Field("endTime", &DataStorageMotd::endTime);
    t.Field("image1Enabled", &DataStorageMotd::image1Enabled);
    t.Field("image1Colour", &DataStorageMotd::image1Colour);
    t.Field("image2Enabled", &DataStorageMotd::image2Enabled);
    t.Field("image2Colour", &DataStorageMotd::image2Colour);
    t.Field("image3Enabled", &DataStorageMotd::image3Enabled);
    t.Field("image3Colour", &DataStorageMotd::image3Colour);
}

}  // namespace Fennmoor
