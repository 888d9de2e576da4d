#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// A row that belongs to one experiment variant; a null or empty variant marks a default row.
class DataStorageVariant : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string variant;

    static void Describe(sys::TypeBuilder<DataStorageVariant>& t) {
        t.Named("Fennmoor.DataStorageVariant", "Fennmoor").Base<Quorvale::DataManagement::MetaDataStorageNode>();
        t.Field("variant", &DataStorageVariant::variant);
    }

protected:
    DataStorageVariant() = default;
};

}  // namespace Fennmoor
