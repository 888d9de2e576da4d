#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One condition of a mission. The evaluating manager computes the variables and compares them;
// the row only holds the condition.
class DataStorageMissionsTriggers : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    std::string missionId;
    bool counter = false;  // the left value is a player counter kept by the backend
    EvaluatingVariable leftType = EvaluatingVariable::Constant;
    std::string leftVariant;  // qualifier of the left variable, such as a building id
    std::string condition;    // "=", "!=", ">", ">=", "<", "<="
    EvaluatingVariable rightType = EvaluatingVariable::Constant;
    int constantValue = 0;
    int displayValue = 0;  // the target shown to the player

    // The variable's name in lower case ("chestcount").
    std::string GetLeftTypeString() const;
    std::string GetRightTypeString() const;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageMissionsTriggers>& t);
};

namespace Records {
// The name of a variable in lower case; a value without a name gives its number.
std::string VariableTypeString(EvaluatingVariable variable);
}  // namespace Records

}  // namespace Fennmoor
