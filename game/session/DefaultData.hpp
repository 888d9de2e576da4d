#pragma once
// What a new local profile is made from: the game data's global row, and an empty wallet.
#include <memory>

#include "framework/data/sheets/SharedDefaultData.hpp"
#include "game/data/manager/DataManager.hpp"

namespace Fennmoor {

class DefaultData : public Quorvale::Data::SharedDefaultData<DataManager> {
public:
    // Takes the first global row of the data (the data must hold one).
    explicit DefaultData(DataManager* dataManager);

    const std::shared_ptr<Fennmoor::DataStorageGlobal>& DataStorageGlobal() const { return dataStorageGlobal; }
    void SetDataStorageGlobal(std::shared_ptr<Fennmoor::DataStorageGlobal> row) { dataStorageGlobal = std::move(row); }

    Quorvale::Collections::Generic::List<Quorvale::Game::Currency> GetDefaultBalance() override { return {}; }

private:
    std::shared_ptr<Fennmoor::DataStorageGlobal> dataStorageGlobal;
};

}  // namespace Fennmoor
