/*
 * Registers a link together with the kind of social service it belongs to.
 */
#include "game/data/records/event/DataStorageSocialURL.hpp"

namespace Fennmoor {

// The kind serves as the label, not the url, so two rows of one kind read the same.
std::string DataStorageSocialURL::GetDisplayName(int, const DataStorageNodeList&) const { return typeOfSocial; }

void DataStorageSocialURL::Describe(sys::TypeBuilder<DataStorageSocialURL>& t) {
    t.Named("Fennmoor.DataStorageSocialURL", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageSocialURL>);
    t.Field("url", &DataStorageSocialURL::url);
    t.Field("typeOfSocial", &DataStorageSocialURL::typeOfSocial);
}

}  // namespace Fennmoor
