/*
 * Builds a readable label for an error dialog row and registers the fields that select it, its
 * message stem and its links.
 */
#include "game/data/records/settings/DataStorageNetworkError.hpp"

#include "engine/lang/text.hpp"

namespace Fennmoor {

std::string DataStorageNetworkError::GetDisplayName(int, const DataStorageNodeList&) const {
    // Type "http" with code 503 gives "http (503)"; a header "X" makes it "http (503) [X]".
    // Without a header the brackets are left out.
    std::string name = type + " (" + sys::ToString(errorCode) + ")";
    if (!errorHeader.empty()) name += " [" + errorHeader + "]";
    return name;
}

void DataStorageNetworkError::Describe(sys::TypeBuilder<DataStorageNetworkError>& t) {
    using E = DataStorageNetworkError;
    t.Named("Fennmoor.DataStorageNetworkError", "Fennmoor")
        .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageNetworkError>);
    t.Field("type", &E::type);
    t.Field("errorCode", &E::errorCode);
    t.Field("errorHeader", &E::errorHeader);
    t.Field("message", &E::message);
    // Three store-specific links and a general one are held side by side; choosing between them is
    // not done here.
    t.Field("appleUrl", &E::appleUrl);
    t.Field("googleUrl", &E::googleUrl);
    t.Field("amazonUrl", &E::amazonUrl);
    t.Field("url", &E::url);
}

}  // namespace Fennmoor
