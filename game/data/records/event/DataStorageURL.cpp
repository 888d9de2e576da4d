/*
 * Registers the link row's three text members for reflection and shows a row under its
 * analyticsId, so rows sharing that id have the same display name.
 */
#include "game/data/records/event/DataStorageURL.hpp"

namespace Fennmoor {

std::string DataStorageURL::GetDisplayName(int, const DataStorageNodeList&) const { return analyticsId; }

void DataStorageURL::Describe(sys::TypeBuilder<DataStorageURL>& t) {
    t.Named("Fennmoor.DataStorageURL", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageURL>);
    t.Field("url", &DataStorageURL::url);
    t.Field("websiteId", &DataStorageURL::websiteId);
    t.Field("analyticsId", &DataStorageURL::analyticsId);
}

}  // namespace Fennmoor
