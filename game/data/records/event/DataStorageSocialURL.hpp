#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One social-media link of the event tower. The kind is kept as the text of the sheet; the tower
// parses it by name into TypeOfSocialMedia.
class DataStorageSocialURL : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string url;
    std::string typeOfSocial;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageSocialURL>& t);
};

}  // namespace Fennmoor
