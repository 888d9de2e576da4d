#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"

namespace Fennmoor {

// Without an adjustment there is no live window to map onto, so the answer is 0, not the time.
int DataStorageLocalNotificationNode::GetAdjustedTime(const std::string&, const AdjustmentFunction& adjustment,
                                                      int eventStartTime, int eventEndTime, int time) const {
    if (!adjustment) return 0;
    return adjustment(eventStartTime, eventEndTime, time);
}

}  // namespace Fennmoor
