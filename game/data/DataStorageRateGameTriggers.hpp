#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/RecordSupport.hpp"
#include "game/meta/EvaluatingManager.hpp"

namespace Fennmoor {

// A condition under which the rate prompt is shown.
class DataStorageRateGameTriggers : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    std::string triggerId;
    bool askMoreThanOnce = false;  // may prompt again after it has prompted once
    bool counter = false;
    EvaluatingManager::Variable leftType = EvaluatingManager::Variable::Constant;
    std::string leftVariant;
    std::string condition;
    EvaluatingManager::Variable rightType = EvaluatingManager::Variable::Constant;
    int constantValue = 0;
    int displayValue = 0;

    std::string GetLeftTypeString() const;
    std::string GetRightTypeString() const;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageRateGameTriggers>& t);
};

}  // namespace Fennmoor
