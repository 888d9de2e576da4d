#pragma once
#include <functional>
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One local notification: the id it is scheduled under and its delay after the pause.
class DataStorageLocalNotificationNode : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    using AdjustmentFunction = std::function<int(int eventStartTime, int eventEndTime, int time)>;

    std::string key;  // such as "returntogame"
    int notificationId = 0;
    int delay = 0;  // seconds from the pause

    // The time mapped by the adjustment; without one the time stays as it is (an absent
    // mapping must not move a time to 1970). The event id is not consulted.
    int GetAdjustedTime(const std::string& currentEventId, const AdjustmentFunction& adjustment, int eventStartTime,
                        int eventEndTime, int time) const;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return key; }

    static void Describe(sys::TypeBuilder<DataStorageLocalNotificationNode>& t) {
        t.Named("DataStorageLocalNotificationNode", "Fennmoor")
            .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageLocalNotificationNode>);
        t.Field("key", &DataStorageLocalNotificationNode::key);
        t.Field("notificationId", &DataStorageLocalNotificationNode::notificationId);
        t.Field("delay", &DataStorageLocalNotificationNode::delay);
    }
};

}  // namespace Fennmoor
