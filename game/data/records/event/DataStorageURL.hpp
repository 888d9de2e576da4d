#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One web link of the event tower.
class DataStorageURL : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string url;
    std::string websiteId;    // also part of the link's localisation key
    std::string analyticsId;  // reported when the link is opened

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageURL>& t);
};

}  // namespace Fennmoor
