/*
 * Picks the global row that a new local profile is built from, and refuses to construct when the
 * data holds none.
 */
#include "game/session/DefaultData.hpp"

#include "game/data/records/settings/DataStorageGlobal.hpp"

namespace Fennmoor {

DefaultData::DefaultData(DataManager* dataManager) : SharedDefaultData(dataManager) {
    auto rows = dataManager->GetDataStorage<Fennmoor::DataStorageGlobal>();
    if (rows.Count() == 0) throw sys::InvalidOperationException("The game data holds no global row for a new profile");
    dataStorageGlobal = rows[0];
}

}  // namespace Fennmoor
