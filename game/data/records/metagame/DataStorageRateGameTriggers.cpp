/*
 * Registers the conditions for the rate prompt and names their variable types. The condition
 * columns match those of DataStorageMissionsTriggers, but the two classes share no trigger base,
 * so a column added to one does not appear in the other.
 */
#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"

#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"

namespace Fennmoor {

// The lower-casing lives with the mission triggers, which is why their header is included; both
// records therefore spell a variable the same way.
std::string DataStorageRateGameTriggers::GetLeftTypeString() const { return Records::VariableTypeString(leftType); }
std::string DataStorageRateGameTriggers::GetRightTypeString() const { return Records::VariableTypeString(rightType); }

// Unlike a mission condition, a row here has an id of its own to serve as label.
std::string DataStorageRateGameTriggers::GetDisplayName(int, const DataStorageNodeList&) const { return triggerId; }

void DataStorageRateGameTriggers::Describe(sys::TypeBuilder<DataStorageRateGameTriggers>& t) {
    t.Named("Fennmoor.DataStorageRateGameTriggers", "Fennmoor")
        .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageRateGameTriggers>);
    t.Field("triggerId", &DataStorageRateGameTriggers::triggerId);
    // The one column besides the id that mission conditions lack.
    t.Field("askMoreThanOnce", &DataStorageRateGameTriggers::askMoreThanOnce);
    t.Field("counter", &DataStorageRateGameTriggers::counter);
    t.Field("leftType", &DataStorageRateGameTriggers::leftType);
    t.Field("leftVariant", &DataStorageRateGameTriggers::leftVariant);
    t.Field("condition", &DataStorageRateGameTriggers::condition);
    t.Field("rightType", &DataStorageRateGameTriggers::rightType);
    t.Field("constantValue", &DataStorageRateGameTriggers::constantValue);
    t.Field("displayValue", &DataStorageRateGameTriggers::displayValue);
}

}  // namespace Fennmoor
