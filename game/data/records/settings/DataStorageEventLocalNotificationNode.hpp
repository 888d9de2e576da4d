/*
 * Gives an event's notification rows their own type while taking the key, id, delay and time
 * adjustment from the plain notification record.
 */
#pragma once
#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"

namespace Fennmoor {

// The local-notification rows of an event's application sheet.
class DataStorageEventLocalNotificationNode : public DataStorageLocalNotificationNode {
public:
    static void Describe(sys::TypeBuilder<DataStorageEventLocalNotificationNode>& t) {
        // Like its base, registered without the "Fennmoor." prefix that the other records carry in
        // their names.
        t.Named("DataStorageEventLocalNotificationNode", "Fennmoor")
            .Base<DataStorageLocalNotificationNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventLocalNotificationNode>);
    }
};

}  // namespace Fennmoor
