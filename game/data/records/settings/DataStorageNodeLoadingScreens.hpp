/*
 * Holds the timing of loading-screen tips as an application data record. Describe registers the
 * type, its row factory and its single field, and the display name is taken from the storage
 * identifier.
 */
#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageNodeLoadingScreens : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    float tipShowTime = 0.0f;  // seconds each loading-screen tip stays

    std::string StorageIdentifier() const override { return "Loading Screens"; }
    // Ignores the row index and node list, so each row gets the same label, and changing
    // StorageIdentifier changes the label too.
    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return StorageIdentifier(); }

    static void Describe(sys::TypeBuilder<DataStorageNodeLoadingScreens>& t) {
        t.Named("Fennmoor.DataStorageNodeLoadingScreens", "Fennmoor")
            .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageNodeLoadingScreens>);
        t.Field("tipShowTime", &DataStorageNodeLoadingScreens::tipShowTime);
    }
};

}  // namespace Fennmoor
