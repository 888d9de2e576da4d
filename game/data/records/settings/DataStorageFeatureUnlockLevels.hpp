/*
 * Declares a row that pairs a feature name with a city level. The record only stores the pair;
 * comparing the level with the player's city is left to the code that reads it.
 */
#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// The city level from which a named feature ("Social Decorations", ...) is open.
class DataStorageFeatureUnlockLevels : public Quorvale::Data::SharedDefaultDataStorage {
public:
    std::string featureName;
    // Zero until set, the lowest starting value a row can have without data.
    int unlockLevel = 0;

    // The feature name doubles as the label, so changing its text changes both.
    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return featureName; }

    static void Describe(sys::TypeBuilder<DataStorageFeatureUnlockLevels>& t) {
        t.Named("Fennmoor.DataStorageFeatureUnlockLevels", "Fennmoor")
            .Base<Quorvale::Data::SharedDefaultDataStorage>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageFeatureUnlockLevels>);
        t.Field("featureName", &DataStorageFeatureUnlockLevels::featureName);
        t.Field("unlockLevel", &DataStorageFeatureUnlockLevels::unlockLevel);
    }
};

}  // namespace Fennmoor
