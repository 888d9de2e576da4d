#pragma once
#include <string>

#include "engine/lang/json.hpp"
#include "framework/collections/types/TypeHelper.hpp"
#include "game/data/records/AccessToken.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// The advert network's application id and access token per platform. The tokens are secrets:
// they are read from the sheet but never appear in any text form of the record.
class DataStorageAdvertPlatform : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    std::string appIdiOS;
    AccessToken securityTokeniOS;
    std::string appIdAndroid;
    AccessToken securityTokenAndroid;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return "Advert Platform"; }
    std::string ToString() const override { return Quorvale::TypeHelper::GetDebugString(*this); }

    static void Describe(sys::TypeBuilder<DataStorageAdvertPlatform>& t) {
        using A = DataStorageAdvertPlatform;
        t.Named("Fennmoor.DataStorageAdvertPlatform", "Fennmoor")
            .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageAdvertPlatform>);
        t.Field("appIdiOS", &A::appIdiOS);
        t.Field("securityTokeniOS", &A::securityTokeniOS);
        t.Field("appIdAndroid", &A::appIdAndroid);
        t.Field("securityTokenAndroid", &A::securityTokenAndroid);
    }
};

}  // namespace Fennmoor
