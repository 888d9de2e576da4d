#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// A condition under which the rate prompt is shown.
class DataStorageRateGameTriggers : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    std::string triggerId;
    bool askMoreThanOnce = false;  // may prompt again after it has prompted once
    bool counter = false;
    EvaluatingVariable leftType = EvaluatingVariable::Constant;
    std::string leftVariant;
    std::string condition;
    EvaluatingVariable rightType = EvaluatingVariable::Constant;
    int constantValue = 0;
    int displayValue = 0;

    std::string GetLeftTypeString() const;
    std::string GetRightTypeString() const;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageRateGameTriggers>& t);
};

}  // namespace Fennmoor
