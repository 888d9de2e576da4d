/*
 * Maps a notification's time through the caller's adjustment, or returns it unchanged when there
 * is none.
 */
#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"

namespace Fennmoor {

int DataStorageLocalNotificationNode::GetAdjustedTime(const std::string&, const AdjustmentFunction& adjustment,
                                                      int eventStartTime, int eventEndTime, int time) const {
    // Calling an empty std::function would throw.
    if (!adjustment) return time;
    return adjustment(eventStartTime, eventEndTime, time);
}

}  // namespace Fennmoor
