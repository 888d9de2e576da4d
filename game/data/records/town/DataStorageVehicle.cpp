/*
 * Registers vehicle records with their value, armour and mass, and builds a label from the id and
 * the value in parentheses.
 */
#include "game/data/records/town/DataStorageVehicle.hpp"

#include "engine/lang/text.hpp"

namespace Fennmoor {

std::string DataStorageVehicle::GetDisplayName(int, const DataStorageNodeList&) const {
    return id + " (" + sys::ToString(value) + ")";
}

void DataStorageVehicle::Describe(sys::TypeBuilder<DataStorageVehicle>& t) {
    t.Named("Fennmoor.DataStorageVehicle", "Fennmoor")
        .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageVehicle>);
    t.Field("id", &DataStorageVehicle::id);
    t.Field("value", &DataStorageVehicle::value);
    // The one field marked Ignore(); DataStorageExplosion has a field of the same name, registered
    // there without it.
    t.Field("explosionId", &DataStorageVehicle::explosionId).Ignore();
    t.Field("armour", &DataStorageVehicle::armour);
    t.Field("mass", &DataStorageVehicle::mass);
}

}  // namespace Fennmoor
