#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageVehicle : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    std::string id;
    int value = 0;  // score (coins) for passing the junction
    std::string explosionId;
    float armour = 0.0f;  // damage taken before it explodes
    int mass = 0;

    std::string LocalisationId() const { return Records::FormatLocalisationKey("vehicles_" + id); }
    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageVehicle>& t);
};

}  // namespace Fennmoor
