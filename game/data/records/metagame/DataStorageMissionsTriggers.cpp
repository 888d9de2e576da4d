/*
 * Registers the condition rows of missions and turns their variable types into lower-case names.
 * Both type getters go through Records::VariableTypeString, which the rate prompt's triggers also
 * use, so a change to it affects both records.
 */
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"

namespace Fennmoor {

std::string Records::VariableTypeString(EvaluatingVariable variable) {
    std::string text = sys::EnumToString(variable);
    // Only ASCII capitals change, whatever the locale: for 'C', 'C' - 'A' is 2 and 2 + 'a' is 'c'.
    // Digits pass through, so a value given as a number keeps its text.
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

std::string DataStorageMissionsTriggers::GetLeftTypeString() const { return Records::VariableTypeString(leftType); }
std::string DataStorageMissionsTriggers::GetRightTypeString() const { return Records::VariableTypeString(rightType); }

// The label is the mission's id, so several conditions of one mission share it.
std::string DataStorageMissionsTriggers::GetDisplayName(int, const DataStorageNodeList&) const { return missionId; }

void DataStorageMissionsTriggers::Describe(sys::TypeBuilder<DataStorageMissionsTriggers>& t) {
    t.Named("Fennmoor.DataStorageMissionsTriggers", "Fennmoor")
        .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageMissionsTriggers>);
    t.Field("missionId", &DataStorageMissionsTriggers::missionId);
    t.Field("counter", &DataStorageMissionsTriggers::counter);
    t.Field("leftType", &DataStorageMissionsTriggers::leftType);
    // Only the left side has a qualifier; the right side has a type and the constant.
    t.Field("leftVariant", &DataStorageMissionsTriggers::leftVariant);
    t.Field("condition", &DataStorageMissionsTriggers::condition);
    t.Field("rightType", &DataStorageMissionsTriggers::rightType);
    t.Field("constantValue", &DataStorageMissionsTriggers::constantValue);
    t.Field("displayValue", &DataStorageMissionsTriggers::displayValue);
}

}  // namespace Fennmoor
